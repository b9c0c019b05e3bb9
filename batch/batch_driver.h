// The run of trussreport from the banner to the closing prompt: the
// data-file prompt (repeated until a file opens), reading and validation,
// the option announcement, the report and the closing sequence. Returns the
// exit status: 0 when the report was written, 1 when the data were refused
// (no report written); the run-time error stop ends the process from inside.
// The data file, its text input and the report belong to the run; the
// tables are the caller's, made once and cleared as the run starts, so
// one run leaves nothing behind for the next in the same process. The text
// input's 64 KiB block is on the heap, so the run needs little stack.
#pragma once

#include "posix/clock.h"
#include "core/truss_solution.h"
#include "datafile/data_file.h"

namespace batch {

// Called once the data file is read, just before the report is opened: the
// moment in which another process could put a link to the data file in the
// report's place. The tests use it to do so; the program passes none.
using BeforeReportOpens = void (*)();

int RunTrussReport(posix::Clock& clock, datafile::BatchInput& input, core::TrussSolution<long double>& solution,
                   BeforeReportOpens beforeReportOpens = nullptr);

}  // namespace batch
