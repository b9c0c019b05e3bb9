// The way a run ends after the console output itself failed (closed
// standard output, broken pipe, full disk), for the output part of the
// console.
#pragma once

#include <string_view>

#include "console/console.h"

namespace console {

// Console output could not be written: the error line on standard error
// (the failure named by FailureFromErrno: "Disk Full" for a full disk,
// "File I/O error" for a closed descriptor or a broken pipe), the terminal
// restored, exit status 217. Nothing more is written to standard output.
[[noreturn]] void EndAfterOutputFailure(int error);

}  // namespace console
