// The results that trussexport writes, solved exactly as trussreport
// solves them: the same 80-bit model, the same solvability check and
// solver, so every value is the report's own. The loads are kept as read,
// since the solver overwrites the model's with the forces left over at the
// nodes. The data file's option (INP, RES, ALL) is reported, not obeyed:
// the export always holds the results.
#pragma once

#include <string_view>
#include <vector>

#include "core/solvability.h"
#include "core/solver.h"
#include "datafile/data_file.h"

namespace exporter {

struct ExportResults {
  const datafile::BatchInput* input = nullptr;  // the title, the nodes and the bar forces
  datafile::ReportOption option = datafile::ReportOption::kAll;
  std::vector<long double> loadX, loadY;  // nodes 1..nodeCount, as read
  core::SupportReactions<long double> reactions{};
  long double residual = 0;
  bool verified = false;

  const core::TrussModel<long double>& model() const { return input->model; }
};

// Solves `input.model` in place, which must have passed the solvability
// check, and fills `results` from it.
void SolveForExport(datafile::BatchInput& input, ExportResults& results);

// The length of bar k as the solver measures it.
long double BarLength(const core::TrussModel<long double>& model, int32_t bar);

}  // namespace exporter
