// Start, Finish and the run-time error stop. Every ending writes out the
// console output first, then restores the terminal (input mode and default
// foreground), then exits; an exit that bypasses Finish (a return from main)
// still gets the same through an atexit handler. A test's end hook, given
// to Start, takes the place of the exit itself; the console state drops its
// input read ahead first, so the next run in the process reads afresh.
#include "console/console_exit.h"

#include <cstdlib>
#include <new>

#include "console/console_output.h"
#include "console/console_state.h"
#include "console/terminal_posix.h"

using namespace posix;
using namespace text;

namespace console {

namespace {

// The name that heads the error line: the one given to Start, or this one
// for a stop before Start.
std::string_view ProgramName() { return state.programName != nullptr ? state.programName : "program"; }

// The process's exit, or the test's end hook. The input read ahead is dropped
// before the hook throws; the frames of its functions that may still be
// on the stack (an end of input met inside a read) touch nothing of them
// while they unwind.
[[noreturn]] void EndProcess(int exitStatus) {
  if (state.endHook != nullptr) {
    state.input.ForgetReadAhead();
    state.endHook(exitStatus);
    std::abort();  // a hook that returns is a broken test
  }
  std::exit(exitStatus);
}

// On a terminal the shell's prompt, or the error line, starts on a line of
// its own; a redirected transcript ends right after its last text.
void EndTerminalLine() {
  if (state.streams.outputIsTerminal && output::Column() != 0) output::Text("\n");
}

// Called by operator new when memory cannot be had: the run ends at once
// with the error stop, so no std::bad_alloc ever leaves a program.
void StopOutOfMemory() { RunTimeErrorStop(Failure::kOutOfMemory); }

void EndAtExit() {
  if (state.ended) return;
  state.ended = true;
  EndTerminalLine();
  output::Flush();
  terminal::Restore();
}

}  // namespace

void Start(const char* name) {
  if (name != nullptr && *name != '\0') state.programName = name;
  if (state.started) return;
  state.started = true;
  std::set_new_handler(StopOutOfMemory);
  state.streams = terminal::Setup();
  output::NoteStreams();
  std::atexit(EndAtExit);
}

void Start(const char* name, EndHook endHook) {
  state.endHook = endHook;
  Start(name);
}

void Finish(int exitStatus) {
  EndTerminalLine();
  output::FlushOrEnd();
  state.ended = true;
  terminal::Restore();
  EndProcess(exitStatus);
}

void RunTimeErrorStop(Failure failure) {
  state.ended = true;
  EndTerminalLine();
  output::Flush();
  terminal::Restore();
  WriteRunTimeErrorLine(ProgramName(), failure);
  EndProcess(kRunTimeErrorStatus);
}

void EndAfterOutputFailure(int error) {
  state.ended = true;
  terminal::Restore();
  WriteRunTimeErrorLine(ProgramName(), FailureFromErrno(error));
  EndProcess(kRunTimeErrorStatus);
}

}  // namespace console
