// trussprompt: asks for a truss at the terminal and shows its reactions, bar
// forces and check sum, one cleared screen at a time.
#include "console/console.h"
#include "interactive/input_dialogue.h"
#include "interactive/results_display.h"

int main() {
  console::Start("trussprompt");
  static PromptModel model(kMaxPromptNodes);  // the tables, sized once for the largest truss
  ReadTrussFromConsole(model);
  ShowInputSummary(model);
  if (!ConfirmSolvable(model)) console::Finish(1);
  ShowResults(model);
  console::Finish(0);
}
