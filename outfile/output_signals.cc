#include "outfile/output_signals.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include "posix/posix_io.h"
#include "posix/signals.h"

namespace outfile {

namespace {

// Read by the handler: it trusts the name only while `armed` is set, and
// the name and folder are written before it is set.
volatile std::sig_atomic_t armed = 0;
int temporaryFolder = -1;
char temporaryName[256];

void OnTerminatingSignal(int signalNumber) {
  RemoveTemporaryFileNow();
  std::raise(signalNumber);  // the default action, reset on entry
}

}  // namespace

void InstallOutputSignalHandling() {
  posix::IgnoreWriteFailureSignals();
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    posix::InstallOneShotHandler(signalNumber, OnTerminatingSignal);
  }
}

void RemoveOnSignal(int folderFd, const char* name) {
  armed = 0;
  const std::size_t length = std::strlen(name);
  if (length >= sizeof temporaryName) return;
  std::memcpy(temporaryName, name, length + 1);
  temporaryFolder = folderFd;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  armed = 1;
}

void ForgetTemporaryFile() { armed = 0; }

void RemoveTemporaryFileNow() {
  if (armed) posix::RemoveAt(temporaryFolder, temporaryName);
  armed = 0;
}

}  // namespace outfile
