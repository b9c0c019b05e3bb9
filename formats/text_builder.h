// TextBuilder: the export's text, put together in a buffer. A row asks
// once for room for its longest form and writes its pieces in place
// (literals as fixed copies, numbers straight from their writers), so a
// piece costs no capacity check and no call of its own. With a sink, the
// buffer goes out to it whenever it passes its chunk size, so the text is
// never held whole; without one (the tests), the buffer grows by doubling.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "outfile/text_sink.h"
#include "posix/memory_pages.h"

namespace formats {

class TextBuilder {
 public:
  static constexpr std::size_t kChunk = 64 * 1024;

  explicit TextBuilder(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1), text_(new char[capacity_]) {}
  // A chunk of the buffer is written through at once and again after each
  // flush: its pages are mapped in one call rather than faulted in one at
  // a time. The rest holds only a last row's overflow.
  explicit TextBuilder(outfile::TextSink& sink) : TextBuilder(2 * kChunk) {
    sink_ = &sink;
    static_cast<void>(posix::MapPagesForWriting(text_.get(), kChunk));  // a hint only
  }
  TextBuilder(const TextBuilder&) = delete;
  TextBuilder& operator=(const TextBuilder&) = delete;

  // Where to write at least `size` more bytes; the caller hands the end of
  // what it wrote back to Commit.
  char* Room(std::size_t size) {
    if (sink_ != nullptr && used_ >= kChunk) Flush();
    if (used_ + size > capacity_) Grow(used_ + size);
    return text_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - text_.get()); }

  void Append(std::string_view piece) {
    if (piece.empty()) return;  // an empty view may hold no address at all
    char* at = Room(piece.size());
    std::memcpy(at, piece.data(), piece.size());
    used_ += piece.size();
  }

  // Hands what is buffered to the sink.
  void Flush() {
    if (sink_ != nullptr && used_ > 0) sink_->Write(view());
    used_ = 0;
  }

  // The text not yet handed to a sink.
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

  outfile::TextSink* sink_ = nullptr;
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

}  // namespace formats
