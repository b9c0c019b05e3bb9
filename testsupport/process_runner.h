// Runs a program as a child process for a test: given arguments, working
// directory and standard input (bytes through a pipe, possibly answering
// prompts one at a time, a file, or closed), it
// captures standard output and standard error and reports how the child
// ended. A child that outlives the timeout is killed, so a hanging program
// fails its test instead of hanging it. On request it also measures the
// program's peak resident memory, and runs a step of the test's own in the
// child before the program starts (dropping a capability, entering a mount
// namespace).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

enum class InputMode {
  kBytes,   // `input` through a pipe, then the pipe's end
  kFile,    // the file named by `input`
  kClosed,  // descriptor 0 closed
};

enum class OutputMode {
  kCapture,     // through a pipe, collected in ProcessResult::out
  kClosed,      // descriptor 1 closed
  kBrokenPipe,  // a pipe whose reading end is already closed
};

// One turn of a dialogue through pipes: once `prompt` has appeared on
// standard output (after the previous turn's prompt), `answer` is sent.
struct DialogueTurn {
  std::string prompt;
  std::string answer;
};

struct ProcessOptions {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::string workingDirectory;   // empty: the test's own
  InputMode inputMode = InputMode::kBytes;
  std::string input;              // kBytes: sent at once
  std::vector<DialogueTurn> dialogue;  // kBytes: then these, each on its prompt
  OutputMode outputMode = OutputMode::kCapture;
  int timeoutMs = 20000;
  // Runs in the child right before the exec, after the working directory
  // is set; it must not return on failure (_exit instead). Empty: nothing.
  std::function<void()> inChild;
  // The program runs under /usr/bin/time, which reports its peak resident
  // memory (ProcessResult::maxResidentKb). A child forked from the test
  // process itself would count the test's own memory at the fork as well;
  // time forks the program from a small process.
  bool measurePeakMemory = false;
};

struct ProcessResult {
  std::string out;
  std::string err;
  bool exited = false;  // ended through exit; exitStatus holds the status
  int exitStatus = -1;
  int signal = 0;       // the signal that ended it, when it did not exit
  bool timedOut = false;
  long maxResidentKb = -1;  // with measurePeakMemory: the program's peak; -1 unknown
};

ProcessResult RunProcess(const ProcessOptions& options);

// The path of a program built beside the test programs: $TRUSS_BIN/name,
// or the test program's own folder when TRUSS_BIN is not set.
std::string ProgramPath(std::string_view name);

// Runs the project's program `name` with `arguments` in `workingDirectory`.
ProcessResult RunProgram(std::string_view name, const std::string& workingDirectory,
                         const std::vector<std::string>& arguments);

// Text for a test failure message: the result's status and streams.
std::string Describe(const ProcessResult& result);

}  // namespace testsupport
