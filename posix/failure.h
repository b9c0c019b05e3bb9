// The failures that end a run with the run-time error stop, their names as
// the user reads them, the one mapping from an errno of a file or stream
// to a failure, and the error line itself. Every program writes that line
// through WriteRunTimeErrorLine, so its form is the same everywhere.
#pragma once

#include <string_view>

namespace posix {

// The failures that end a run with the run-time error stop.
enum class Failure { kInvalidInput, kAccessDenied, kDiskFull, kFileIoError, kOutOfMemory };

// The exit status of the run-time error stop.
inline constexpr int kRunTimeErrorStatus = 217;

// "Invalid input", "Access denied", "Disk Full", "File I/O error", "Out of memory".
std::string_view FailureName(Failure failure);

// How a failed open, write or close is named: a file the process may not
// create or change is "Access denied", a full disk or quota "Disk Full",
// anything else "File I/O error".
Failure FailureFromErrno(int error);

// The reason of a failed file call in a few Italian words ("disco pieno",
// "e' una cartella", "troppi file aperti" ...), from the same table; empty
// for an errno the table does not know (the caller then names the number).
std::string_view ErrnoReason(int error);

// "NAME: errore di esecuzione 217: FAILURE" and a line end on standard
// error, in one write. Uses no allocation, so it serves when memory ran out.
void WriteRunTimeErrorLine(std::string_view programName, Failure failure);

}  // namespace posix
