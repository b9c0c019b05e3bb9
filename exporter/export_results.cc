/*
 * Solves the model once into ExportResults: it records the input and the decoded option, sizes and
 * maps the solution for the node count, solves, then copies the reactions and residual and derives
 * the verdict from the residual.
 */
#include "exporter/export_results.h"

#include "core/model_pages.h"

namespace exporter {

void SolveForExport(const datafile::BatchInput& input, ExportResults& results) {
  results.input = &input;
  results.option = datafile::DecodeReportOption(input.OptionText()).option;
  results.solution = std::make_unique<core::TrussSolution<long double>>(input.model.nodeCount);
  core::MapSolutionPages(*results.solution, input.model.nodeCount);
  core::SolveTruss(input.model, *results.solution);
  results.reactions = results.solution->reactions;
  results.residual = results.solution->residual;
  results.verified = core::EquilibriumVerified(results.residual);
}

}  // namespace exporter
