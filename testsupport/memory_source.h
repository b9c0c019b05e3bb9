// A ByteSource over bytes held in memory, handed out in blocks of a chosen
// size so tests can also put block boundaries inside tokens and line ends.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "text/text_input.h"

class MemorySource : public text::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t blockSize = 1 << 20)
      : bytes_(bytes), blockSize_(blockSize) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, blockSize_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t blockSize_;
  std::size_t position_ = 0;
};
