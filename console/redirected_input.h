// Console lines from a standard input that is not a terminal: each line ends
// at LF, CR or CR LF, and the last line counts without a line end. Input is
// read ahead in large blocks; before a read that may block (nothing is
// waiting to be read) the caller's BeforeBlockingRead runs, so the console
// can write out its prompt first. A CR at the end of a block does not wait
// for a possible LF: that LF is dropped when the next line is asked for.
#pragma once

#include <cstddef>

#include "text/block_reader.h"

namespace console {

// What the reader's owner does before a read that may block.
class BeforeBlockingRead {
 public:
  virtual void Run() = 0;

 protected:
  ~BeforeBlockingRead() = default;
};

class RedirectedInput : private text::ByteSource {
 public:
  RedirectedInput(int fd, BeforeBlockingRead& beforeBlockingRead)
      : fd_(fd), beforeBlockingRead_(beforeBlockingRead), bytes_(*this) {}
  RedirectedInput(const RedirectedInput&) = delete;
  RedirectedInput& operator=(const RedirectedInput&) = delete;

  // The next line: its first maxLength bytes go to out (fewer when the cut
  // would split a UTF-8 character: that character's leading bytes are
  // dropped too) and the rest of the line is dropped. False at the end of
  // the input (no line left).
  bool ReadLine(char* out, std::size_t maxLength, std::size_t& length);
  // Drops the next line. False at the end of the input.
  bool SkipLine() {
    std::size_t unused = 0;
    return ReadLine(nullptr, 0, unused);
  }

 private:
  // The descriptor's next bytes, its owner's BeforeBlockingRead run first
  // when none are waiting; 0 at the end, and after a read error, which ends
  // the input for good.
  std::size_t Read(char* buffer, std::size_t capacity) override;

  int fd_;
  BeforeBlockingRead& beforeBlockingRead_;
  text::BlockReader bytes_;
};

}  // namespace console
