// The console both programs talk through: buffered text output with palette
// colours, one edited input line at a time, number prompts, the key wait,
// clearing the screen, and the two ways a run ends (Finish and the run-time
// error stop). On a terminal it edits lines in raw mode and writes colours
// as escape sequences; with a redirected stream it reads plain lines, echoes
// them to standard output and writes no escape sequence. The terminal is
// left as it was found on every way out, signals included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "posix/failure.h"
#include "text/joined_pieces.h"

namespace console {

// Palette numbers of the text colour.
enum Colour : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
  kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
};

// Once, first thing in main: judges standard input and output (terminal or
// not) and installs the handlers that restore the terminal on SIGINT,
// SIGTERM, SIGHUP and SIGQUIT; SIGPIPE is ignored. A standard descriptor
// that is closed stays unusable, but no file the program opens can take
// its number. programName heads the error-stop line on standard error.
// Two more ways out are set here: SIGXFSZ is ignored, so a write beyond the
// file-size limit fails (EFBIG) like any other failed write, and memory
// that cannot be had ends the run with posix::Failure::kOutOfMemory.
void Start(const char* programName);

// Start for running the console inside a test process (the fuzz targets, a
// test of a second run); the programs never use it. With an end hook every
// way out (Finish, the error stop, a failed console output) does all it
// does before exiting, then drops the input read ahead from descriptor 0
// (so the next run reads it afresh) and calls the hook with the exit status
// instead of ending the process. The hook must not return: it throws, and
// the test catches. A later Start without a hook keeps this one.
using EndHook = void (*)(int exitStatus);
void Start(const char* programName, EndHook endHook);

// Buffered output; written out before a read that may block, before a key
// wait, when the 64 KiB buffer fills and at every way out. Line ends are
// "\n". If standard output cannot be written (closed, broken pipe, full
// disk) the run ends at once: "File I/O error" (or "Disk Full") on standard
// error, exit status 217.
void Write(std::string_view text);
void WriteLine(std::string_view text = {});
// The pieces of one prompt or table row written in one call: the same text
// as writing them one by one, at a fraction of the cost in long tables.
// A piece is a string literal, a string view, or a written field (a type
// with CopyTo and kCopySlack, such as text::FixedField). With the output
// redirected the pieces go straight into the output buffer, a literal as
// a copy of known length, a short field as one copy of fixed length.
template <class... Pieces>
void WriteJoined(const Pieces&... pieces);
template <class... Pieces>
void WriteLineJoined(const Pieces&... pieces);
// Writes the buffered text out now, before a step that may wait without
// reading the console (opening a FIFO waits for its reader).
void WriteOutNow();
// Palette number 0..15 (only its low four bits count); written as an SGR
// foreground code on a terminal, ignored when standard output is redirected.
void SetColour(int palette);
// A terminal gets cursor home and erase display; a redirected output one
// form feed.
void ClearScreen();

// One key press, not echoed. A key sent as an escape sequence (arrows,
// function keys) also satisfies the next key wait. A redirected input: one
// line read and dropped; at the end of the input it returns at once.
void WaitForKey();

// One edited console line, at most 254 characters; Enter moves to the next
// line. A redirected line is echoed with its line end. The end of input
// (Ctrl-D on an empty line, or the end of a redirected input) stops the run
// with posix::Failure::kInvalidInput. The view stays valid until the next
// ReadLine, ReadInteger or ReadReal. A second key part left pending by a key
// wait is dropped.
std::string_view ReadLine();

// Number prompts: one item taken from the console lines (empty lines are
// skipped like separators), then the rest of its line is dropped. A
// malformed token, or the end of input, stops the run with kInvalidInput.
int32_t ReadInteger();
long double ReadReal();

// Ends the run: writes out the buffer (and, on a terminal whose cursor is
// after text, one line end), restores the terminal, exits with status.
// Returning from main instead still writes out and restores (atexit).
[[noreturn]] void Finish(int exitStatus);

// The run-time error stop for an output that must not be written (standard
// output turned out to be the data file): what is still buffered is
// dropped, nothing more goes to standard output, and the stop's line goes
// to standard error as for RunTimeErrorStop.
[[noreturn]] void RunTimeErrorStopWithoutOutput(posix::Failure failure);

// Runs once at the run-time error stop, after the terminal is restored and
// before the stop's line: what the program must still keep (the values
// typed so far) is kept there. Null: nothing.
using BeforeErrorStop = void (*)();
void SetBeforeErrorStop(BeforeErrorStop hook);

// The run-time error stop: the output so far stays (on a terminal whose
// cursor is after text, a line end follows it so the error line starts on
// its own), the terminal is restored, one line naming the failure goes to
// standard error ("NAME: errore di esecuzione 217: Invalid input"), exit
// status 217.
[[noreturn]] void RunTimeErrorStop(posix::Failure failure);

namespace joined_detail {

// Room for `size` more bytes at the end of the output buffer (written out
// first if it lacks them), or nullptr when the text must go piece by piece:
// the cursor column is tracked (a terminal), or the output has failed.
char* Reserve(std::size_t size);
// The text up to `end` is in the buffer.
void Commit(char* end);
// The pieces one by one, as Write would write them.
void WriteEach(std::initializer_list<std::string_view> pieces);

}  // namespace joined_detail

template <class... Pieces>
void WriteJoined(const Pieces&... pieces) {
  const std::size_t room = (text::joined::Room(pieces) + ...);
  if (char* out = joined_detail::Reserve(room)) {
    ((out = text::joined::Put(out, pieces)), ...);
    joined_detail::Commit(out);
  } else {
    joined_detail::WriteEach({std::string_view(pieces)...});
  }
}

template <class... Pieces>
void WriteLineJoined(const Pieces&... pieces) {
  WriteJoined(pieces..., "\n");
}

}  // namespace console
