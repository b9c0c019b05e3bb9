// Console lines from a standard input that is not a terminal: each line ends
// at LF, CR or CR LF, and the last line counts without a line end. Input is
// read ahead in large blocks; before a read that may block (nothing is
// waiting to be read) the caller's BeforeBlockingRead runs, so the console
// can write out its prompt first. A CR at the end of a block does not wait
// for a possible LF: that LF is dropped when the next line is asked for.
#pragma once

#include <cstddef>

namespace console {

// What the reader's owner does before a read that may block.
class BeforeBlockingRead {
 public:
  virtual void Run() = 0;

 protected:
  ~BeforeBlockingRead() = default;
};

class RedirectedInput {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  RedirectedInput(int fd, BeforeBlockingRead& beforeBlockingRead)
      : fd_(fd), beforeBlockingRead_(beforeBlockingRead) {}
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
  int Peek();  // next byte, -1 at the end
  bool Refill();

  int fd_;
  BeforeBlockingRead& beforeBlockingRead_;
  char block_[kBlockSize];
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
  bool dropLeadingLineFeed_ = false;
};

}  // namespace console
