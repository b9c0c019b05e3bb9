/*
 * Ignores the write-failure signals. On SIGINT, SIGTERM or SIGHUP it removes the temporary output
 * file, then ends by that same signal.
 */
#include "outfile/output_signals.h"

#include <csignal>

#include "posix/removal_on_signal.h"
#include "posix/signals.h"

namespace outfile {

namespace {

void OnTerminatingSignal(int signalNumber) {
  posix::RemoveTemporaryFileNow();
  std::raise(signalNumber);  // the default action, reset on entry
}

}  // namespace

void InstallOutputSignalHandling() {
  posix::IgnoreWriteFailureSignals();
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    posix::InstallOneShotHandler(signalNumber, OnTerminatingSignal);
  }
}

}  // namespace outfile
