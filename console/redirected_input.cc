// Block reading and line splitting for a redirected standard input. A read
// error is taken as the end of the input: the console then stops with
// "Invalid input" instead of looping on the failing read.
#include "console/redirected_input.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace console {

bool RedirectedInput::DataWaiting() const {
  pollfd entry{fd_, POLLIN, 0};
  return poll(&entry, 1, 0) > 0;
}

bool RedirectedInput::Refill() {
  if (ended_) return false;
  if (beforeBlockingRead_ != nullptr && !DataWaiting()) beforeBlockingRead_();
  for (;;) {
    const ssize_t count = read(fd_, block_, kBlockSize);
    if (count > 0) {
      length_ = static_cast<std::size_t>(count);
      position_ = 0;
      return true;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd entry{fd_, POLLIN, 0};
      if (poll(&entry, 1, -1) >= 0 || errno == EINTR) continue;
    }
    ended_ = true;
    return false;
  }
}

int RedirectedInput::Peek() {
  if (position_ == length_ && !Refill()) return -1;
  return static_cast<unsigned char>(block_[position_]);
}

bool RedirectedInput::ReadLine(char* out, std::size_t maxLength, std::size_t& length) {
  length = 0;
  if (dropLeadingLineFeed_) {
    dropLeadingLineFeed_ = false;
    if (Peek() == '\n') ++position_;
  }
  int byte = Peek();
  if (byte < 0) return false;
  while (byte >= 0 && byte != '\n' && byte != '\r') {
    if (length < maxLength) out[length++] = static_cast<char>(byte);
    ++position_;
    byte = Peek();
  }
  if (byte >= 0) ++position_;
  dropLeadingLineFeed_ = byte == '\r';
  return true;
}

}  // namespace console
