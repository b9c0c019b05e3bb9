// The run of trussexport: arguments, data file, validation, the
// solvability check, solving, the JSON or CSV text, its output. It reads
// the data file exactly as trussreport does and ends the same way on a
// malformed number ("Invalid input"), a read error ("File I/O error") or
// memory that cannot be had ("Out of memory"): the error line on standard
// error and status 217. Data refused (a failed validation, more than 9999
// nodes, a girder that cannot be computed) give the reason in one line on
// standard error and status 1; wrong arguments, a data file that does not
// open, an output that would replace the data file or cannot be written,
// one line and status 2. Nothing is written to the output before the data
// were read, checked and solved, and an existing output file is replaced
// only by a complete one.
#pragma once

#include "posix/failure.h"

namespace exporter {

inline constexpr int kExportOk = 0;
inline constexpr int kExportRefused = 1;
inline constexpr int kExportFailed = 2;
inline constexpr int kExportRunTimeError = posix::kRunTimeErrorStatus;

int RunTrussExport(int argc, const char* const* argv);

// The run-time error stop of trussexport: "trussexport: errore di
// esecuzione 217: " and the failure's name on standard error; returns 217.
int ExportRunTimeError(posix::Failure failure);

}  // namespace exporter
