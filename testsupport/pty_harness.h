// Runs a program in a pseudo-terminal of a given size, as a user at a
// terminal would: the test sends key bytes, waits until a text appears in
// the program's output, resizes the terminal, reads the terminal's mode (on
// Linux the master side reports the settings of the program's side) and
// collects the way the program ended. Started as a shell's job, the program
// runs in a process group of its own in the foreground, under a parent in
// the same session, so a stop signal stops it as in a shell with job
// control. Every wait has a timeout; a program still running when the
// harness goes away is killed.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

#include "testsupport/child_process.h"

namespace testsupport {

class PtyHarness {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;

  enum class Start { kSessionLeader, kShellJob };

  // argv[0] is the program's path.
  PtyHarness(const std::vector<std::string>& argv, int rows = 24, int columns = 80,
             const std::string& workingDirectory = {}, Start start = Start::kSessionLeader);
  ~PtyHarness();
  PtyHarness(const PtyHarness&) = delete;
  PtyHarness& operator=(const PtyHarness&) = delete;

  bool started() const { return pid_ > 0; }
  // The terminal's mode before the program ran.
  const termios& initialMode() const { return initialMode_; }

  void Send(std::string_view bytes);
  // Sends a signal to the program (as kill would from another terminal).
  void SendSignal(int signalNumber);
  // Gives the terminal a new size (the program gets SIGWINCH).
  void Resize(int rows, int columns);
  // Waits (10 s at most) until the program is stopped; false if it is not.
  bool WaitUntilStopped() const;
  // Reads output until `text` appears after the previous match; false when
  // the program ended or the time ran out first.
  bool ReadUntil(std::string_view text, int timeoutMs = kDefaultTimeoutMs);
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }
  // The output since the last match of ReadUntil.
  std::string_view unmatchedOutput() const { return std::string_view(output_).substr(matchedUpTo_); }

  // Reads the rest of the output and waits for the program's end.
  ChildEnd WaitForExit(int timeoutMs = kDefaultTimeoutMs);
  // The terminal's current mode; false when it cannot be read.
  bool CurrentMode(termios& mode) const;

 private:
  // One read of whatever is there, waiting at most timeoutMs; false at the
  // end of the output.
  bool ReadSome(int timeoutMs);

  // The program's process group, which has the terminal (the program itself
  // when started as a shell's job).
  pid_t ForegroundGroup() const;

  int master_ = -1;
  pid_t pid_ = -1;
  Start start_ = Start::kSessionLeader;
  bool ended_ = false;
  termios initialMode_{};
  std::string output_;
  std::size_t matchedUpTo_ = 0;
};

// True when both modes agree on the flags and control characters that the
// console changes while it reads (and must give back).
bool SameInputMode(const termios& a, const termios& b);

}  // namespace testsupport
