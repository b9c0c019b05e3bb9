#include "interactive/prompt_driver.h"

#include <unistd.h>

#include <string>

#include "console/console.h"
#include "interactive/results_display.h"
#include "posix/posix_io.h"
#include "text/shell_quoted.h"

namespace interactive {

namespace {

// Exit statuses: a script tells from them whether results were shown.
constexpr int kResultsShown = 0;
constexpr int kUnsolvable = 1;

SavedDataFile* savedDuringDialogue = nullptr;

void SayOnStandardError(const std::string& message) {
  const std::string line = "trussprompt: " + message + "\n";
  posix::WriteAll(STDERR_FILENO, line.data(), line.size());
}

// At the run-time error stop in the middle of the dialogue: the values
// typed until then go into the saved file, which the message names.
void KeepWhatWasTyped() {
  std::string fault;
  if (savedDuringDialogue->Keep(fault)) {
    SayOnStandardError("i dati inseriti finora sono salvati in " + text::ShellQuoted(savedDuringDialogue->path()));
  } else {
    SayOnStandardError(fault);
  }
}

void ReadAndKeep(PromptModel& model, SavedDataFile* saved) {
  if (saved == nullptr) {
    ReadTrussFromConsole(model);
    return;
  }
  savedDuringDialogue = saved;
  console::SetBeforeErrorStop(KeepWhatWasTyped);
  ReadTrussFromConsole(model, saved);
  console::SetBeforeErrorStop(nullptr);
  std::string fault;
  if (!saved->Keep(fault)) {
    SayOnStandardError(fault);
    console::RunTimeErrorStop(saved->failure());
  }
}

}  // namespace

int RunTrussPrompt(PromptModel& model, PromptSolution& solution, SavedDataFile* saved) {
  model.Clear();
  ReadAndKeep(model, saved);
  ShowInputSummary(model);
  if (!ConfirmSolvable(model)) return kUnsolvable;
  ShowResults(model, solution);
  return kResultsShown;
}

}  // namespace interactive
