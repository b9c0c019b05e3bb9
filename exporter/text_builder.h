// TextBuilder: the export's whole text, put together in one buffer that
// grows by doubling. A row asks once for room for its longest form and
// writes its pieces in place (literals as fixed copies, numbers straight
// from their writers), so a piece costs no capacity check and no call of
// its own; nothing is zeroed or copied twice.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace exporter {

class TextBuilder {
 public:
  explicit TextBuilder(std::size_t expected) : capacity_(expected > 0 ? expected : 1), text_(new char[capacity_]) {}

  // Where to write at least `size` more bytes; the caller hands the end of
  // what it wrote back to Commit.
  char* Room(std::size_t size) {
    if (used_ + size > capacity_) Grow(used_ + size);
    return text_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - text_.get()); }

  void Append(std::string_view piece) {
    char* at = Room(piece.size());
    std::memcpy(at, piece.data(), piece.size());
    used_ += piece.size();
  }

  std::string_view view() const { return {text_.get(), used_}; }

 private:
  void Grow(std::size_t needed) {
    std::size_t capacity = capacity_ * 2;
    if (capacity < needed) capacity = needed;
    std::unique_ptr<char[]> text(new char[capacity]);
    std::memcpy(text.get(), text_.get(), used_);
    text_ = std::move(text);
    capacity_ = capacity;
  }

  std::size_t capacity_;
  std::unique_ptr<char[]> text_;
  std::size_t used_ = 0;
};

// Puts a literal (without its terminating NUL) at `at`; returns its end.
template <std::size_t N>
char* Put(char* at, const char (&literal)[N]) {
  std::memcpy(at, literal, N - 1);
  return at + (N - 1);
}

inline char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace exporter
