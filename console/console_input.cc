// ReadLine and WaitForKey: the terminal's line editor and key wait, or a
// redirected standard input's lines. A redirected line is echoed (its kept
// text and LF) so a transcript reads like the screen; a key wait there
// drops one line and echoes nothing. The end of the input where a line is
// needed is the run-time error stop with "Invalid input".
#include <cstddef>
#include <optional>

#include "console/console.h"
#include "console/console_output.h"
#include "console/console_state.h"
#include "console/line_editor.h"
#include "console/redirected_input.h"
#include "console/terminal_input.h"

using namespace posix;

namespace console {

namespace {

constexpr int kInputFd = 0;

// The prompt is written out before the program waits for its answer.
class WriteOutBeforeBlocking final : public BeforeBlockingRead {
 public:
  void Run() override { output::FlushOrEnd(); }
};

// Made at the first redirected read, and again after the read-ahead was
// dropped.
RedirectedInput& Redirected() {
  static WriteOutBeforeBlocking writeOut;
  std::optional<RedirectedInput>& redirected = state.input.redirected;
  if (!redirected) redirected.emplace(kInputFd, writeOut);
  return *redirected;
}

}  // namespace

std::string_view ReadLine() {
  char* const line = state.input.line;
  std::size_t length = 0;
  if (state.streams.inputIsTerminal) {
    if (!ReadTerminalLine(line, length)) RunTimeErrorStop(Failure::kInvalidInput);
    ++state.input.linesRead;
    return {line, length};
  }
  if (!Redirected().ReadLine(line, LineEditor::kMaxLength, length)) {
    RunTimeErrorStop(Failure::kInvalidInput);
  }
  ++state.input.linesRead;
  if (!state.streams.terminalEchoes) WriteLineJoined(std::string_view(line, length));
  return {line, length};
}

void WaitForKey() {
  if (state.streams.inputIsTerminal) {
    WaitForTerminalKey();
    return;
  }
  output::FlushOrEnd();
  Redirected().SkipLine();
  ++state.input.linesRead;
}

}  // namespace console
