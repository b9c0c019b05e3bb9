// Block reading and line splitting for a redirected standard input. A read
// error is taken as the end of the input: the console then stops with
// "Invalid input" instead of looping on the failing read.
#include "console/redirected_input.h"

#include <algorithm>
#include <cstring>

#include <string_view>

#include "posix/posix_io.h"
#include "text/utf8.h"

using namespace text;

namespace console {

std::size_t RedirectedInput::Read(char* buffer, std::size_t capacity) {
  if (!posix::ReadWouldNotBlock(fd_)) beforeBlockingRead_.Run();
  std::size_t count = 0;
  posix::ReadSome(fd_, buffer, capacity, count);  // a failed read ends the input like its end
  return count;
}

bool RedirectedInput::ReadLine(char* out, std::size_t maxLength, std::size_t& length) {
  length = 0;
  if (bytes_.Peek() == BlockReader::kEnd) return false;  // drops the LF of a CR LF first
  char following[utf8::kMaxCharacterLength - 1];  // the first bytes past maxLength
  std::size_t followingLength = 0;
  // The line is taken a block at a time: the bytes up to its end, or up to
  // the end of the block, are scanned and copied in one go.
  int end = -1;  // the byte that ended the line; -1 for the end of the input
  while (bytes_.Fill()) {
    const char* const start = bytes_.next();
    const char* const blockEnd = bytes_.blockEnd();
    const char* stop = start;
    while (stop != blockEnd && *stop != '\n' && *stop != '\r') ++stop;
    const std::size_t count = static_cast<std::size_t>(stop - start);
    const std::size_t kept = count < maxLength - length ? count : maxLength - length;
    if (kept != 0) std::memcpy(out + length, start, kept);  // out is null when the line is dropped
    length += kept;
    const std::size_t past = std::min(count - kept, sizeof following - followingLength);
    if (past != 0) std::memcpy(following + followingLength, start + kept, past);  // only past the cut
    followingLength += past;
    if (stop != blockEnd) {
      end = static_cast<unsigned char>(*stop);
      bytes_.MoveTo(stop + 1);
      break;
    }
    bytes_.MoveTo(stop);
  }
  // A CR at the end of a block does not wait for a possible LF.
  if (end == '\r') bytes_.NoteCarriageReturn();
  if (out != nullptr) {
    length = utf8::KeptLength(std::string_view(out, length), std::string_view(following, followingLength));
  }
  return true;
}

}  // namespace console
