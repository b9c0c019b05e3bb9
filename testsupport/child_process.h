// Pieces shared by the test harnesses that start programs: the argument
// vector in exec's form, waiting for a child's end with a deadline (killing
// it when the deadline passes) and reading what a descriptor holds.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

class ExecArguments {
 public:
  explicit ExecArguments(const std::vector<std::string>& argv);
  char* const* data() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

struct ChildEnd {
  bool exited = false;
  int exitStatus = -1;
  int signal = 0;
  bool timedOut = false;
};

using Deadline = std::chrono::steady_clock::time_point;
Deadline DeadlineAfter(int timeoutMs);
// Milliseconds left until the deadline, for poll (0 once it passed).
int MillisecondsLeft(Deadline deadline);

// Waits for the child; past the deadline it is killed with SIGKILL.
ChildEnd WaitForChild(pid_t pid, Deadline deadline);

// In the child after fork: closes every descriptor from 3 up and puts
// SIGPIPE back to its default action.
void PrepareChildDescriptors();

}  // namespace testsupport
