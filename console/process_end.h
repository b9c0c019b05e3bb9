// The last step of every ending of a run: the process's exit, or a test's
// end hook in its place; and the ending after the console output itself
// failed (closed standard output, broken pipe, full disk), which the
// output part of the console calls. Below both the output and the other
// endings (console_exit.cc), so neither needs the other.
#pragma once

#include <string_view>

namespace console {

// The name that heads the error line: the one given to Start, or "program"
// for a stop before Start.
std::string_view ProgramName();

// The process's exit, or the test's end hook given to Start. The input
// read ahead is dropped before the hook throws; the frames of its
// functions that may still be on the stack (an end of input met inside a
// read) touch nothing of them while they unwind.
[[noreturn]] void EndProcess(int exitStatus);

// Console output could not be written: the error line on standard error
// (the failure named by FailureFromErrno: "Disk Full" for a full disk,
// "File I/O error" for a closed descriptor or a broken pipe), the terminal
// restored, exit status 217. Nothing more is written to standard output.
[[noreturn]] void EndAfterOutputFailure(int error);

}  // namespace console
