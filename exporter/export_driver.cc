// Messages go straight to the standard streams with stdio; the program has
// no console dialogue and sets no colours.
#include "posix/answer.h"
#include "exporter/export_driver.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/solvability.h"
#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "datafile/girder_reading.h"
#include "datafile/girder_lists.h"
#include "exporter/combinations_csv.h"
#include "exporter/export_arguments.h"
#include "exporter/export_csv.h"
#include "exporter/export_json.h"
#include "exporter/export_results.h"
#include "exporter/influence_export.h"
#include "exporter/train_export.h"
#include "datafile/train_on_deck.h"
#include "outfile/failure_reason.h"
#include "outfile/replacing_file.h"
#include "text/shell_quoted.h"
#include "text/text_input.h"
#include "verification/case_files.h"
#include "verification/combined_forces.h"
#include "verification/verification_reader.h"

namespace exporter {

namespace {

// Written alone to stderr after a usage error without a fault, and placed in front of kHelp in the
// --help answer.
constexpr std::string_view kUsage =
    "Uso: trussexport [--csv[=bars|nodes]] [-o FILE | --output=FILE] FILEDATI\n"
    "     trussexport --influence [--load-nodes=LISTA] [--bars=LISTA]\n"
    "                 [--csv=envelope|influence] [-o FILE] FILEDATI\n"
    "     trussexport --treno=TRENO [--fattore=F] [--load-nodes=LISTA] [--influence]\n"
    "                 [--csv=envelope] [-o FILE] FILEDATI\n"
    "     trussexport --csv=combinations [-o FILE] FILEVERIFICA\n";
constexpr std::string_view kHelp =
    "Esporta i risultati del file dati FILEDATI (lo stesso file di trussreport)\n"
    "per script e fogli di calcolo: reazioni, sforzi nelle aste, somma delle\n"
    "forze nei nodi, ciascuno come numero esatto (il decimale piu' corto che\n"
    "si rilegge nello stesso valore a 80 bit) e come testo della relazione.\n"
    "Senza --csv scrive un documento JSON; l'opzione INP/RES/ALL del file dati\n"
    "e' riportata ma non limita l'esportazione.\n"
    "  --csv, --csv=bars      tabella CSV delle aste\n"
    "  --csv=nodes            tabella CSV dei nodi, con le reazioni\n"
    "Linee di influenza: un carico unitario (Py = -1, nessun altro carico)\n"
    "posto a turno in ogni nodo caricato; per ogni asta e reazione il massimo\n"
    "di trazione e di compressione con il suo nodo e le somme delle ordinate\n"
    "positive e negative.\n"
    "  --influence            aggiunge le linee di influenza al JSON\n"
    "  --load-nodes=LISTA     i nodi caricati: numeri e intervalli (1,3,5-9),\n"
    "                         odd, even o all (il default)\n"
    "  --bars=LISTA           aggiunge le ordinate di queste aste\n"
    "  --csv=envelope         tabella CSV degli inviluppi delle aste\n"
    "  --csv=influence        tabella CSV delle ordinate delle aste di --bars\n"
    "Treno di carichi (gru, assi di un veicolo) che percorre nei due sensi\n"
    "l'impalcato dei nodi caricati (in ordine di x): per ogni asta e reazione\n"
    "la massima trazione e compressione con la x della testa e il senso.\n"
    "  --treno=TRENO          carichi e, dopo @, i passi: 80,80@2.0 o\n"
    "                         60,120,120@3.2,1.4 (carichi verso il basso)\n"
    "  --fattore=F            fattore dinamico su ogni carico (1 il default)\n"
    "  --csv=envelope         con --treno: tabella CSV dell'inviluppo del treno\n"
    "Combinazioni di carico (NTC 2018 / EN 1990): dai casi di carico del file\n"
    "di verifica di trussverify, per ogni stato limite (SLU, SLE caratteristica,\n"
    "frequente, quasi permanente) il massimo e il minimo di ogni asta e\n"
    "reazione con la combinazione che lo da'.\n"
    "  --csv=combinations     tabella CSV degli inviluppi delle combinazioni\n"
    "  -o, --output=FILE      scrive in FILE (- = standard output, il default)\n"
    "  -h, --help             mostra questo aiuto\n"
    "  --version              mostra la versione\n";
// The project's version comes from the build (the one number in CMake).
constexpr std::string_view kVersionLine = "trussexport " TRUSS_VERSION "\n";

// fwrite sends the bytes as they are, with no format string, so a '%' in a file name is written
// unchanged.
void Say(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Every message is one stderr line starting with the program's name; name follows message
// directly, so messages end in ": " or a space. Returning status lets callers write return
// Tell(...).
int Tell(int status, std::string_view message, std::string_view name = {}) {
  std::string line = "trussexport: ";
  line += message;
  line += name;
  line += "\n";
  Say(stderr, line);
  return status;
}

// Reached both before reading, when the output names the data file, and after a ReplacingFile
// reports a protected file.
int RefuseToReplaceData(const std::string& output) {
  return Tell(kExportFailed, "il risultato sostituirebbe il file dati: indicare un altro nome per ",
              text::ShellQuoted(output));
}

// Chooses the writer for the format. influence must be non-null for kCsvInfluence, and for
// kCsvEnvelope without a train; the parser sets influence for those formats and Export then builds
// it. kCsvCombinations writes nothing here, because Export sends that format to ExportCombinations
// before reaching this.
void AppendText(TextBuilder& text, const ExportResults& results, const InfluenceExport* influence,
                const TrainExport* train, ExportFormat format) {
  switch (format) {
    case ExportFormat::kJson:
      AppendJsonHead(text, results);
      AppendJsonResults(text, results, influence, train);
      break;
    case ExportFormat::kCsvBars: AppendBarsCsv(text, results); break;
    case ExportFormat::kCsvNodes: AppendNodesCsv(text, results); break;
    case ExportFormat::kCsvEnvelope:
      if (train != nullptr) {
        AppendTrainEnvelopeCsv(text, *train);
      } else {
        AppendEnvelopeCsv(text, *influence);
      }
      break;
    case ExportFormat::kCsvInfluence: AppendInfluenceCsv(text, results, *influence); break;
    case ExportFormat::kCsvCombinations: break;  // from a verification file: ExportCombinations
  }
}

// The text goes out as it is made, a chunk at a time: an existing file is
// still replaced only by a complete one (the chunks go to a temporary file),
// and nothing is written before the data were read and checked and the
// girder solved.
template <class Append>
int WriteOutput(const std::string& output, std::span<const posix::FileIdentity> inputs, Append append) {
  auto file = std::make_unique<outfile::ReplacingFile>();
  // Begin is given the inputs' identities; when it refuses a protected file, the data-file message
  // below is written instead of the generic one.
  if (file->Begin(output, inputs)) {
    TextBuilder text(*file);
    append(text);
    // Flush sends the last chunk, and only then does Commit put the complete file in place of the
    // output.
    text.Flush();
    if (file->Commit()) return kExportOk;
  }
  if (file->isProtectedFile()) return RefuseToReplaceData(output);
  // When the reader has gone away, the run ends with kExportFailed and writes no message.
  if (outfile::ReaderWentAway(*file)) return kExportFailed;
  return Tell(kExportFailed, "impossibile scrivere il risultato " + text::ShellQuoted(output) +
                                 outfile::FailureReason(*file));
}

// The load nodes and listed bars of the command line among the girder's
// own; a number outside it ends the run with status 2.
int ListInfluence(const ExportArguments& arguments, int32_t nodeCount, InfluenceExport& influence) {
  // Load nodes are checked first, and bars only if the nodes passed and a bar list was given; the
  // first refusal becomes the message, with status kExportFailed.
  std::optional<std::string> refused = datafile::ListLoadNodes(arguments.loadNodes, nodeCount, influence.loadNodes);
  if (!refused && arguments.bars) refused = datafile::ListBars(*arguments.bars, nodeCount, influence.listedBars);
  return refused ? Tell(kExportFailed, *refused) : kExportOk;
}

// The train of the command line on the deck of its load nodes; a number
// outside the girder or two load nodes at one x end the run with status 2.
int ListTrain(const ExportArguments& arguments, const core::TrussModel<long double>& girder, TrainExport& train) {
  // PutTrainOnDeck fills train.train and train.deck; "--load-nodes" is the option name it uses in
  // its messages.
  const std::optional<std::string> refused = datafile::PutTrainOnDeck(
      girder, *arguments.train.train, arguments.train.factor, arguments.loadNodes, "--load-nodes", train.train,
      train.deck);
  // Copied before the status is looked at; on a refusal Export returns and the TrainExport is
  // discarded.
  train.spacings = arguments.train.train->spacings;
  return refused ? Tell(kExportFailed, *refused) : kExportOk;
}

// The exit status of a data file's reading, its diagnostics and verdict
// written when it was refused.
int GirderStatus(const datafile::GirderReading& reading, const std::string& name, int32_t nodeCount) {
  using datafile::GirderOutcome;
  // The diagnostic lines are built once, but written only for the outcomes that show them.
  const std::string diagnostics = datafile::DiagnosticLines(name, reading);
  switch (reading.outcome) {
    // A read failure and a malformed file give the run-time error status; a file that is too
    // large, invalid or unsolvable gives kExportRefused with its verdict.
    case GirderOutcome::kReadFailure: return ExportRunTimeError(posix::Failure::kFileIoError);
    case GirderOutcome::kMalformed:
      datafile::WriteDiagnostics(diagnostics);
      return ExportRunTimeError(posix::Failure::kInvalidInput);
    case GirderOutcome::kTooManyNodes:
    case GirderOutcome::kInvalid:
    case GirderOutcome::kUnsolvable:
      datafile::WriteDiagnostics(diagnostics);
      return Tell(kExportRefused, datafile::RefusalVerdict(reading, nodeCount));
    case GirderOutcome::kReady: break;
  }
  return kExportOk;
}

// A fault of the verification file: its diagnostic line and the verdict.
int RefuseVerificationFile(const std::string& name, const text::Diagnostic& diagnostic) {
  datafile::WriteDiagnostics(text::DiagnosticLine(name, diagnostic));
  return Tell(kExportRefused, "ERRORE - Il file di verifica non e' corretto.");
}

// Everything the export of the combinations reads and computes.
struct CombinationsRun {
  // Everything lives in one heap object created by ExportCombinations: input receives the
  // verification's own girder, and work is handed to ReadCaseFiles for the case files.
  verification::VerificationReading reading;
  std::unique_ptr<datafile::BatchInput> input = std::make_unique<datafile::BatchInput>();
  std::unique_ptr<datafile::BatchInput> work = std::make_unique<datafile::BatchInput>();
  verification::CaseFilesReading cases;
  // The identities of the verification file, its data file and each case file, in that order,
  // handed to WriteOutput.
  std::vector<posix::FileIdentity> inputs;
  verification::CombinedForces combined;
};

// The girder of the verification file and its load cases, read and checked.
int ReadGirderAndCases(const std::string& name, CombinationsRun& run) {
  const verification::VerificationPlan& plan = run.reading.plan;
  datafile::DataFileSource source;
  // The data file comes from the plan; when it cannot be opened, the diagnostic points at
  // dataPlace, the place in the verification file that names it.
  if (!source.Open(plan.dataPath.c_str())) {
    return RefuseVerificationFile(name, {plan.dataPlace, "'" + plan.dataFile + "': il file dati non esiste o non si puo' leggere"});
  }
  const datafile::GirderReading girder = datafile::ReadGirder(source, plan.dataPath, *run.input);
  // The identity is recorded straight after reading, before the girder's status is judged.
  run.inputs.push_back(source.identity());
  if (const int status = GirderStatus(girder, plan.dataPath, run.input->model.nodeCount); status != kExportOk) {
    return status;
  }
  // The case files are read against the girder in input, with work as their scratch space.
  verification::ReadCaseFiles(plan, *run.input, *run.work, run.cases);
  switch (run.cases.outcome) {
    case verification::CaseFilesOutcome::kRead: break;
    case verification::CaseFilesOutcome::kRefused: return RefuseVerificationFile(name, run.cases.diagnostic);
    case verification::CaseFilesOutcome::kNotAGirder:
      // A case file that is not a readable girder is reported like a data file, under the case
      // file's own name and node count.
      return GirderStatus(run.cases.girder, run.cases.file, run.work->model.nodeCount);
    case verification::CaseFilesOutcome::kOtherGirder:
      datafile::WriteDiagnostics(text::DiagnosticLine(run.cases.file, run.cases.diagnostic));
      return Tell(kExportRefused, verification::kOtherGirderVerdict, text::ShellQuoted(run.cases.file));
  }
  // Appended after the data file's identity, so that every file read is among the inputs.
  run.inputs.insert(run.inputs.end(), run.cases.identities.begin(), run.cases.identities.end());
  return kExportOk;
}

// --csv=combinations: the envelopes of the verification file's load cases.
int ExportCombinations(const ExportArguments& arguments) {
  const std::string& name = arguments.dataFile;
  auto run = std::make_unique<CombinationsRun>();
  run->reading = verification::ReadVerificationFile(name);
  switch (run->reading.outcome) {
    case verification::ReadingOutcome::kNotOpened:
      return Tell(kExportFailed, "il file di verifica non esiste o non si puo' leggere: ", text::ShellQuoted(name));
    case verification::ReadingOutcome::kReadFailure: return ExportRunTimeError(posix::Failure::kFileIoError);
    case verification::ReadingOutcome::kRefused: return RefuseVerificationFile(name, run->reading.diagnostic);
    case verification::ReadingOutcome::kRead: break;
  }
  const verification::VerificationPlan& plan = run->reading.plan;
  // A verification file without 'caso' rows leaves nothing to combine and is refused, rather than
  // writing an empty table.
  if (plan.cases.empty()) {
    return Tell(kExportRefused, "--csv=combinations combina i casi di carico, ma il file di verifica non ne ha (righe 'caso'): ",
                text::ShellQuoted(name));
  }
  // The verification file's identity comes first among the inputs.
  run->inputs.push_back(run->reading.identity);
  if (const int status = ReadGirderAndCases(name, *run); status != kExportOk) return status;
  // CombineCases fills combined from the cases' loads and mobiles on the girder, and
  // CombineServiceStates then works on what it left there, so the order of the two calls matters.
  verification::CombineCases(plan, run->input->model, run->cases.loads, run->combined, core::Workers(),
                             run->cases.mobiles);
  verification::CombineServiceStates(run->combined);
  // The lambda captures plan and run by reference; it runs inside WriteOutput, while run is still
  // alive.
  return WriteOutput(arguments.output, run->inputs,
                     [&](TextBuilder& text) { AppendCombinationsCsv(text, plan, run->combined); });
}

int Export(const ExportArguments& arguments) {
  // Checked before anything is read, so an output naming the data file (or the verification file,
  // for combinations) is refused without touching it; "-" is standard output and is never checked.
  if (arguments.output != "-" && posix::NameTheSameFile(arguments.dataFile.c_str(), arguments.output.c_str())) {
    return RefuseToReplaceData(arguments.output);
  }
  if (arguments.format == ExportFormat::kCsvCombinations) return ExportCombinations(arguments);
  datafile::DataFileSource source;
  if (!source.Open(arguments.dataFile.c_str())) {
    return Tell(kExportFailed, "il file dati non esiste o non si puo' leggere: ",
                text::ShellQuoted(arguments.dataFile));
  }
  auto input = std::make_unique<datafile::BatchInput>();
  const datafile::GirderReading reading = datafile::ReadGirder(source, arguments.dataFile, *input);
  if (const int status = GirderStatus(reading, arguments.dataFile, input->model.nodeCount); status != kExportOk) {
    return status;
  }
  // The lists and the train are checked against the girder's nodes before solving, so a bad number
  // ends the run before any computation or output.
  std::unique_ptr<InfluenceExport> influence;
  if (arguments.influence) {
    influence = std::make_unique<InfluenceExport>();
    const int listed = ListInfluence(arguments, input->model.nodeCount, *influence);
    if (listed != kExportOk) return listed;
  }
  std::unique_ptr<TrainExport> train;
  if (arguments.train.Given()) {
    train = std::make_unique<TrainExport>();
    const int listed = ListTrain(arguments, input->model, *train);
    if (listed != kExportOk) return listed;
  }
  ExportResults results;
  // The girder is solved first, then the influence lines and the train are computed on the same
  // model; WriteOutput opens the output only after all of them are done.
  SolveForExport(*input, results);
  if (influence) ComputeInfluenceExport(input->model, *influence);
  if (train) ComputeTrainExport(input->model, *train);
  // A single input here: the data file whose identity WriteOutput must not replace.
  const posix::FileIdentity inputs[] = {source.identity()};
  return WriteOutput(arguments.output, inputs, [&](TextBuilder& text) {
    AppendText(text, results, influence.get(), train.get(), arguments.format);
  });
}

}  // namespace

// posix writes the program's run-time error line, and the caller gets kExportRunTimeError as the
// exit status.
int ExportRunTimeError(posix::Failure failure) {
  posix::WriteRunTimeErrorLine("trussexport", failure);
  return kExportRunTimeError;
}

int RunTrussExport(int argc, const char* const* argv) {
  const ExportArguments arguments = ParseExportArguments(argc, argv);
  switch (arguments.command) {
    case ExportCommand::kHelp:
      // The help answer is the usage followed by the help text; if it cannot be written, the
      // status is kExportFailed.
      return posix::WriteAnswer("trussexport", std::string(kUsage) + std::string(kHelp)) ? kExportOk : kExportFailed;
    case ExportCommand::kVersion:
      return posix::WriteAnswer("trussexport", kVersionLine) ? kExportOk : kExportFailed;
    case ExportCommand::kUsageError:
      // A fault replaces the usage lines with one line saying what is wrong; both paths end with
      // kExportFailed.
      if (!arguments.fault.empty()) return Tell(kExportFailed, arguments.fault);
      Say(stderr, kUsage);
      Say(stderr, "Per l'aiuto: trussexport --help\n");
      return kExportFailed;
    case ExportCommand::kExport: break;
  }
  // Only kExport reaches here, with the data file, format, output and any lists already checked by
  // the parser.
  return Export(arguments);
}

}  // namespace exporter
