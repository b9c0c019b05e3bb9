// BlockReader: a byte stream read through one fixed 64 KiB block, as the
// console's redirected lines and the number reader (data files and console
// answers) take it. The block is refilled from a ByteSource only when it is
// used up and a byte is needed, so a source is never asked for more than is
// needed; the end of the source is final. A line end CR can be noted as
// such: an LF right after it belongs to it and is dropped when the next
// byte is needed, so a CR LF split between two blocks is one line end and a
// CR at the end of a block never waits for the LF that may follow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace text {

// Where a BlockReader pulls its bytes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes into `buffer`; the count read, 0 at the end.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

class BlockReader {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr int kEnd = -1;  // Peek's value at the end of the source

  explicit BlockReader(ByteSource& source) : source_(source) {}
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // The next byte (0..255), or kEnd at the end of the source. An LF owed
  // to a line end CR is consumed first.
  int Peek() {
    for (;;) {
      if (position_ == length_ && !Refill()) return kEnd;
      const int byte = static_cast<unsigned char>(block_[position_]);
      if (pendingLf_) {
        pendingLf_ = false;
        if (byte == '\n') {
          ++position_;
          continue;
        }
      }
      return byte;
    }
  }
  // Moves past the byte Peek gave.
  void Advance() { ++position_; }

  // The unread bytes of the block, [next(), blockEnd()): read in place by
  // scanners that take a run of bytes at a time, then passed with MoveTo.
  // Call Peek first, so that no LF is owed.
  const char* next() const { return block_ + position_; }
  const char* blockEnd() const { return block_ + length_; }
  void MoveTo(const char* position) { position_ = static_cast<std::size_t>(position - block_); }

  // Whether unread bytes are in the block: those left, or else the next
  // block from the source; false at the end (the source is not asked again).
  bool Fill() { return position_ < length_ || Refill(); }

  // A line end CR was consumed: an LF right after it belongs to it.
  void NoteCarriageReturn() { pendingLf_ = true; }

  // The source has said it has nothing more.
  bool sourceEnded() const { return sourceEnded_; }

  // How many bytes of the source were moved past (an LF owed to a CR not
  // yet); a diagnostic finds its place in the text from it.
  uint64_t consumed() const { return before_ + position_; }

 private:
  // The next block from the source, the current one being used up.
  bool Refill();

  ByteSource& source_;
  char block_[kBlockSize];
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  uint64_t before_ = 0;  // the bytes of the blocks before this one
  bool sourceEnded_ = false;
  bool pendingLf_ = false;
};

}  // namespace text
