// Messages go straight to the standard streams with stdio; the program has
// no console dialogue and sets no colours.
#include "exporter/export_driver.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/solvability.h"
#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "datafile/girder_reading.h"
#include "datafile/unsolvable_reason.h"
#include "datafile/girder_lists.h"
#include "exporter/export_arguments.h"
#include "exporter/export_csv.h"
#include "exporter/export_json.h"
#include "exporter/export_results.h"
#include "exporter/influence_export.h"
#include "outfile/failure_reason.h"
#include "outfile/replacing_file.h"
#include "text/shell_quoted.h"
#include "text/text_input.h"

namespace exporter {

namespace {

constexpr std::string_view kUsage =
    "Uso: trussexport [--csv[=bars|nodes]] [-o FILE | --output=FILE] FILEDATI\n"
    "     trussexport --influence [--load-nodes=LISTA] [--bars=LISTA]\n"
    "                 [--csv=envelope|influence] [-o FILE] FILEDATI\n";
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
    "  -o, --output=FILE      scrive in FILE (- = standard output, il default)\n"
    "  -h, --help             mostra questo aiuto\n"
    "  --version              mostra la versione\n";
// The project's version comes from the build (the one number in CMake).
constexpr std::string_view kVersionLine = "trussexport " TRUSS_VERSION "\n";

void Say(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

int Tell(int status, std::string_view message, std::string_view name = {}) {
  std::string line = "trussexport: ";
  line += message;
  line += name;
  line += "\n";
  Say(stderr, line);
  return status;
}

int RefuseToReplaceData(const std::string& output) {
  return Tell(kExportFailed, "il risultato sostituirebbe il file dati: indicare un altro nome per ",
              text::ShellQuoted(output));
}

void AppendText(TextBuilder& text, const ExportResults& results, const InfluenceExport* influence,
                ExportFormat format) {
  switch (format) {
    case ExportFormat::kJson:
      AppendJsonHead(text, results);
      AppendJsonResults(text, results, influence);
      break;
    case ExportFormat::kCsvBars: AppendBarsCsv(text, results); break;
    case ExportFormat::kCsvNodes: AppendNodesCsv(text, results); break;
    case ExportFormat::kCsvEnvelope: AppendEnvelopeCsv(text, *influence); break;
    case ExportFormat::kCsvInfluence: AppendInfluenceCsv(text, results, *influence); break;
  }
}

// The text goes out as it is made, a chunk at a time: an existing file is
// still replaced only by a complete one (the chunks go to a temporary file),
// and nothing is written before the data were read and checked and the
// girder solved.
int WriteOutput(const std::string& output, const posix::FileIdentity& dataFile, const ExportResults& results,
                const InfluenceExport* influence, ExportFormat format) {
  auto file = std::make_unique<outfile::ReplacingFile>();
  if (file->Begin(output, dataFile)) {
    TextBuilder text(*file);
    AppendText(text, results, influence, format);
    text.Flush();
    if (file->Commit()) return kExportOk;
  }
  if (file->isProtectedFile()) return RefuseToReplaceData(output);
  return Tell(kExportFailed, "impossibile scrivere il risultato " + text::ShellQuoted(output) +
                                 outfile::FailureReason(*file));
}

// The reason a refused girder cannot be computed: its cause line without
// the indent it has on the console.
std::string UnsolvableReason(const core::UnsolvableCause& cause, int32_t nodeCount) {
  const std::string line = datafile::UnsolvableCauseLine(cause, nodeCount);
  return "ERRORE - La struttura non e' calcolabile: " + line.substr(line.find_first_not_of(' '));
}

// The load nodes and listed bars of the command line among the girder's
// own; a number outside it ends the run with status 2.
int ListInfluence(const ExportArguments& arguments, int32_t nodeCount, InfluenceExport& influence) {
  std::optional<std::string> refused = datafile::ListLoadNodes(arguments.loadNodes, nodeCount, influence.loadNodes);
  if (!refused && arguments.bars) refused = datafile::ListBars(*arguments.bars, nodeCount, influence.listedBars);
  return refused ? Tell(kExportFailed, *refused) : kExportOk;
}

int Export(const ExportArguments& arguments) {
  if (arguments.output != "-" && posix::NameTheSameFile(arguments.dataFile.c_str(), arguments.output.c_str())) {
    return RefuseToReplaceData(arguments.output);
  }
  datafile::DataFileSource source;
  if (!source.Open(arguments.dataFile.c_str())) {
    return Tell(kExportFailed, "il file dati non esiste o non si puo' leggere: ",
                text::ShellQuoted(arguments.dataFile));
  }
  auto input = std::make_unique<datafile::BatchInput>();
  using datafile::GirderOutcome;
  const datafile::GirderReading reading = datafile::ReadGirder(source, arguments.dataFile, *input);
  const std::string diagnostics = datafile::DiagnosticLines(arguments.dataFile, reading);
  switch (reading.outcome) {
    case GirderOutcome::kReadFailure: return ExportRunTimeError(posix::Failure::kFileIoError);
    case GirderOutcome::kMalformed:
      datafile::WriteDiagnostics(diagnostics);
      return ExportRunTimeError(posix::Failure::kInvalidInput);
    case GirderOutcome::kTooManyNodes:
      return Tell(kExportRefused, "Il numero totale dei nodi deve essere <= 9'999.");
    case GirderOutcome::kInvalid:
      datafile::WriteDiagnostics(diagnostics);
      return Tell(kExportRefused, "ERRORE - Il file di input dei dati non e' corretto.");
    case GirderOutcome::kUnsolvable:
      datafile::WriteDiagnostics(diagnostics);
      return Tell(kExportRefused, UnsolvableReason(reading.cause, input->model.nodeCount));
    case GirderOutcome::kReady: break;
  }
  std::unique_ptr<InfluenceExport> influence;
  if (arguments.influence) {
    influence = std::make_unique<InfluenceExport>();
    const int listed = ListInfluence(arguments, input->model.nodeCount, *influence);
    if (listed != kExportOk) return listed;
  }
  ExportResults results;
  SolveForExport(*input, results);
  if (influence) ComputeInfluenceExport(input->model, *influence);
  return WriteOutput(arguments.output, source.identity(), results, influence.get(), arguments.format);
}

}  // namespace

int ExportRunTimeError(posix::Failure failure) {
  posix::WriteRunTimeErrorLine("trussexport", failure);
  return kExportRunTimeError;
}

int RunTrussExport(int argc, const char* const* argv) {
  const ExportArguments arguments = ParseExportArguments(argc, argv);
  switch (arguments.command) {
    case ExportCommand::kHelp:
      Say(stdout, kUsage);
      Say(stdout, kHelp);
      return std::fflush(stdout) == 0 ? kExportOk : kExportFailed;
    case ExportCommand::kVersion:
      Say(stdout, kVersionLine);
      return std::fflush(stdout) == 0 ? kExportOk : kExportFailed;
    case ExportCommand::kUsageError:
      Say(stderr, kUsage);
      Say(stderr, "Per l'aiuto: trussexport --help\n");
      return kExportFailed;
    case ExportCommand::kExport: break;
  }
  return Export(arguments);
}

}  // namespace exporter
