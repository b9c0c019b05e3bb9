#include "batch/batch_driver.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "datafile/girder_reading.h"
#include "datafile/unsolvable_reason.h"
#include "batch/report_file.h"
#include "batch/run_timer.h"
#include "batch/write_report.h"
#include "console/console.h"
#include "text/text_input.h"
#include "text/utf8.h"
#include "core/model_pages.h"
#include "core/solvability.h"
#include "core/solver.h"

using namespace posix;
using namespace text;
using namespace core;
using namespace datafile;

namespace batch {

namespace {

using namespace console;

constexpr std::size_t kMaxDataFileName = 50;
constexpr std::string_view kClosingPrompt = " Premi INVIO per chiudere il programma.";

// Exit statuses: a script tells from them whether "Relazione.txt" is this
// run's report. The run-time error stop ends with its own (217).
constexpr int kReportWritten = 0;
constexpr int kDataRefused = 1;

void ShowBanner() {
  WriteLine();
  SetColour(kLightRed);
  WriteLine("             *---------------------*");
  WriteLine("             | BOLVINEMPASQUODIGEX |");
  WriteLine("             *---------------------*");
  WriteLine();
  WriteLine();
  SetColour(kLightBlue);
  WriteLine(" =============== INSERIMENTO DATI DI INPUT ===============");
  WriteLine();
}

void ShowPromptMessage(std::string_view message) {
  SetColour(kLightMagenta);
  WriteLine(message);
  WriteLine();
}

// Asks for the data-file name until a file of that name opens; the name
// typed is kept in `name` (its first 50 bytes, no UTF-8 character split).
void OpenDataFileByPrompt(DataFileSource& source, char (&name)[kMaxDataFileName + 1]) {
  for (;;) {
    SetColour(kLightGray);
    Write(" Nome file dati input = ");
    SetColour(kYellow);
    const std::string_view line = ReadLine();
    const std::size_t length = text::utf8::KeptLength(line, kMaxDataFileName);
    std::memcpy(name, line.data(), length);
    name[length] = '\0';
    SetColour(kLightGray);
    WriteLine();
    if (length == 0) {
      ShowPromptMessage(" Scrivere il nome del file di input corretto (NOME.ESTENSIONE).");
    } else if (std::memchr(name, '\0', length) != nullptr || !source.Open(name)) {
      ShowPromptMessage(" Il file indicato non esiste, controllare e riprovare.");
    } else if (source.IsFile(kReportFileName)) {
      source.Close();  // the report would overwrite it
      ShowPromptMessage(" Il file indicato e' Relazione.txt, che verrebbe sovrascritto.");
    } else {
      return;
    }
  }
}

// Whether standard output is the file `data` (a device such as a terminal
// takes anything without harm).
bool IsStandardOutput(const posix::FileIdentity& data) {
  posix::FileIdentity output;
  return posix::IdentityOf(STDOUT_FILENO, output) == 0 && output == data && !output.IsCharacterDevice();
}

// The blank console line between the node lines and the support line.
void AfterNodeLinesRead() { WriteLine(); }

int EndWithClosingPrompt(int exitStatus) {
  SetColour(kLightGreen);
  Write(kClosingPrompt);
  WaitForKey();
  return exitStatus;
}

// The run-time line, the credit lines and the closing prompt. `report` is
// null when the data were refused at the node limit: no report was written
// (an older "Relazione.txt" is left as it was), and the second credit line
// and the exit status say so.
int ClosingSequence(Clock& clock, long double runStart, ReportFile* report) {
  SetColour(kLightCyan);
  ShowRunTime(clock, runStart);
  if (report != nullptr && !report->Close()) RunTimeErrorStop(report->failure());
  WriteLine();
  WriteLine();
  SetColour(kLightBlue);
  WriteLine(" trussreport - calcolo di travi reticolari piane a maglie triangolari");
  WriteLine(report != nullptr ? " Relazione di calcolo scritta nel file Relazione.txt"
                              : " Nessuna relazione di calcolo e' stata scritta.");
  SetColour(kLightGray);
  WriteLine();
  WriteLine();
  return EndWithClosingPrompt(report != nullptr ? kReportWritten : kDataRefused);
}

void AnnounceOption(const DecodedOption& decoded) {
  if (!decoded.accepted) return;
  switch (decoded.option) {
    case ReportOption::kInp:
      WriteLine(" Opzione INP attiva: verranno stampati solo i dati di input.");
      break;
    case ReportOption::kRes:
      WriteLine(" Opzione RES attiva: verranno stampati solo i risultati del calcolo.");
      break;
    case ReportOption::kAll:
      WriteLine(" Opzione ALL attiva: verra' stampato tutto (dati input e risultati).");
      break;
  }
  WriteLine();
}

void ShowOptionNotAccepted(std::string_view dataFileName) {
  SetColour(kLightMagenta);
  Write(" Il file ");
  SetColour(kYellow);
  Write(dataFileName);
  SetColour(kLightMagenta);
  WriteLine(" non contiene un set di istruzioni valido");
  WriteLine(" (INP/inp, RES/res/, ALL,all) che definisca il contenuto");
  WriteLine(" del file Relazione.txt.");
  WriteLine(" >>> Esso viene posto di defaul pari a : ALL");
  SetColour(kLightGray);
  WriteLine();
  WriteLine();
}

int RefuseUnsolvable(const UnsolvableCause& cause, int32_t nodeCount) {
  SetColour(kLightMagenta);
  WriteLine(" ERRORE - La struttura non e' calcolabile:");
  WriteLine(UnsolvableCauseLine(cause, nodeCount));
  WriteLine();
  return EndWithClosingPrompt(kDataRefused);
}

int RefuseInvalidDataFile() {
  SetColour(kLightMagenta);
  WriteLine(" ERRORE - Il file di input dei dati non e' corretto.");
  WriteLine(" Correggere il file dei dati di input e riavviare il programma.");
  WriteLine();
  return EndWithClosingPrompt(kDataRefused);
}

int RefuseNodeLimit(Clock& clock, long double runStart) {
  SetColour(kLightMagenta);
  WriteLine(" Il numero totale dei nodi deve essere <= 9'999.");
  WriteLine(" Correggi il file di input e riavvia il programma.");
  WriteLine();
  SetColour(kLightGray);
  WriteLine();
  return ClosingSequence(clock, runStart, nullptr);
}

}  // namespace

int RunTrussReport(Clock& clock, BatchInput& input, TrussSolution<long double>& solution,
                   BeforeReportOpens beforeReportOpens) {
  const long double runStart = StartRunTimer(clock);
  input.Clear();
  ShowBanner();

  DataFileSource source;
  char dataFileName[kMaxDataFileName + 1];
  OpenDataFileByPrompt(source, dataFileName);
  // `trussreport >> ponte.dat` naming ponte.dat: the console would go into
  // the data; the run stops with nothing more written to it.
  if (IsStandardOutput(source.identity())) RunTimeErrorStopWithoutOutput(Failure::kAccessDenied);

  // A read error of the data file is no end of its text: it stops the run
  // whatever the text before it gave. A malformed number is pointed at on
  // standard error first.
  const GirderReading reading = ReadGirder(source, dataFileName, input, AfterNodeLinesRead);
  switch (reading.outcome) {
    case GirderOutcome::kReadFailure: RunTimeErrorStop(Failure::kFileIoError);
    case GirderOutcome::kMalformed:
      WriteDiagnostics(DiagnosticLines(dataFileName, reading));
      RunTimeErrorStop(Failure::kInvalidInput);
    case GirderOutcome::kTooManyNodes:
      WriteDiagnostics(DiagnosticLines(dataFileName, reading));
      return RefuseNodeLimit(clock, runStart);
    case GirderOutcome::kInvalid:
      WriteDiagnostics(DiagnosticLines(dataFileName, reading));
      return RefuseInvalidDataFile();
    case GirderOutcome::kUnsolvable:
    case GirderOutcome::kReady: break;
  }
  SetColour(kLightGreen);
  WriteLine(" OK - Il file di input dei dati e' corretto.");
  SetColour(kLightGray);
  WriteLine();
  const DecodedOption decoded = DecodeReportOption(input.OptionText());
  AnnounceOption(decoded);
  SetColour(kLightGray);
  if (!decoded.accepted) ShowOptionNotAccepted(dataFileName);

  const bool solved = decoded.option != ReportOption::kInp;
  if (solved) {
    if (reading.outcome == GirderOutcome::kUnsolvable) {
      WriteDiagnostics(DiagnosticLines(dataFileName, reading));
      return RefuseUnsolvable(reading.cause, input.model.nodeCount);
    }
    MapSolutionPages(solution, input.model.nodeCount);
    SolveTruss(input.model, solution);
  }

  ReportFile report;
  WriteOutNow();  // opening a FIFO report waits for its reader: the console shows first
  if (beforeReportOpens != nullptr) beforeReportOpens();
  WriteReport(report, kReportFileName, source.identity(), input, solved ? &solution : nullptr, decoded.option,
              clock);
  if (report.failed()) RunTimeErrorStop(report.failure());
  return ClosingSequence(clock, runStart, &report);
}

}  // namespace batch
