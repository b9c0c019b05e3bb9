// Block reading and line splitting for a redirected standard input. A read
// error is taken as the end of the input: the console then stops with
// "Invalid input" instead of looping on the failing read.
#include "console/redirected_input.h"

#include <algorithm>
#include <cstring>

#include <string_view>

#include "console/posix_io.h"
#include "console/utf8.h"

namespace console {

bool RedirectedInput::Refill() {
  if (ended_) return false;
  if (!posix_io::ReadWouldNotBlock(fd_)) beforeBlockingRead_.Run();
  const long count = posix_io::ReadSome(fd_, block_, kBlockSize);
  if (count <= 0) {
    ended_ = true;
    return false;
  }
  length_ = static_cast<std::size_t>(count);
  position_ = 0;
  return true;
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
  if (Peek() < 0) return false;
  char following[utf8::kMaxCharacterLength - 1];  // the first bytes past maxLength
  std::size_t followingLength = 0;
  // The line is taken a block at a time: the bytes up to its end, or up to
  // the end of the block, are scanned and copied in one go.
  int end = -1;  // the byte that ended the line; -1 for the end of the input
  while (position_ < length_ || Refill()) {
    const char* const start = block_ + position_;
    const char* const blockEnd = block_ + length_;
    const char* stop = start;
    while (stop != blockEnd && *stop != '\n' && *stop != '\r') ++stop;
    const std::size_t count = static_cast<std::size_t>(stop - start);
    const std::size_t kept = count < maxLength - length ? count : maxLength - length;
    if (kept != 0) std::memcpy(out + length, start, kept);  // out is null when the line is dropped
    length += kept;
    const std::size_t past = std::min(count - kept, sizeof following - followingLength);
    std::memcpy(following + followingLength, start + kept, past);
    followingLength += past;
    position_ += count;
    if (stop != blockEnd) {
      end = static_cast<unsigned char>(*stop);
      ++position_;
      break;
    }
  }
  dropLeadingLineFeed_ = end == '\r';
  if (out != nullptr) {
    length = utf8::KeptLength(std::string_view(out, length), std::string_view(following, followingLength));
  }
  return true;
}

}  // namespace console
