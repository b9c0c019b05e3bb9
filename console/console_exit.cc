// Start, Finish and the run-time error stop. Every ending writes out the
// console output first, then restores the terminal (input mode and default
// foreground), then exits; an exit that bypasses Finish (a return from main)
// still gets the same through an atexit handler. A test's end hook, when
// set, takes the place of the exit itself and nothing else.
#include "console/console_exit.h"

#include <cstdlib>
#include <new>

#include "console/console_output.h"
#include "console/terminal_posix.h"

namespace console {

namespace {

const char* programName = "program";
bool ended = false;
EndHook endHook = nullptr;

// The process's exit, or the test's end hook. The input read ahead is dropped
// before the hook throws; the frames of its functions that may still be
// on the stack (an end of input met inside a read) touch nothing of them
// while they unwind.
[[noreturn]] void EndProcess(int exitStatus) {
  if (endHook != nullptr) {
    ForgetLineInput();
    endHook(exitStatus);
    std::abort();  // a hook that returns is a broken test
  }
  std::exit(exitStatus);
}

// On a terminal the shell's prompt, or the error line, starts on a line of
// its own; a redirected transcript ends right after its last text.
void EndTerminalLine() {
  if (terminal::OutputIsTerminal() && output::Column() != 0) output::Text("\n");
}

// Called by operator new when memory cannot be had: the run ends at once
// with the error stop, so no std::bad_alloc ever leaves a program.
void StopOutOfMemory() { RunTimeErrorStop(Failure::kOutOfMemory); }

void EndAtExit() {
  if (ended) return;
  ended = true;
  EndTerminalLine();
  output::Flush();
  terminal::Restore();
}

}  // namespace

void Start(const char* name) {
  static bool started = false;
  if (name != nullptr && *name != '\0') programName = name;
  if (started) return;
  started = true;
  std::set_new_handler(StopOutOfMemory);
  terminal::Setup();
  output::NoteStreams();
  std::atexit(EndAtExit);
}

void Finish(int exitStatus) {
  EndTerminalLine();
  output::FlushOrEnd();
  ended = true;
  terminal::Restore();
  EndProcess(exitStatus);
}

void RunTimeErrorStop(Failure failure) {
  ended = true;
  EndTerminalLine();
  output::Flush();
  terminal::Restore();
  WriteRunTimeErrorLine(programName, failure);
  EndProcess(kRunTimeErrorStatus);
}

void EndAfterOutputFailure(int error) {
  ended = true;
  terminal::Restore();
  WriteRunTimeErrorLine(programName, FailureFromErrno(error));
  EndProcess(kRunTimeErrorStatus);
}

void SetEndHookForTesting(EndHook hook) { endHook = hook; }

}  // namespace console
