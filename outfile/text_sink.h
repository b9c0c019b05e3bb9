// TextSink: where an output's text goes, piece by piece. The programs
// write into the output file, the tests into a string; the code that makes
// the text does not know which, and never reads back what it wrote.
#pragma once

#include <string>
#include <string_view>

namespace outfile {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
};

// A sink that keeps everything in memory.
class StringSink : public TextSink {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace outfile
