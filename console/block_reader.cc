// The refill of BlockReader; the per-byte part is inline in the header.
#include "console/block_reader.h"

bool BlockReader::Refill() {
  if (sourceEnded_) return false;
  const std::size_t count = source_.Read(block_, kBlockSize);
  if (count == 0) {
    sourceEnded_ = true;
    return false;
  }
  length_ = count < kBlockSize ? count : kBlockSize;
  position_ = 0;
  return true;
}
