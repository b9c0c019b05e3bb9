#include "console/process_end.h"

#include <cstdlib>

#include "console/console_state.h"
#include "console/terminal_posix.h"
#include "posix/failure.h"
#include "posix/removal_on_signal.h"

namespace console {

std::string_view ProgramName() { return state.programName != nullptr ? state.programName : "program"; }

void EndProcess(int exitStatus) {
  posix::RemoveTemporaryFileNow();  // an output cut short by the stop is not left behind
  if (state.endHook != nullptr) {
    state.input.ForgetReadAhead();
    state.endHook(exitStatus);
    std::abort();  // a hook that returns is a broken test
  }
  std::exit(exitStatus);
}

void EndAfterOutputFailure(int error) {
  state.ended = true;
  terminal::Restore();
  posix::WriteRunTimeErrorLine(ProgramName(), posix::FailureFromErrno(error));
  EndProcess(posix::kRunTimeErrorStatus);
}

}  // namespace console
