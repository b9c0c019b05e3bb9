// Child-process helpers. The wait polls with WNOHANG in short sleeps so a
// deadline can end it; a killed child is always reaped.
#include "testsupport/child_process.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

ExecArguments::ExecArguments(const std::vector<std::string>& argv) : strings_(argv) {
  // The pointers refer into strings_, so strings_ must not grow or change after construction; the
  // trailing null ends the vector as exec expects.
  for (std::string& s : strings_) pointers_.push_back(s.data());
  pointers_.push_back(nullptr);
}

Deadline DeadlineAfter(int timeoutMs) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

int MillisecondsLeft(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // A deadline already passed gives 0, not a negative value, so poll does not wait forever.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

namespace {

ChildEnd EndFromStatus(int status) {
  ChildEnd end;
  if (WIFEXITED(status)) {
    end.exited = true;
    end.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

}  // namespace

ChildEnd WaitForChild(pid_t pid, Deadline deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return EndFromStatus(status);
    // When waitpid fails, for example for a pid that is not this process's child, the default
    // ChildEnd comes back: not exited, no signal.
    if (done < 0) return {};
    if (MillisecondsLeft(deadline) == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The blocking waitpid reaps the killed child, and timedOut is set whatever the status shows.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  ChildEnd end = EndFromStatus(status);
  end.timedOut = true;
  return end;
}

void PrepareChildDescriptors() {
  // Inherited descriptors up to 1023 are closed so the program holds only 0 to 2; a write to a
  // closed pipe then ends it by signal.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace testsupport
