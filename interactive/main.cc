// trussprompt: asks for a truss at the terminal and shows its reactions, bar
// forces and check sum, one cleared screen at a time. Besides --help and
// --version it takes one option, --salva FILE: the girder typed is also
// written as a data file for the other programs.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/command_line.h"
#include "console/console.h"
#include "interactive/prompt_driver.h"
#include "interactive/saved_data_file.h"
#include "text/long_option.h"

namespace {

constexpr console::ProgramText kProgram = {
    "trussprompt",
    "Calcola una trave reticolare piana a maglie triangolari chiedendo ogni\n"
    "dato al terminale (nodi, coordinate, carichi, vincoli) e mostra il\n"
    "riepilogo, le reazioni vincolari e gli sforzi nelle aste, una pagina\n"
    "alla volta.\n"
    "  --salva FILE  scrive anche la trave inserita come file dati FILE,\n"
    "                che trussreport e gli altri programmi leggono; a un\n"
    "                errore di esecuzione vi salva i dati inseriti fin li'\n"
    "  -h, --help    mostra questo aiuto\n"
    "  --version     mostra la versione\n",
    "[--salva FILE | --help | --version]"};

// The file of --salva FILE (or --salva=FILE) when that is the whole
// command line; `wrong` when the option is there but malformed.
std::optional<std::string> SavedFileNamed(int argc, const char* const* argv, bool& wrong) {
  wrong = false;
  if (argc < 2 || !text::IsLongOption("--salva", argv[1])) return std::nullopt;
  int i = 1;
  const std::optional<std::string_view> value = text::LongOptionValue("--salva", argc, argv, i);
  wrong = !value || value->empty() || i != argc - 1;
  return wrong ? std::nullopt : std::optional<std::string>(*value);
}

}  // namespace

int main(int argc, char** argv) {
  bool wrong = false;
  const std::optional<std::string> savedName = SavedFileNamed(argc, argv, wrong);
  if (wrong) {
    std::fputs(console::UsageLine(kProgram).c_str(), stderr);
    return 2;
  }
  if (!savedName) {
    if (const auto status = console::AnswerCommandLine(kProgram, argc, argv)) return *status;
  }
  console::Start("trussprompt");
  // Sized once for the largest truss; memory that cannot be had stops the run here.
  interactive::PromptModel model(interactive::kMaxPromptNodes);
  interactive::PromptSolution solution(interactive::kMaxPromptNodes);
  std::unique_ptr<interactive::SavedDataFile> saved;
  if (savedName) {
    saved = std::make_unique<interactive::SavedDataFile>();
    if (std::string fault; !saved->Begin(*savedName, fault)) {
      std::fputs(("trussprompt: " + fault + "\n").c_str(), stderr);
      console::Finish(2);
    }
  }
  console::Finish(interactive::RunTrussPrompt(model, solution, saved.get()));
}
