#include "exporter/export_results.h"

#include "posix/memory_pages.h"

namespace exporter {

namespace {

// The first `count` entries of a load table, as read. The copy's pages are
// mapped in one call, as the model's were, since it is written whole at once.
void CopyLoads(const core::TrussModel<long double>::Table& loads, std::size_t count, std::vector<long double>& copy) {
  copy.reserve(count);
  static_cast<void>(posix::MapPagesForWriting(copy.data(), count * sizeof(long double)));  // a hint only
  copy.assign(loads.begin(), loads.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

void SolveForExport(datafile::BatchInput& input, ExportResults& results) {
  core::TrussModel<long double>& model = input.model;
  results.input = &input;
  results.option = datafile::DecodeReportOption(input.OptionText()).option;
  const auto count = static_cast<std::size_t>(model.nodeCount) + 1;
  CopyLoads(model.px, count, results.loadX);
  CopyLoads(model.py, count, results.loadY);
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
