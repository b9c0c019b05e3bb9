// The POSIX terminal: which standard streams are terminals, the raw input
// mode held for the whole run, the terminal's width, raw byte input with a
// timeout, and the restoring of the terminal (input mode and default
// foreground colour) on every way out, signals included. A stop from outside
// (SIGTSTP) gives the terminal back before the process stops; SIGCONT takes
// raw mode and the colour again. A resize or a continue is reported to the
// line editor as a redraw request. This is the only part of the console that
// knows termios.
#pragma once

#include <cstddef>
#include <string_view>

namespace console::terminal {

// Gives each closed standard descriptor /dev/null opened read-only (so no
// file opened later takes its number, and writing to it still fails),
// judges standard input and output, ignores SIGPIPE and SIGXFSZ (a broken
// output or a write beyond the file-size limit is seen as a failed write
// instead) and installs the handlers that restore the
// terminal on SIGINT, SIGTERM, SIGHUP and SIGQUIT before the signal's own
// default action ends the process, and those of stop, continue and resize.
// Signals ignored at start stay ignored. A terminal input is then put in raw
// mode until Restore. Returns which of standard input and output are
// terminals.
// Which standard streams the console treats as a terminal. A terminal
// that cannot take drawing (TERM unset or "dumb"), or a terminal input
// whose output goes elsewhere (`trussreport | tee log`), is used as the
// terminal's own line mode gives it: lines in canonical mode with the
// terminal's echo, read like a redirected input, and no escape sequence
// written at all.
struct Streams {
  bool inputIsTerminal = false;   // raw mode, the line editor and key waits
  bool outputIsTerminal = false;  // escape sequences, colours, the cursor's column
  // The terminal itself shows what is typed (line mode with the output on
  // the terminal): the console writes no echo of its own.
  bool terminalEchoes = false;
};
Streams Setup();

// Columns of the output terminal; 80 when it cannot be told.
int OutputWidth();
// Rows of the output terminal; 0 when they cannot be told.
int OutputHeight();

// ESC [ code m for a two-digit SGR foreground code. Async-signal-safe.
struct ForegroundSequence {
  static constexpr std::size_t kLength = 5;
  char bytes[kLength];
  std::string_view view() const { return {bytes, kLength}; }
};
ForegroundSequence Foreground(int sgrCode);

// Records the SGR foreground code just sent to the terminal, so the default
// foreground is written back when the program ends or stops, and this one
// again when it continues.
void NoteColourWritten(int sgrCode);
// The SGR code of the colour last written; 0 while none was.
int CurrentColourCode();

// Leaves raw mode for good if it is on and writes the default foreground if
// a colour was written; each part happens once. Async-signal-safe.
void Restore();

// The bytes that take the cursor below the line being edited, written by
// Restore (so by every way out, signal handlers included) and before a
// stop; empty when no line is being edited. At most kLineExitCapacity
// bytes (a tall line's rows below the window among them).
inline constexpr std::size_t kLineExitCapacity = 320;
void SetLineExit(std::string_view bytes);
std::string_view LineExit();
void ClearLineExit();

// Why the line being edited must be drawn again.
enum class RedrawRequest {
  kNone,
  kResized,    // the terminal's size changed: the width is to be taken afresh
  kContinued,  // the program was stopped and continued: the screen is the shell's
};

// The request that came since the last call (a continue outweighs a resize),
// and clears it.
RedrawRequest TakeRedrawRequest();

// What ReadInput returns when it stopped waiting for a redraw request.
constexpr long kRedrawRequested = -2;

// Reads terminal input bytes, as many as are there up to capacity.
// timeoutMs < 0 waits without limit, and then also ends with
// kRedrawRequested when a redraw request is pending or comes. Returns the
// count, 0 when the time ran out, -1 at the end of the input (hang-up or read
// error).
long ReadInput(char* buffer, std::size_t capacity, int timeoutMs);

}  // namespace console::terminal
