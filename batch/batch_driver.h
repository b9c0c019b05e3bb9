// The run of trussreport from the banner to the closing prompt: the
// data-file prompt (repeated until a file opens), reading and validation,
// the option announcement, the report and the closing sequence. Returns the
// exit status: 0 when the report was written, 1 when the data were refused
// (no report written); the run-time error stop ends the process from inside.
#pragma once

#include "batch/clock.h"

int RunTrussReport(Clock& clock);
