// trussreport: reads a truss from a data file named at the prompt and writes
// the report "Relazione.txt" in the current directory. It takes no
// arguments besides --help and --version.
#include "batch/batch_driver.h"
#include "console/command_line.h"
#include "console/console.h"
#include "core/truss_solution.h"
#include "datafile/data_file.h"
#include "posix/clock.h"

namespace {

constexpr console::ProgramText kProgram = {
    "trussreport",
    "Calcola una trave reticolare piana a maglie triangolari: chiede il nome\n"
    "del file dati, lo legge, lo controlla e scrive la relazione di calcolo\n"
    "Relazione.txt nella cartella corrente (reazioni vincolari, sforzi nelle\n"
    "aste, somma delle forze nei nodi). Si usa senza argomenti.\n"
    "  -h, --help   mostra questo aiuto\n"
    "  --version    mostra la versione\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = console::AnswerCommandLine(kProgram, argc, argv)) return *status;
  console::Start("trussreport");
  posix::SystemClock clock;
  // Memory that cannot be had stops the run here, at start.
  datafile::BatchInput input;
  core::TrussSolution<long double> solution(datafile::kMaxReportNodes);
  console::Finish(batch::RunTrussReport(clock, input, solution));
}
