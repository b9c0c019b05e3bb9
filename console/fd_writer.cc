// The retry loop of WriteAll: EINTR repeats the call, EAGAIN waits with poll
// until the descriptor takes bytes again, any other error ends the write.
// Only async-signal-safe calls are used.
#include "console/fd_writer.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace console {

namespace {

bool WaitUntilWritable(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  while (poll(&entry, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

WriteOutcome WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int savedError = errno;
      if (WaitUntilWritable(fd)) continue;
      return {false, savedError};
    }
    return {false, written < 0 ? errno : EIO};
  }
  return {};
}

}  // namespace console
