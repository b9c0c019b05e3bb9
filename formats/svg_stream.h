// SvgStream: markup, page numbers and escaped text into a TextSink. Page
// coordinates are written with at most two decimals and no exponent,
// trailing zeros dropped and never as "-0", always in the C locale, so the
// same truss gives the same bytes on every run and machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "outfile/text_sink.h"

namespace formats {

// A page coordinate or length, written as described above.
struct PageNumber {
  double value;
};

// Bytes from the data file, written as XML character data.
struct XmlEscaped {
  std::string_view bytes;
};

class SvgStream {
 public:
  explicit SvgStream(outfile::TextSink& sink) : sink_(sink) {}

  SvgStream& operator<<(std::string_view markup) {
    sink_.Write(markup);
    return *this;
  }
  SvgStream& operator<<(const char* markup) { return *this << std::string_view(markup); }
  SvgStream& operator<<(PageNumber number);
  SvgStream& operator<<(int32_t number);
  SvgStream& operator<<(XmlEscaped text);

 private:
  outfile::TextSink& sink_;
  std::string scratch_;
};

// Appends a page number, written as described above, to `out`.
void AppendPageNumber(std::string& out, double value);

// The text of a written field without the blanks in front of it.
std::string_view TrimLeft(std::string_view field);

}  // namespace formats
