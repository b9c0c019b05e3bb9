// termios, window size and signal handling for the console. The mode to
// return to is taken when raw mode is entered and kept in a static that the
// signal handlers read; flags are sig_atomic_t so a handler sees a
// consistent state. The handlers restore, then re-raise the signal with its
// default action (SA_RESETHAND), so the exit status still tells the signal.
#include "console/terminal_posix.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/fd_writer.h"

namespace console::terminal {

namespace {

constexpr int kInputFd = 0;
constexpr int kOutputFd = 1;
constexpr int kErrorFd = 2;
constexpr char kDefaultForeground[] = "\x1b[39m";

bool inputIsTerminal = false;
bool outputIsTerminal = false;
termios modeToRestore{};
volatile std::sig_atomic_t rawModeOn = 0;
volatile std::sig_atomic_t colourWritten = 0;

void OnTerminatingSignal(int signalNumber) {
  const int savedErrno = errno;
  Restore();
  std::raise(signalNumber);  // the default action, reset on entry
  errno = savedErrno;
}

// A standard descriptor closed at start gets /dev/null opened for reading
// only: a file the program opens later cannot take its number (console text
// would then go into that file), while a write to it still fails as to a
// closed descriptor and a read finds the end at once.
void OccupyClosedStandardDescriptors() {
  for (int fd = kInputFd; fd <= kErrorFd; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", O_RDONLY | O_NOCTTY);
    if (opened < 0 || opened == fd) continue;
    dup2(opened, fd);
    close(opened);
  }
}

void InstallRestoringHandler(int signalNumber) {
  struct sigaction previous {};
  if (sigaction(signalNumber, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnTerminatingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigaction(signalNumber, &action, nullptr);
}

termios RawVersionOf(const termios& mode) {
  termios raw = mode;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  return raw;
}

}  // namespace

void Setup() {
  OccupyClosedStandardDescriptors();
  termios mode{};
  inputIsTerminal = isatty(kInputFd) == 1 && tcgetattr(kInputFd, &mode) == 0;
  outputIsTerminal = isatty(kOutputFd) == 1;
  std::signal(SIGPIPE, SIG_IGN);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    InstallRestoringHandler(signalNumber);
  }
}

bool InputIsTerminal() { return inputIsTerminal; }
bool OutputIsTerminal() { return outputIsTerminal; }

int OutputWidth() {
  winsize size{};
  for (int fd : {kOutputFd, kInputFd}) {
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  }
  return 80;
}

void NoteColourWritten() { colourWritten = 1; }

void Restore() {
  if (rawModeOn) {
    rawModeOn = 0;
    tcsetattr(kInputFd, TCSANOW, &modeToRestore);
  }
  if (colourWritten) {
    colourWritten = 0;
    WriteAll(kOutputFd, kDefaultForeground, sizeof kDefaultForeground - 1);
  }
}

RawModeScope::RawModeScope() {
  if (!inputIsTerminal || rawModeOn) return;
  termios current{};
  if (tcgetattr(kInputFd, &current) != 0) return;
  modeToRestore = current;
  rawModeOn = 1;  // set before the change: a signal in between still restores
  entered_ = true;
  const termios raw = RawVersionOf(current);
  tcsetattr(kInputFd, TCSANOW, &raw);
}

RawModeScope::~RawModeScope() {
  if (!entered_ || !rawModeOn) return;
  rawModeOn = 0;
  tcsetattr(kInputFd, TCSANOW, &modeToRestore);
}

long ReadInput(char* buffer, std::size_t capacity, int timeoutMs) {
  pollfd entry{kInputFd, POLLIN, 0};
  for (;;) {
    const int ready = poll(&entry, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) return 0;
    const ssize_t count = read(kInputFd, buffer, capacity);
    if (count > 0) return count;
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return -1;
  }
}

}  // namespace console::terminal
