#include "interactive/prompt_driver.h"

#include "interactive/results_display.h"

namespace interactive {

namespace {

// Exit statuses: a script tells from them whether results were shown.
constexpr int kResultsShown = 0;
constexpr int kUnsolvable = 1;

}  // namespace

int RunTrussPrompt(PromptModel& model, PromptSolution& solution) {
  model.Clear();
  ReadTrussFromConsole(model);
  ShowInputSummary(model);
  if (!ConfirmSolvable(model)) return kUnsolvable;
  ShowResults(model, solution);
  return kResultsShown;
}

}  // namespace interactive
