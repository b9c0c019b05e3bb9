// trussprompt: asks for a truss at the terminal and shows its reactions, bar
// forces and check sum, one cleared screen at a time.
#include "console/console.h"
#include "interactive/prompt_driver.h"

using namespace posix;
using namespace text;
using namespace core;
using namespace interactive;

int main() {
  console::Start("trussprompt");
  PromptModel model(kMaxPromptNodes);  // the tables, sized once for the largest truss
  console::Finish(RunTrussPrompt(model));
}
