// The results that trussexport writes, solved exactly as trussreport
// solves them: the same 80-bit model, the same solvability check and
// solver, so every value is the report's own. The solver overwrites the
// model's loads with the forces left over at the nodes, so the export takes
// two steps on the one model: the reactions first, the loads still as read
// (what shows the loads is written then), then the bar forces. No copy of
// the loads is kept. The data file's option (INP, RES, ALL) is reported,
// not obeyed: the export always holds the results.
#pragma once

#include "core/solvability.h"
#include "core/solver.h"
#include "datafile/data_file.h"

namespace exporter {

struct ExportResults {
  datafile::BatchInput* input = nullptr;  // the title and the nodes, solved in place
  datafile::ReportOption option = datafile::ReportOption::kAll;
  core::SupportReactions<long double> reactions{};
  long double residual = 0;  // this and the verdict once the bars are solved
  bool verified = false;

  const core::TrussModel<long double>& model() const { return input->model; }
};

// The option and the reactions of `input.model`, which must have passed
// the solvability check; the model's loads stay as read.
void PrepareExport(datafile::BatchInput& input, ExportResults& results);

// The bar forces, the residual and the verdict, solved in place after
// PrepareExport: the model's loads become the forces left at the nodes.
void SolveBarsForExport(ExportResults& results);

// The length of bar k as the solver measures it.
long double BarLength(const core::TrussModel<long double>& model, int32_t bar);

}  // namespace exporter
