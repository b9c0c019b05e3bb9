#include "exporter/export_results.h"

namespace exporter {

void PrepareExport(datafile::BatchInput& input, ExportResults& results) {
  results.input = &input;
  results.option = datafile::DecodeReportOption(input.OptionText()).option;
  results.reactions = core::ComputeReactions(input.model);
}

void SolveBarsForExport(ExportResults& results) {
  core::TrussModel<long double>& model = results.input->model;
  core::SolveBars(model, results.reactions);
  results.residual = core::ResidualSum(model);
  results.verified = core::EquilibriumVerified(results.residual);
}

long double BarLength(const core::TrussModel<long double>& model, int32_t bar) {
  const core::BarEnds ends = core::BarEndNodes(bar);
  return core::MeasureBar(model, ends.a, ends.b).length;
}

}  // namespace exporter
