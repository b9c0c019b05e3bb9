// The refill of BlockReader; the per-byte part is inline in the header.
#include "text/block_reader.h"

namespace text {

bool BlockReader::Refill() {
  if (sourceEnded_) return false;
  const std::size_t count = source_.Read(block_, kBlockSize);
  if (count == 0) {
    sourceEnded_ = true;
    return false;
  }
  before_ += length_;
  length_ = count < kBlockSize ? count : kBlockSize;
  position_ = 0;
  return true;
}

}  // namespace text
