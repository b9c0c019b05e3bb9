// ReadLine and WaitForKey: the terminal's line editor and key wait, or a
// redirected standard input's lines. A redirected line is echoed (its kept
// text and LF) so a transcript reads like the screen; a key wait there
// drops one line and echoes nothing. The end of the input where a line is
// needed is the run-time error stop with "Invalid input".
#include <cstddef>
#include <optional>

#include "console/console.h"
#include "console/console_exit.h"
#include "console/console_output.h"
#include "console/line_editor.h"
#include "console/redirected_input.h"
#include "console/terminal_input.h"
#include "console/terminal_posix.h"

namespace console {

namespace {

constexpr int kInputFd = 0;

void WriteOutBeforeBlocking() { output::FlushOrEnd(); }

// Made at the first redirected read; made anew after ForgetLineInput.
std::optional<RedirectedInput> redirected;

RedirectedInput& Redirected() {
  if (!redirected) redirected.emplace(kInputFd, WriteOutBeforeBlocking);
  return *redirected;
}

char line[LineEditor::kMaxLength];

}  // namespace

std::string_view ReadLine() {
  std::size_t length = 0;
  if (terminal::InputIsTerminal()) {
    if (!ReadTerminalLine(line, length)) RunTimeErrorStop(Failure::kInvalidInput);
    return {line, length};
  }
  if (!Redirected().ReadLine(line, LineEditor::kMaxLength, length)) {
    RunTimeErrorStop(Failure::kInvalidInput);
  }
  WriteLineJoined(std::string_view(line, length));
  return {line, length};
}

void ForgetLineInput() { redirected.reset(); }

void WaitForKey() {
  if (terminal::InputIsTerminal()) {
    WaitForTerminalKey();
    return;
  }
  output::FlushOrEnd();
  Redirected().SkipLine();
}

}  // namespace console
