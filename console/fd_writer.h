// Writes a whole byte run to a file descriptor: retries after a signal
// interrupted the call, continues after a partial write and waits for room
// on a non-blocking descriptor instead of spinning. A failure (closed
// descriptor, broken pipe, full disk) is returned, never retried.
#pragma once

#include <cstddef>

namespace console {

struct WriteOutcome {
  bool ok = true;
  int error = 0;  // errno of the failing write when !ok
};

// Safe to call from a signal handler.
WriteOutcome WriteAll(int fd, const char* data, std::size_t size);

}  // namespace console
