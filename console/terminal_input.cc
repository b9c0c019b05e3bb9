// Glue between the raw terminal, the key decoder, the line editor and its
// renderer. The decoder and its byte buffer live for the whole run, so a
// byte read ahead during one line is the first key of the next request.
#include "console/terminal_input.h"

#include <cstring>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "console/line_renderer.h"
#include "console/terminal_posix.h"

namespace console {

namespace {

class TerminalByteSource final : public KeyByteSource {
 public:
  int NextByte(int timeoutMs) override {
    if (position_ < length_) return static_cast<unsigned char>(buffer_[position_++]);
    if (ended_) return kEnded;
    output::FlushOrEnd();
    const long count = terminal::ReadInput(buffer_, sizeof buffer_, timeoutMs);
    if (count == 0) return kTimedOut;
    if (count < 0) {
      ended_ = true;
      return kEnded;
    }
    length_ = static_cast<std::size_t>(count);
    position_ = 1;
    return static_cast<unsigned char>(buffer_[0]);
  }

 private:
  char buffer_[256] = {};
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
};

TerminalByteSource byteSource;
KeyDecoder decoder(byteSource);
bool secondPartPending = false;

LineEditor::Outcome EditLine(LineEditor& editor) {
  const bool draw = terminal::OutputIsTerminal();
  LineRenderer renderer(draw ? terminal::OutputWidth() : 80, output::Column());
  if (draw) output::Control(renderer.Begin());
  for (;;) {
    const LineEditor::Outcome outcome = editor.Apply(decoder.Next());
    if (outcome == LineEditor::Outcome::kInputEnded) return outcome;
    if (outcome == LineEditor::Outcome::kLineEnded) {
      if (draw) {
        output::Control(renderer.End());
      } else {
        output::Text(editor.text());
        output::Text("\n");
      }
      output::SetColumn(0);
      return outcome;
    }
    if (draw) output::Control(renderer.Show(editor.text(), editor.cursor()));
  }
}

}  // namespace

bool ReadTerminalLine(char* out, std::size_t& length) {
  secondPartPending = false;
  terminal::RawModeScope raw;
  LineEditor editor;
  length = 0;
  if (EditLine(editor) == LineEditor::Outcome::kInputEnded) return false;
  length = editor.text().size();
  std::memcpy(out, editor.text().data(), length);
  return true;
}

void WaitForTerminalKey() {
  if (secondPartPending) {
    secondPartPending = false;
    output::FlushOrEnd();
    return;
  }
  terminal::RawModeScope raw;
  output::FlushOrEnd();
  const Key key = decoder.Next();
  secondPartPending = IsSequenceKey(key.kind);
}

}  // namespace console
