// The ways a run ends, as the parts of the console need them: the ending
// after the console output itself failed (closed standard output, broken
// pipe, full disk), and the input parts' reset for a run that ends
// in-process (SetEndHookForTesting).
#pragma once

#include <string_view>

#include "console/console.h"

namespace console {

// Console output could not be written: the error line on standard error
// (the failure named by FailureFromErrno: "Disk Full" for a full disk,
// "File I/O error" for a closed descriptor or a broken pipe), the terminal
// restored, exit status 217. Nothing more is written to standard output.
[[noreturn]] void EndAfterOutputFailure(int error);

// Drop the input read ahead (the redirected lines of console_input.cc).
// Only a run that ends through the end hook calls it; the next read then
// starts afresh on descriptor 0.
void ForgetLineInput();

}  // namespace console
