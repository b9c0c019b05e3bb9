// The pseudo-terminal is made with openpty and attached in the child with
// login_tty (what forkpty does in one call), so the parent can read the
// untouched initial mode on the program's side before the child starts.
// The parent keeps only the master; once the child and its descriptors are
// gone, reads on the master end with EIO.
#include "testsupport/pty_harness.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <fstream>
#include <string>

namespace testsupport {

namespace {

// In the child that holds the terminal: starts the program as a job in the
// foreground, waits for its end (not for its stops) and ends the same way.
[[noreturn]] void RunAsShellJob(char* const* argv) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    std::signal(SIGTTOU, SIG_IGN);  // taking the terminal from the background
    tcsetpgrp(STDIN_FILENO, getpid());
    std::signal(SIGTTOU, SIG_DFL);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  while (job > 0 && waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (job < 0 || WIFEXITED(status)) _exit(job < 0 ? 126 : WEXITSTATUS(status));
  std::signal(WTERMSIG(status), SIG_DFL);
  raise(WTERMSIG(status));
  _exit(128 + WTERMSIG(status));
}

}  // namespace

PtyHarness::PtyHarness(const std::vector<std::string>& argv, int rows, int columns,
                       const std::string& workingDirectory, Start start)
    : start_(start) {
  ExecArguments args(argv);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
  tcgetattr(slave, &initialMode_);
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    if (login_tty(slave) != 0) _exit(125);
    PrepareChildDescriptors();
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    // A terminal that takes escape sequences, whatever the test's own
    // environment says; a test of another kind starts the program under
    // env(1) with its own TERM.
    setenv("TERM", "xterm-256color", 1);
    if (start == Start::kShellJob) RunAsShellJob(args.data());
    execv(args.data()[0], args.data());
    _exit(127);
  }
  close(slave);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyHarness::~PtyHarness() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyHarness::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(master_, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (count < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

pid_t PtyHarness::ForegroundGroup() const {
  for (int tries = 0; tries < 5000; ++tries) {  // the job takes the terminal right after it starts
    const pid_t group = tcgetpgrp(master_);
    if (start_ == Start::kSessionLeader || (group > 0 && group != pid_)) return group;
    usleep(2000);
  }
  return -1;
}

void PtyHarness::SendSignal(int signalNumber) {
  if (pid_ <= 0 || ended_) return;
  if (start_ == Start::kSessionLeader) {
    kill(pid_, signalNumber);
  } else if (const pid_t group = ForegroundGroup(); group > 0) {
    kill(-group, signalNumber);
  }
}

void PtyHarness::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyHarness::WaitUntilStopped() const {
  const pid_t group = ForegroundGroup();
  const std::string statPath = "/proc/" + std::to_string(group) + "/stat";
  for (int tries = 0; group > 0 && tries < 5000; ++tries) {
    std::ifstream stat(statPath);
    std::string line;
    std::getline(stat, line);
    const std::size_t afterName = line.rfind(')');
    if (afterName != std::string::npos && line.compare(afterName, 3, ") T") == 0) return true;
    usleep(2000);
  }
  return false;
}

bool PtyHarness::ReadSome(int timeoutMs) {
  pollfd entry{master_, POLLIN, 0};
  const int ready = poll(&entry, 1, timeoutMs);
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char buffer[4096];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  if (count > 0) {
    output_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
  return count < 0 && (errno == EINTR || errno == EAGAIN);
}

bool PtyHarness::ReadUntil(std::string_view text, int timeoutMs) {
  const Deadline deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    const std::size_t found = output_.find(text, matchedUpTo_);
    if (found != std::string::npos) {
      matchedUpTo_ = found + text.size();
      return true;
    }
    if (MillisecondsLeft(deadline) == 0 || !ReadSome(MillisecondsLeft(deadline))) return false;
  }
}

ChildEnd PtyHarness::WaitForExit(int timeoutMs) {
  const Deadline deadline = DeadlineAfter(timeoutMs);
  while (MillisecondsLeft(deadline) > 0 && ReadSome(MillisecondsLeft(deadline))) {
  }
  const ChildEnd end = WaitForChild(pid_, deadline);
  ended_ = true;
  return end;
}

bool PtyHarness::CurrentMode(termios& mode) const { return tcgetattr(master_, &mode) == 0; }

bool SameInputMode(const termios& a, const termios& b) {
  const bool flags = a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag;
  return flags && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME] &&
         a.c_cc[VSUSP] == b.c_cc[VSUSP] && a.c_cc[VINTR] == b.c_cc[VINTR];
}

}  // namespace testsupport
