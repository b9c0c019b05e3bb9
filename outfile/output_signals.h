// How a program that writes an output file whole (trussdraw, trussexport,
// trussverify) meets signals. SIGPIPE and SIGXFSZ are ignored, so a closed
// standard error or a file-size limit turn into failed writes with their
// own outcome; SIGINT, SIGTERM and SIGHUP first remove the temporary file
// of the output being written (posix/removal_on_signal.h), then end the
// process by the signal's default action, so the exit status still tells
// the signal.
#pragma once

#include "posix/removal_on_signal.h"

namespace outfile {

// Once, first thing in main. Signals ignored at start stay ignored.
void InstallOutputSignalHandling();

}  // namespace outfile
