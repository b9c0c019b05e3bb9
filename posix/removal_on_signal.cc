#include "posix/removal_on_signal.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include "posix/posix_io.h"

namespace posix {

namespace {

// Read by a handler: it trusts the name only while `armed` is set, and the
// name and folder are written before it is set.
volatile std::sig_atomic_t armed = 0;
int temporaryFolder = -1;
char temporaryName[256];

}  // namespace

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
  if (armed) RemoveAt(temporaryFolder, temporaryName);
  armed = 0;
}

}  // namespace posix
