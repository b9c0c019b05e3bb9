// A small program that drives the console from its command line, for the
// console's end-to-end tests. Each argument is one step:
//   w:TEXT  Write          n:TEXT  WriteLine       c:N   SetColour(N)
//   clear   ClearScreen    key     WaitForKey
//   line    ReadLine, then writes "<line>" and a line end
//   int     ReadInteger, then writes "int=VALUE" and a line end
//   real    ReadReal, then writes "real=VALUE" (%.10Lg) and a line end
//   bulk:N  writes N characters 'x'
//   stop:invalid|access|disk|io   RunTimeErrorStop with that failure
//   finish:N  Finish(N)
//   hold    writes "working" and a line end straight to standard output
//           (past the console's buffer), then waits until standard input
//           has bytes to read, without reading them: the program at work
//           while the test types
// After the last step the probe ends with Finish(0). With "twice" as the
// first argument the steps run two times in this one process, the console
// started with an end hook: after each run the probe writes "[end STATUS]"
// and a line end straight to standard output and turns standard input (a
// file) back to its start; it then exits with the second run's status.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <poll.h>
#include <unistd.h>

#include "console/console.h"
#include "testsupport/run_ended.h"

namespace {

posix::Failure FailureNamed(std::string_view name) {
  if (name == "access") return posix::Failure::kAccessDenied;
  if (name == "disk") return posix::Failure::kDiskFull;
  if (name == "io") return posix::Failure::kFileIoError;
  return posix::Failure::kInvalidInput;
}

void HoldUntilInputWaits() {
  constexpr char kWorking[] = "working\n";
  if (write(STDOUT_FILENO, kWorking, sizeof kWorking - 1) < 0) std::exit(3);
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, -1) < 0) {
  }
}

void RunStep(std::string_view step) {
  const std::size_t colon = step.find(':');
  const std::string_view name = step.substr(0, colon);
  const std::string_view argument = colon == std::string_view::npos ? "" : step.substr(colon + 1);
  const int number = std::atoi(std::string(argument).c_str());
  if (name == "w") console::Write(argument);
  if (name == "n") console::WriteLine(argument);
  if (name == "c") console::SetColour(number);
  if (name == "clear") console::ClearScreen();
  if (name == "key") console::WaitForKey();
  if (name == "line") {
    const std::string_view line = console::ReadLine();
    console::WriteLine("<" + std::string(line) + ">");
  }
  if (name == "int") console::WriteLine("int=" + std::to_string(console::ReadInteger()));
  if (name == "real") {
    char text[64];
    std::snprintf(text, sizeof text, "real=%.10Lg", console::ReadReal());
    console::WriteLine(text);
  }
  if (name == "bulk") console::Write(std::string(static_cast<std::size_t>(number), 'x'));
  if (name == "stop") console::RunTimeErrorStop(FailureNamed(argument));
  if (name == "finish") console::Finish(number);
  if (name == "hold") HoldUntilInputWaits();
}

int RunTwice(int argc, char** argv) {
  console::Start("console_probe", testsupport::ThrowRunEnded);
  int status = 0;
  for (int run = 0; run < 2; ++run) {
    try {
      for (int i = 2; i < argc; ++i) RunStep(argv[i]);
      console::Finish(0);
    } catch (const testsupport::RunEnded& end) {
      status = end.exitStatus;
    }
    const std::string ended = "[end " + std::to_string(status) + "]\n";
    if (write(STDOUT_FILENO, ended.data(), ended.size()) < 0) return 3;
    if (lseek(STDIN_FILENO, 0, SEEK_SET) != 0) return 3;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "twice") return RunTwice(argc, argv);
  console::Start("console_probe");
  for (int i = 1; i < argc; ++i) RunStep(argv[i]);
  console::Finish(0);
}
