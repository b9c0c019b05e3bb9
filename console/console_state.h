// The state of the one console a process has, all of it in one object: how
// the run was started (the program's name, a test's end hook), which
// standard streams are terminals, the output buffer with the cursor's
// column and row, and the input read ahead. The parts of the console use
// the one static instance, `state`, directly. Only what the signal handlers
// touch (the terminal's modes, the colour in effect and the pending redraw
// requests) lives apart, in terminal_posix.cc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/redirected_input.h"
#include "console/terminal_keys.h"
#include "console/terminal_posix.h"

namespace console {

// The output buffer (console_output.cc) and what follows the cursor.
struct OutputState {
  static constexpr std::size_t kBufferSize = 64 * 1024;
  static constexpr std::size_t kRowCapacity = 512;

  char buffer[kBufferSize] = {};
  std::size_t used = 0;
  // Set for good by the first failed write; its errno. The flag says no
  // more than failureError != 0, but it is what every piece of text tests,
  // and testing it costs fewer instructions there than the errno does.
  bool failed = false;
  int failureError = 0;

  // Fixed at Start from the streams, so that no piece of text has to ask
  // again: the column is followed when either standard stream is a
  // terminal, the row when both are; NO_COLOR refuses the colours.
  bool columnMatters = false;
  bool rowMatters = false;
  bool coloursRefused = false;

  // Cursor position after the buffered text, counted from the last line end.
  int column = 0;
  // The cursor's row as written since its line end: the colour it began in,
  // then its text and colour changes (see output::CurrentRow).
  char row[kRowCapacity] = {};
  std::size_t rowLength = 0;
  bool rowOverflowed = false;
};

// The input read ahead from descriptor 0, of a redirected input or of a
// terminal, whichever it is; each is made at its first read.
struct InputState {
  std::optional<RedirectedInput> redirected;
  std::optional<TerminalKeys> terminal;
  // The line last read, which ReadLine's view shows.
  char line[LineEditor::kMaxLength] = {};
  // The lines of standard input read so far, for a diagnostic that points
  // at an answer ("<stdin>:LINE:COLUMN").
  uint64_t linesRead = 0;

  // Drops what was read ahead, so the next read starts afresh on
  // descriptor 0 (a test's next run in the same process).
  void ForgetReadAhead() {
    redirected.reset();
    terminal.reset();
    linesRead = 0;
  }
};

struct ConsoleState {
  // Set by Start: the name heading the error line (none before Start), and
  // a test's end hook, which takes the place of the process's exit.
  const char* programName = nullptr;
  EndHook endHook = nullptr;
  BeforeErrorStop beforeErrorStop = nullptr;
  bool started = false;
  // A way out has begun: the ending at exit has nothing left to do.
  bool ended = false;
  terminal::Streams streams;
  OutputState output;
  InputState input;
};

// All zero until Start, so it costs no file space and no constructor.
extern constinit ConsoleState state;

}  // namespace console
