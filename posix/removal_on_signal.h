// The one temporary file a program may have open at a time, recorded so
// that whatever ends the run early removes it: a terminating signal's
// handler, the run-time error stop, memory that cannot be had. The file is
// named by a folder descriptor and a name in that folder, so the removal
// needs nothing but unlinkat, which is safe inside a signal handler.
#pragma once

namespace posix {

// The file `name` in the folder open as `folderFd` is removed by
// RemoveTemporaryFileNow until ForgetTemporaryFile. name: at most 255 bytes
// (a longer one is not recorded).
void RemoveOnSignal(int folderFd, const char* name);
void ForgetTemporaryFile();
// Removes the recorded temporary file now, if there is one; safe in a
// signal handler.
void RemoveTemporaryFileNow();

}  // namespace posix
