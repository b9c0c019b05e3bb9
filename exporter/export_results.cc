#include "exporter/export_results.h"

namespace exporter {

void SolveForExport(datafile::BatchInput& input, ExportResults& results) {
  core::TrussModel<long double>& model = input.model;
  results.input = &input;
  results.option = datafile::DecodeReportOption(input.OptionText()).option;
  const auto count = static_cast<std::size_t>(model.nodeCount) + 1;
  results.loadX.assign(model.px.begin(), model.px.begin() + static_cast<std::ptrdiff_t>(count));
  results.loadY.assign(model.py.begin(), model.py.begin() + static_cast<std::ptrdiff_t>(count));
  results.reactions = core::ComputeReactions(model);
  core::SolveBars(model, results.reactions);
  results.residual = core::ResidualSum(model);
  results.verified = core::EquilibriumVerified(results.residual);
}

long double BarLength(const core::TrussModel<long double>& model, int32_t bar) {
  const core::BarEnds ends = core::BarEndNodes(bar);
  return core::MeasureBar(model, ends.a, ends.b).length;
}

}  // namespace exporter
