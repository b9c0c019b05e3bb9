// How a program that writes an output file whole (trussdraw, trussexport)
// meets signals. SIGPIPE and SIGXFSZ are ignored, so a closed standard
// error or a file-size limit turn into failed writes with their own
// outcome; SIGINT, SIGTERM and SIGHUP first remove the temporary file of
// the output being written (when there is one), then end the process by
// the signal's default action, so the exit status still tells the signal.
// The temporary file is named by a folder descriptor and a name of its
// folder, so the removal needs nothing but unlinkat in the handler.
#pragma once

namespace outfile {

// Once, first thing in main. Signals ignored at start stay ignored.
void InstallOutputSignalHandling();

// The file `name` in the folder open as `folderFd` is removed if one of the
// terminating signals comes, until ForgetTemporaryFile. name: at most 255
// bytes (a longer one is not recorded).
void RemoveOnSignal(int folderFd, const char* name);
void ForgetTemporaryFile();
// Removes the recorded temporary file now, for an ending that runs no
// destructor (memory that cannot be had).
void RemoveTemporaryFileNow();

}  // namespace outfile
