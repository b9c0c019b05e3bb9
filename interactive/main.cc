// trussprompt: asks for a truss at the terminal and shows its reactions, bar
// forces and check sum, one cleared screen at a time. It takes no
// arguments besides --help and --version.
#include "console/command_line.h"
#include "console/console.h"
#include "interactive/prompt_driver.h"

namespace {

constexpr console::ProgramText kProgram = {
    "trussprompt",
    "Calcola una trave reticolare piana a maglie triangolari chiedendo ogni\n"
    "dato al terminale (nodi, coordinate, carichi, vincoli) e mostra il\n"
    "riepilogo, le reazioni vincolari e gli sforzi nelle aste, una pagina\n"
    "alla volta. Si usa senza argomenti.\n"
    "  -h, --help   mostra questo aiuto\n"
    "  --version    mostra la versione\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = console::AnswerCommandLine(kProgram, argc, argv)) return *status;
  console::Start("trussprompt");
  // Sized once for the largest truss; memory that cannot be had stops the run here.
  interactive::PromptModel model(interactive::kMaxPromptNodes);
  interactive::PromptSolution solution(interactive::kMaxPromptNodes);
  console::Finish(interactive::RunTrussPrompt(model, solution));
}
