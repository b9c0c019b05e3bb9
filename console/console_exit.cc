// Start, Finish and the run-time error stop (console.h). Every ending writes out the
// console output first, then restores the terminal (input mode and default
// foreground), then exits; an exit that bypasses Finish (a return from main)
// still gets the same through an atexit handler. A test's end hook, given
// to Start, takes the place of the exit itself; the console state drops its
// input read ahead first, so the next run in the process reads afresh.
#include <cstdlib>
#include <new>

#include "console/console.h"
#include "console/console_output.h"
#include "console/process_end.h"
#include "console/console_state.h"
#include "console/terminal_posix.h"

using namespace posix;

namespace console {

namespace {

// On a terminal the shell's prompt, or the error line, starts on a line of
// its own; a redirected transcript ends right after its last text.
void EndTerminalLine() {
  if (!state.streams.outputIsTerminal) return;
  if (const std::string_view leave = terminal::LineExit(); !leave.empty()) {  // in the middle of an edit
    output::Control(leave);
    terminal::ClearLineExit();
    return;
  }
  if (output::Column() != 0) output::Text("\n");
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

void SetBeforeErrorStop(BeforeErrorStop hook) { state.beforeErrorStop = hook; }

void RunTimeErrorStop(Failure failure) {
  state.ended = true;
  EndTerminalLine();
  output::Flush();
  terminal::Restore();
  if (const BeforeErrorStop hook = state.beforeErrorStop) {
    state.beforeErrorStop = nullptr;  // once, whatever the hook meets
    hook();
  }
  WriteRunTimeErrorLine(ProgramName(), failure);
  EndProcess(kRunTimeErrorStatus);
}

void RunTimeErrorStopWithoutOutput(Failure failure) {
  state.output.used = 0;
  state.output.failed = true;  // every later write-out writes nothing
  RunTimeErrorStop(failure);
}

}  // namespace console
