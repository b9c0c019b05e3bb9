// Peak resident memory of a program run in the fault tests: the bound it
// must stay under, which is the model's fixed tables plus a constant for
// the program itself (code, libraries, its fixed buffers), larger when the
// build has the sanitizers; and the line that reports each run's figure.
// An input held whole, or memory growing with the input, passes the bound.
#pragma once

#include <string>

#include "testsupport/process_runner.h"

namespace testsupport {

// tablesKb plus the constant of this build (12 MB; 48 MB with sanitizers).
long PeakBoundKb(long tablesKb);

// Prints "[ peak memory ] WHAT: N KB" and expects a measured figure under
// PeakBoundKb(tablesKb).
void ExpectPeakWithinBound(const ProcessResult& result, const std::string& what, long tablesKb);

}  // namespace testsupport
