// Start, Finish and the run-time error stop. Every ending writes out the
// console output first, then restores the terminal (input mode and default
// foreground), then exits; an exit that bypasses Finish (a return from main)
// still gets the same through an atexit handler. A test's end hook, when
// set, takes the place of the exit itself and nothing else.
#include "console/console_exit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "console/console_output.h"
#include "console/fd_writer.h"
#include "console/terminal_posix.h"

namespace console {

namespace {

constexpr int kErrorFd = 2;
constexpr int kRunTimeErrorStatus = 217;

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

void WriteErrorLine(std::string_view failureName) {
  char line[512];
  std::size_t length = 0;
  auto add = [&](std::string_view part) {
    const std::size_t count = part.size() < sizeof line - length ? part.size() : sizeof line - length;
    std::memcpy(line + length, part.data(), count);
    length += count;
  };
  add(programName);
  add(": errore di esecuzione 217: ");
  add(failureName);
  add("\n");
  WriteAll(kErrorFd, line, length);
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

std::string_view FailureName(Failure failure) {
  switch (failure) {
    case Failure::kInvalidInput: return "Invalid input";
    case Failure::kAccessDenied: return "Access denied";
    case Failure::kDiskFull: return "Disk Full";
    case Failure::kFileIoError: return "File I/O error";
    case Failure::kOutOfMemory: return "Out of memory";
  }
  return "File I/O error";
}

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
  WriteErrorLine(FailureName(failure));
  EndProcess(kRunTimeErrorStatus);
}

void EndAfterOutputFailure(int error) {
  ended = true;
  terminal::Restore();
  const bool diskFull = error == ENOSPC || error == EDQUOT;
  WriteErrorLine(FailureName(diskFull ? Failure::kDiskFull : Failure::kFileIoError));
  EndProcess(kRunTimeErrorStatus);
}

void SetEndHookForTesting(EndHook hook) { endHook = hook; }

}  // namespace console
