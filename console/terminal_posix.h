// The POSIX terminal: which standard streams are terminals, the raw input
// mode used while a line is edited or a key is awaited, the terminal's
// width, raw byte input with a timeout, and the restoring of the terminal
// (input mode and default foreground colour) on every way out, signals
// included. This is the only part of the console that knows termios.
#pragma once

#include <cstddef>

namespace console::terminal {

// Gives each closed standard descriptor /dev/null opened read-only (so no
// file opened later takes its number, and writing to it still fails),
// judges standard input and output, ignores SIGPIPE (a broken output is
// seen as a write error instead) and installs the handlers that restore the
// terminal on SIGINT, SIGTERM, SIGHUP and SIGQUIT before the signal's own
// default action ends the process. Signals ignored at start stay ignored.
void Setup();

bool InputIsTerminal();
bool OutputIsTerminal();

// Columns of the output terminal; 80 when it cannot be told.
int OutputWidth();

// Records that a colour escape went to the terminal, so the default
// foreground is written back when the program ends.
void NoteColourWritten();

// Leaves raw mode if it is on and writes the default foreground if a colour
// was written; each part happens once. Async-signal-safe.
void Restore();

// Raw mode for the lifetime of the object: no canonical input, no echo, no
// XON/XOFF (Ctrl-S arrives), CR not turned into LF, signals kept (Ctrl-C
// interrupts) but the suspend key disabled (Ctrl-Z arrives as code 26).
// Typeahead is kept. Does nothing when standard input is not a terminal.
class RawModeScope {
 public:
  RawModeScope();
  ~RawModeScope();
  RawModeScope(const RawModeScope&) = delete;
  RawModeScope& operator=(const RawModeScope&) = delete;

 private:
  bool entered_ = false;
};

// Reads terminal input bytes, as many as are there up to capacity.
// timeoutMs < 0 waits without limit. Returns the count, 0 when the time ran
// out, -1 at the end of the input (hang-up or read error).
long ReadInput(char* buffer, std::size_t capacity, int timeoutMs);

}  // namespace console::terminal
