// The console both programs talk through: buffered text output with palette
// colours, one edited input line at a time, number prompts, the key wait,
// clearing the screen, and the two ways a run ends (Finish and the run-time
// error stop). On a terminal it edits lines in raw mode and writes colours
// as escape sequences; with a redirected stream it reads plain lines, echoes
// them to standard output and writes no escape sequence. The terminal is
// left as it was found on every way out, signals included.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// Palette numbers of the text colour.
enum Colour : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
  kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
};

// The failures that end a run with the run-time error stop.
enum class Failure { kInvalidInput, kAccessDenied, kDiskFull, kFileIoError };

// Once, first thing in main: judges standard input and output (terminal or
// not) and installs the handlers that restore the terminal on a signal.
// programName heads the error-stop line on standard error.
void Start(const char* programName);

// Buffered output; written out before a read that may block, before a key
// wait and at every way out.
void Write(std::string_view text);
void WriteLine(std::string_view text = {});
void SetColour(int palette);
void ClearScreen();

// One key press, not echoed (a redirected input: one line, discarded).
void WaitForKey();

// One edited console line, at most 254 characters; Enter moves to the next
// line. The end of input stops the run with Failure::kInvalidInput.
std::string_view ReadLine();

// Number prompts: one item taken from the console lines (empty lines are
// skipped like separators), then the rest of its line is dropped. A
// malformed token, or the end of input, stops the run with kInvalidInput.
int32_t ReadInteger();
long double ReadReal();

// Ends the run: writes out the buffer (and, on a terminal whose cursor is
// after text, one line end), restores the terminal, exits with status.
[[noreturn]] void Finish(int exitStatus);

// The run-time error stop: the output so far stays, one line naming the
// failure goes to standard error, the terminal is restored, exit status 217.
[[noreturn]] void RunTimeErrorStop(Failure failure);

}  // namespace console
