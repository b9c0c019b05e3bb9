// The results that trussexport writes, solved exactly as trussreport
// solves them: the same 80-bit model, the same solvability check and
// solver, so every value is the report's own. The girder is solved once,
// before anything is written; its loads stay as read. The data file's
// option (INP, RES, ALL) is reported, not obeyed: the export always holds
// the results.
#pragma once

#include <cstdint>
#include <memory>

#include "core/solvability.h"
#include "core/solver.h"
#include "core/truss_solution.h"
#include "datafile/data_file.h"

namespace exporter {

struct ExportResults {
  const datafile::BatchInput* input = nullptr;  // the title and the nodes with their loads
  datafile::ReportOption option = datafile::ReportOption::kAll;
  std::unique_ptr<core::TrussSolution<long double>> solution;
  core::SupportReactions<long double> reactions{};
  long double residual = 0;
  bool verified = false;

  const core::TrussModel<long double>& model() const { return input->model; }
  long double BarForce(int32_t k) const { return solution->barForce[static_cast<std::size_t>(k)]; }
};

// The option and the whole solution of `input.model`, which must have
// passed the solvability check.
void SolveForExport(const datafile::BatchInput& input, ExportResults& results);

}  // namespace exporter
