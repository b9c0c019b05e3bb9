// The run of trussverify: arguments, the verification file, the girder's
// data file (read and checked as trussexport reads it), the solve, the
// verification of every bar, the report or the JSON, its output.
// Exit statuses: 0 every check holds; 3 the report was written and a check
// fails; 1 the input was refused (a fault of the verification file as
// FILE:LINE:COLUMN, data refused), nothing written; 2 a usage fault, a
// file that does not open, an output that would replace an input or
// cannot be written; 217 the run-time error stop ("Invalid input" for a
// malformed number of the data file, "File I/O error", "Out of memory").
// An existing output file is replaced only by a complete one.
#pragma once

#include "posix/failure.h"

namespace verifier {

inline constexpr int kVerifyOk = 0;
inline constexpr int kVerifyRefused = 1;
inline constexpr int kVerifyFailed = 2;
inline constexpr int kVerifyChecksFail = 3;
inline constexpr int kVerifyRunTimeError = posix::kRunTimeErrorStatus;

int RunTrussVerify(int argc, const char* const* argv);

}  // namespace verifier
