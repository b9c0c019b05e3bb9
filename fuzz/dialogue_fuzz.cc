// Fuzz target of trussprompt's dialogue: the input is what the user types,
// as a redirected standard input (descriptor 0 is a memory file holding
// it). The run is trussprompt's own (RunTrussPrompt): the dialogue with
// its re-ask loops, the input summary, the precondition check and the
// result pages, then Finish as in its main. The console's end hook turns
// every ending (Finish, the error stop at a malformed number or the end of
// the input) into an exception caught here, so one process runs input
// after input; the status must be 0, 1 or 217. Standard output goes to
// /dev/null. The work per input is bounded by its length: every value
// needs a line of its own.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "console/console.h"
#include "interactive/prompt_driver.h"
#include "testsupport/run_ended.h"

using namespace text;
using namespace core;
using namespace interactive;

namespace {

using testsupport::RunEnded;
using testsupport::ThrowRunEnded;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// The tables, sized once for the largest truss as in the program; each
// run clears what the one before it filled.
PromptModel& Model() {
  static PromptModel model(kMaxPromptNodes);
  return model;
}

PromptSolution& Solution() {
  static PromptSolution solution(kMaxPromptNodes);
  return solution;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int input = memfd_create("typed", 0);
  const int sink = open("/dev/null", O_WRONLY);
  Check(input >= 0 && sink >= 0 && dup2(input, 0) == 0 && dup2(sink, 1) == 1);
  close(input);
  close(sink);
  console::Start("trussprompt", ThrowRunEnded);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Check(ftruncate(0, 0) == 0);
  Check(pwrite(0, data, size, 0) == static_cast<ssize_t>(size));
  Check(lseek(0, 0, SEEK_SET) == 0);
  try {
    console::Finish(RunTrussPrompt(Model(), Solution()));
  } catch (const RunEnded& end) {
    Check(end.exitStatus == 0 || end.exitStatus == 1 || end.exitStatus == 217);
  }
  return 0;
}
