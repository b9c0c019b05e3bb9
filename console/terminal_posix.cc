// termios, window size and signal handling for the console. Raw mode is
// entered once, at setup, and left for good once, in Restore; in between a
// stop gives the terminal back and a continue takes it again. The modes and
// flags are statics that the signal handlers read; flags are sig_atomic_t
// so a handler sees a consistent state. The terminating handlers restore,
// then re-raise the signal with its default action (SA_RESETHAND), so the
// exit status still tells the signal; the stop handler does the same with
// SIGTSTP and puts itself back once the process continues.
#include "console/terminal_posix.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/escape_sequences.h"
#include "posix/posix_io.h"
#include "posix/removal_on_signal.h"
#include "posix/signals.h"

using namespace posix;

namespace console::terminal {

namespace {

constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;
constexpr int kErrorFd = 2;

// Read by the handlers: the bytes count only while their length is set,
// and the length is set after them.
char lineExit[kLineExitCapacity];
volatile std::sig_atomic_t lineExitLength = 0;

// Below the line being edited, once.
void LeaveTheLine() {
  const auto length = static_cast<std::size_t>(lineExitLength);
  lineExitLength = 0;
  if (length > 0) posix::WriteAll(kOutputFd, lineExit, length);
}

// What the signal handlers touch; the rest of the console's state is in
// console_state.h.
termios modeToRestore{};  // the mode found at setup
termios rawMode{};        // raw mode made from it
volatile std::sig_atomic_t rawModeHeld = 0;  // from setup to Restore, stops included
volatile std::sig_atomic_t rawModeOn = 0;    // raw mode is set on the terminal now
volatile std::sig_atomic_t colourWritten = 0;
volatile std::sig_atomic_t currentColour = escape::kDefaultForeground;
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t continuePending = 0;
// Set by the stop handler: the continue that follows is after a stop of
// ours (the shell wrote on the screen meanwhile), not a SIGCONT alone.
volatile std::sig_atomic_t stoppedHere = 0;

void WriteForeground(int sgrCode) {
  const ForegroundSequence sequence = Foreground(sgrCode);
  posix::WriteAll(kOutputFd, sequence.bytes, ForegroundSequence::kLength);
}

void EnterRawMode() {
  termios current{};
  if (tcgetattr(kInputFd, &current) != 0) return;
  modeToRestore = current;
  rawMode = current;
  rawMode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  rawMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  rawMode.c_lflag |= ISIG;
  rawMode.c_cc[VMIN] = 1;
  rawMode.c_cc[VTIME] = 0;
  rawMode.c_cc[VSUSP] = _POSIX_VDISABLE;
  rawModeHeld = 1;
  rawModeOn = 1;  // set before the change: a signal in between still restores
  tcsetattr(kInputFd, TCSANOW, &rawMode);
}

void LeaveRawMode() {
  if (!rawModeOn) return;
  rawModeOn = 0;
  tcsetattr(kInputFd, TCSANOW, &modeToRestore);
}

void OnTerminatingSignal(int signalNumber) {
  const int savedErrno = errno;
  posix::RemoveTemporaryFileNow();  // a report being written is never left half
  Restore();
  std::raise(signalNumber);  // the default action, reset on entry
  errno = savedErrno;
}

// A standard descriptor closed at start gets /dev/null opened for reading
// only: a file the program opens later cannot take its number (console text
// would then go into that file), while a write to it still fails as to a
// closed descriptor and a read finds the end at once.
void OccupyClosedStandardDescriptors() {
  for (int fd = kInputFd; fd <= kErrorFd; ++fd) posix::OccupyIfClosed(fd);
}

// Stop, continue and resize. Their handlers interrupt a wait for input (a
// redraw request) and nothing else: other system calls are restarted.
void SetHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signalNumber, &action, nullptr);
}

// SIGTSTP from outside (the suspend key itself is disabled in raw mode):
// the terminal gets its own mode and colour back, then the process stops
// with the default action. It continues right here once SIGCONT came.
void OnStopSignal(int) {
  const int savedErrno = errno;
  LeaveTheLine();  // the shell's words go below the line; it is drawn again after the stop
  LeaveRawMode();
  if (colourWritten) WriteForeground(escape::kDefaultForeground);
  SetHandler(SIGTSTP, SIG_DFL);
  sigset_t stopSignal;
  sigemptyset(&stopSignal);
  sigaddset(&stopSignal, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stopSignal, nullptr);
  stoppedHere = 1;
  std::raise(SIGTSTP);
  SetHandler(SIGTSTP, OnStopSignal);
  errno = savedErrno;
}

// After any stop (SIGTSTP or SIGSTOP): raw mode and the current colour come
// back, and the line being edited is to be drawn again.
void OnContinueSignal(int) {
  const int savedErrno = errno;
  if (rawModeHeld) {
    rawModeOn = 1;
    tcsetattr(kInputFd, TCSANOW, &rawMode);
  }
  if (colourWritten) WriteForeground(currentColour);
  // After a stop of ours the screen is the shell's: the prompt and the line
  // are drawn again below. A SIGCONT alone (or after a SIGSTOP, which no
  // handler sees) redraws the line where it stands, as after a resize.
  if (stoppedHere) {
    stoppedHere = 0;
    continuePending = 1;
  } else {
    resizePending = 1;
  }
  errno = savedErrno;
}

void OnResizeSignal(int) { resizePending = 1; }

void InstallStopAndResizeHandlers(Streams streams) {
  if (!streams.inputIsTerminal && !streams.outputIsTerminal) return;
  if (!IgnoredAtStart(SIGTSTP)) SetHandler(SIGTSTP, OnStopSignal);
  SetHandler(SIGCONT, OnContinueSignal);
  SetHandler(SIGWINCH, OnResizeSignal);
}

// Holds SIGWINCH and SIGCONT back while it lives, so a redraw request is
// either seen by the check before a wait or ends the wait (ppoll lets them
// in only while it waits).
class RedrawSignalsHeld : public SignalsBlocked {
 public:
  RedrawSignalsHeld() : SignalsBlocked({SIGWINCH, SIGCONT}) {}
};

}  // namespace

Streams Setup() {
  OccupyClosedStandardDescriptors();
  termios mode{};
  Streams streams;
  streams.inputIsTerminal = isatty(kInputFd) == 1 && tcgetattr(kInputFd, &mode) == 0;
  streams.outputIsTerminal = isatty(kOutputFd) == 1;
  const char* term = std::getenv("TERM");
  const bool drawable = term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
  if (streams.inputIsTerminal && (!streams.outputIsTerminal || !drawable)) {
    streams.terminalEchoes = streams.outputIsTerminal;  // canonical mode echoes on the terminal
    streams.inputIsTerminal = false;                    // lines as the terminal's line mode gives them
  }
  if (!drawable) streams.outputIsTerminal = false;  // no escape sequence where none is understood
  IgnoreWriteFailureSignals();
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    InstallOneShotHandler(signalNumber, OnTerminatingSignal);
  }
  InstallStopAndResizeHandlers(streams);
  if (streams.inputIsTerminal) EnterRawMode();
  return streams;
}

int OutputWidth() {
  winsize size{};
  for (int fd : {kOutputFd, kInputFd}) {
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  }
  return 80;
}

int OutputHeight() {
  winsize size{};
  for (int fd : {kOutputFd, kInputFd}) {
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  }
  return 0;
}

ForegroundSequence Foreground(int sgrCode) {
  const char tens = static_cast<char>('0' + sgrCode / 10 % 10);
  const char units = static_cast<char>('0' + sgrCode % 10);
  return {{escape::kEscape, escape::kControlSequence, tens, units, escape::kGraphicRendition}};
}

void NoteColourWritten(int sgrCode) {
  currentColour = sgrCode;
  colourWritten = 1;
}

int CurrentColourCode() { return colourWritten ? static_cast<int>(currentColour) : 0; }


void SetLineExit(std::string_view bytes) {
  lineExitLength = 0;
  const std::size_t length = bytes.size() < sizeof lineExit ? bytes.size() : sizeof lineExit;
  if (length > 0) std::memcpy(lineExit, bytes.data(), length);  // (an empty view may hold no pointer)
  std::atomic_signal_fence(std::memory_order_seq_cst);
  lineExitLength = static_cast<std::sig_atomic_t>(length);
}

std::string_view LineExit() { return {lineExit, static_cast<std::size_t>(lineExitLength)}; }

void ClearLineExit() { lineExitLength = 0; }

void Restore() {
  LeaveTheLine();
  rawModeHeld = 0;
  LeaveRawMode();
  if (colourWritten) {
    colourWritten = 0;
    WriteForeground(escape::kDefaultForeground);
  }
}

RedrawRequest TakeRedrawRequest() {
  const RedrawSignalsHeld held;
  const RedrawRequest request = continuePending ? RedrawRequest::kContinued
                                : resizePending  ? RedrawRequest::kResized
                                                 : RedrawRequest::kNone;
  continuePending = 0;
  resizePending = 0;
  return request;
}

long ReadInput(char* buffer, std::size_t capacity, int timeoutMs) {
  const bool endsOnRedrawRequest = timeoutMs < 0;
  const RedrawSignalsHeld held;
  for (;;) {
    if (endsOnRedrawRequest && (resizePending || continuePending)) return kRedrawRequested;
    bool ready = false;
    const int error = posix::WaitReadable(kInputFd, timeoutMs, held.previous(), ready);
    if (error == EINTR) continue;  // a redraw request, or another signal
    if (error != 0) return -1;
    if (!ready) return 0;
    std::size_t count = 0;
    if (posix::ReadSome(kInputFd, buffer, capacity, count) != 0) return -1;
    if (count > 0) return static_cast<long>(count);
    return -1;  // the end: a hang-up
  }
}

}  // namespace console::terminal
