// Messages go straight to the standard streams with stdio; the program has
// no console dialogue and sets no colours.
#include "posix/answer.h"
#include "draw/draw_driver.h"

#include <cstdio>
#include <functional>
#include <span>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "datafile/girder_reading.h"
#include "draw/deflected_shape_picture.h"
#include "draw/utilisation_picture.h"
#include "draw/williot_picture.h"
#include "verification/case_files.h"
#include "verification/combined_forces.h"
#include "verification/girder_displacements.h"
#include "verification/verification_reader.h"
#include "datafile/girder_lists.h"
#include "datafile/train_on_deck.h"
#include "posix/failure.h"
#include "posix/posix_io.h"
#include "text/shell_quoted.h"
#include "text/text_input.h"
#include "draw/draw_arguments.h"
#include "draw/picture_forces.h"
#include "outfile/failure_reason.h"
#include "outfile/replacing_file.h"
#include "draw/truss_picture.h"
#include "draw/cremona_picture.h"
#include "draw/influence_line.h"
#include "draw/influence_picture.h"
#include "text/number_list.h"

using namespace text;
using namespace datafile;
using namespace outfile;

namespace draw {

namespace {

// Printed first in the help on standard output. On a usage error without a fault message it goes
// alone to standard error, with a pointer to --help.
constexpr std::string_view kUsage =
    "Uso: trussdraw FILEDATI [DISEGNO.svg]\n"
    "     trussdraw --influence=ASTA [--load-nodes=LISTA] [--treno=TRENO [--fattore=F]]\n"
    "               FILEDATI [DISEGNO.svg]\n"
    "     trussdraw --cremona FILEDATI [DISEGNO.svg]\n"
    "     trussdraw --verifica=FILEVERIFICA [DISEGNO.svg]\n"
    "     trussdraw --deformata=FILEVERIFICA [DISEGNO.svg]\n"
    "     trussdraw --williot=FILEVERIFICA [DISEGNO.svg]\n";
constexpr std::string_view kHelp =
    "Disegna in SVG la trave reticolare del file dati FILEDATI (lo stesso file\n"
    "di trussreport): le aste colorate per segno dello sforzo (trazione blu,\n"
    "compressione rossa, nullo grigio), i nodi, i vincoli, i carichi e le\n"
    "reazioni con i loro valori. Senza DISEGNO.svg il disegno prende il nome\n"
    "del file dati con l'estensione .svg; con DISEGNO.svg uguale a - il disegno\n"
    "va sullo standard output.\n"
    "  --cremona            disegna accanto alla trave il diagramma cremoniano\n"
    "                       delle forze, con la notazione di Bow\n"
    "  --influence=ASTA     disegna invece la linea di influenza dell'asta ASTA:\n"
    "                       lo sforzo nell'asta con un carico unitario Py = -1\n"
    "                       posto a turno in ogni nodo caricato\n"
    "  --load-nodes=LISTA   i nodi caricati: numeri e intervalli (1,3,5-9),\n"
    "                       odd, even o all (il default)\n"
    "  --treno=TRENO        con --influence: un treno di carichi (80,80@2.0:\n"
    "                       carichi e, dopo @, i passi) disegnato nelle posizioni\n"
    "                       di massima trazione e compressione dell'asta\n"
    "  --fattore=F          fattore dinamico dei carichi del treno (1 il default)\n"
    "  --verifica=FILE      disegna la trave del file di verifica FILE (vedi\n"
    "                       trussverify) con ogni asta colorata secondo il suo\n"
    "                       coefficiente di utilizzo, in rosso quelle non\n"
    "                       verificate, e il nome del profilo\n"
    "  --deformata=FILE     disegna la deformata della trave del file di verifica\n"
    "                       FILE: gli spostamenti dei nodi ingranditi (il fattore\n"
    "                       e' scritto) sopra la trave in grigio\n"
    "  --williot=FILE       disegna il diagramma di Williot-Mohr degli spostamenti\n"
    "                       dei nodi della trave del file di verifica FILE\n"
    "  -h, --help   mostra questo aiuto\n"
    "  --version    mostra la versione\n";
// The project's version comes from the build (the one number in CMake).
constexpr std::string_view kVersionLine = "trussdraw " TRUSS_VERSION "\n";

// Writes the bytes as they are, so a '%' in a message is not taken as a format; the count written
// is not checked.
void Say(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Builds one line, "trussdraw: " + message + name, such as a quoted file name after a message
// ending in ": ". It returns status so callers can return it directly.
int Tell(int status, std::string_view message, std::string_view name = {}) {
  std::string line = "trussdraw: ";
  line += message;
  line += name;
  line += "\n";
  Say(stderr, line);
  return status;
}

// Every failure message through here ends the run with kDrawFailed.
int Fail(std::string_view message, std::string_view name = {}) { return Tell(kDrawFailed, message, name); }

// Refuses a picture whose name is one of the input files, naming it shell-quoted.
int RefuseToReplaceData(const std::string& picture) {
  return Fail("il disegno sostituirebbe il file dati: indicare un altro nome per ",
              text::ShellQuoted(picture));
}

// The data file is compared with the picture's final target once more just
// before it is replaced, so a link put there while the data were read
// cannot make the picture overwrite them.
int WritePicture(const std::string& target, std::span<const posix::FileIdentity> inputs,
                 const std::function<void(TextSink&)>& writePicture) {
  // The picture is written only if Begin succeeds and counts only if Commit then succeeds.
  // Otherwise the causes are tried in order: the target is a protected input; the reader went
  // away, which gives the status with no message; or any other failure, reported with its reason.
  auto file = std::make_unique<ReplacingFile>();
  if (file->Begin(target, inputs)) {
    writePicture(*file);
    if (file->Commit()) return kDrawOk;
  }
  if (file->isProtectedFile()) return RefuseToReplaceData(target);
  if (outfile::ReaderWentAway(*file)) return kDrawFailed;
  std::string message = "impossibile scrivere il disegno ";
  message += text::ShellQuoted(target);
  message += outfile::FailureReason(*file);
  return Fail(message);
}

// How the heading names the loaded nodes.
std::string LoadedNodesText(const DrawArguments& arguments) {
  // Listed nodes fall through to the text as typed, such as "nei nodi 1,3,5-9"; all, odd and even
  // have fixed wording.
  switch (arguments.loadNodes.kind) {
    case NumberList::Kind::kAll: return "in tutti i nodi";
    case NumberList::Kind::kOdd: return "nei nodi dispari";
    case NumberList::Kind::kEven: return "nei nodi pari";
    case NumberList::Kind::kListed: break;
  }
  return "nei nodi " + arguments.loadNodesText;
}

// The bar and the load nodes of the command line among the girder's own; a
// number outside it ends the run with status 2.
int ListInfluence(const DrawArguments& arguments, int32_t nodeCount, InfluenceLine& line) {
  // Parsing already made the bar at least 1; here it must also be at most the girder's bar count.
  if (arguments.influenceBar > core::BarCountOf(nodeCount)) {
    return Fail(BarOutsideGirder(arguments.influenceBar, nodeCount));
  }
  // ListLoadNodes fills line.loadNodes and returns a message only when it refuses the list.
  if (const std::optional<std::string> refused = ListLoadNodes(arguments.loadNodes, nodeCount, line.loadNodes)) {
    return Fail(*refused);
  }
  line.bar = arguments.influenceBar;
  line.loadedNodesText = LoadedNodesText(arguments);
  return kDrawOk;
}

// The train of the command line on the deck of the load nodes; two load
// nodes at one x end the run with status 2.
int ListTrain(const DrawArguments& arguments, const core::TrussModel<long double>& girder, InfluenceLine& line) {
  // Without --treno, line.train stays empty and nothing is checked.
  if (!arguments.train.Given()) return kDrawOk;
  TrainOnLine& train = line.train.emplace();
  const std::optional<std::string> refused = datafile::PutTrainOnDeck(
      girder, *arguments.train.train, arguments.train.factor, arguments.loadNodes, "--load-nodes", train.train,
      train.deck);
  if (refused) return Fail(*refused);
  train.text = arguments.train.Described();
  return kDrawOk;
}

// A data file that could not be read or was refused: the diagnostics and
// the status; kDrawOk for a girder read whole (computable or not).
int RefuseUnread(const GirderReading& reading, const std::string& dataFile) {
  // A read failure and a malformed file end as run-time errors, too many nodes or an invalid
  // girder as a refusal. Each of these prints diagnostics except the read failure. An unsolvable
  // girder passes, since Draw still draws it after its diagnostics.
  switch (reading.outcome) {
    case GirderOutcome::kReadFailure: return DrawRunTimeError(posix::Failure::kFileIoError);
    case GirderOutcome::kMalformed:
      WriteDiagnostics(DiagnosticLines(dataFile, reading));
      return DrawRunTimeError(posix::Failure::kInvalidInput);
    case GirderOutcome::kTooManyNodes:
    case GirderOutcome::kInvalid:
      WriteDiagnostics(DiagnosticLines(dataFile, reading));
      return Tell(kDrawRefused, RefusalVerdict(reading, 0));
    case GirderOutcome::kUnsolvable:
    case GirderOutcome::kReady: break;
  }
  return kDrawOk;
}

// The same, and a girder that cannot be computed refused too (a picture of
// a verification needs its forces).
int RefuseUncomputable(const GirderReading& reading, const std::string& dataFile, int32_t nodeCount) {
  if (const int status = RefuseUnread(reading, dataFile); status != kDrawOk) return status;
  // Only the unsolvable case is left to refuse here, with the girder's node count in the verdict.
  if (reading.outcome != GirderOutcome::kUnsolvable) return kDrawOk;
  WriteDiagnostics(DiagnosticLines(dataFile, reading));
  return Tell(kDrawRefused, RefusalVerdict(reading, nodeCount));
}

// Prints the diagnostic against the named file, then the refusal line with kDrawRefused.
int RefuseVerificationFile(const std::string& name, const text::Diagnostic& diagnostic) {
  WriteDiagnostics(text::DiagnosticLine(name, diagnostic));
  return Tell(kDrawRefused, "ERRORE - Il file di verifica non e' corretto.");
}

// Everything a verification picture reads and computes.
struct VerificationRun {
  // The inputs sit behind unique_ptr and the run itself is heap-allocated by DrawVerification.
  // combined is set only with load cases, and whether it is null later chooses which forces
  // CheckDisplacements uses.
  verification::VerificationReading reading;
  std::unique_ptr<BatchInput> input = std::make_unique<BatchInput>();
  posix::FileIdentity dataIdentity;
  PictureForces forces;
  std::unique_ptr<BatchInput> caseInput = std::make_unique<BatchInput>();
  verification::CaseFilesReading cases;
  std::unique_ptr<verification::CombinedForces> combined;
  verification::GirderVerification result;
  verification::DisplacementCheck displacements;
};

// The load cases' files of the verification file, read and checked.
int ReadCases(const DrawArguments& arguments, VerificationRun& run) {
  verification::ReadCaseFiles(run.reading.plan, *run.input, *run.caseInput, run.cases);
  // The outcome picks the message: a refused case list is reported against the verification file,
  // and a case file that is not a computable girder is judged like a data file. A case file of
  // another girder is reported under its own name.
  switch (run.cases.outcome) {
    case verification::CaseFilesOutcome::kRead: return kDrawOk;
    case verification::CaseFilesOutcome::kRefused: return RefuseVerificationFile(arguments.verificationFile, run.cases.diagnostic);
    case verification::CaseFilesOutcome::kNotAGirder:
      return RefuseUncomputable(run.cases.girder, run.cases.file, run.caseInput->model.nodeCount);
    case verification::CaseFilesOutcome::kOtherGirder:
      WriteDiagnostics(text::DiagnosticLine(run.cases.file, run.cases.diagnostic));
      return Tell(kDrawRefused, std::string(verification::kOtherGirderVerdict) + text::ShellQuoted(run.cases.file));
  }
  return kDrawOk;
}

// The girder of the verification file, read, solved and verified.
int ReadAndVerify(const DrawArguments& arguments, VerificationRun& run) {
  const verification::VerificationPlan& plan = run.reading.plan;
  DataFileSource source;
  // A data file that cannot be opened is reported as a fault of the verification file, at the
  // place where it is named.
  if (!source.Open(plan.dataPath.c_str())) {
    return RefuseVerificationFile(arguments.verificationFile,
                                  {plan.dataPlace, "'" + plan.dataFile + "': il file dati non esiste o non si puo' leggere"});
  }
  const GirderReading reading = ReadGirder(source, plan.dataPath, *run.input);
  // Kept so WritePicture can refuse to replace this data file.
  run.dataIdentity = source.identity();
  if (const int status = RefuseUncomputable(reading, plan.dataPath, run.input->model.nodeCount); status != kDrawOk) {
    return status;
  }
  // Solved with ReportOption::kAll whatever the data file's option says, since the verification
  // needs the forces.
  SolveForPicture(*run.input, ReportOption::kAll, run.forces);
  std::optional<text::Diagnostic> fault;
  // Without load cases the girder is verified under the data file's own solution. With them, the
  // case files are read, combined and the girder is verified on their combination.
  if (plan.cases.empty()) {
    fault = verification::VerifyGirder(plan, run.input->model, *run.forces.solution, run.result);
  } else {
    if (const int status = ReadCases(arguments, run); status != kDrawOk) return status;
    run.combined = std::make_unique<verification::CombinedForces>();
    verification::CombineCases(plan, run.input->model, run.cases.loads, *run.combined, core::Workers(),
                               run.cases.mobiles);
    fault = verification::VerifyGirder(plan, run.input->model, *run.combined, run.result);
  }
  if (fault) return RefuseVerificationFile(arguments.verificationFile, *fault);
  // Exactly one force source is passed: the data file's solution without cases, the combination
  // with them.
  verification::CheckDisplacements(plan, run.input->model, run.result,
                                   run.combined ? nullptr : run.forces.solution.get(), run.combined.get(),
                                   run.displacements);
  return kDrawOk;
}

int DrawVerification(const DrawArguments& arguments, BeforePictureWritten beforePictureWritten) {
  // Checked before anything is read; the data file can be checked only after the verification file
  // names it.
  if (posix::NameTheSameFile(arguments.verificationFile.c_str(), arguments.picture.c_str())) {
    return RefuseToReplaceData(arguments.picture);
  }
  auto run = std::make_unique<VerificationRun>();
  run->reading = verification::ReadVerificationFile(arguments.verificationFile);
  switch (run->reading.outcome) {
    case verification::ReadingOutcome::kNotOpened:
      return Fail("il file di verifica non esiste o non si puo' leggere: ", text::ShellQuoted(arguments.verificationFile));
    case verification::ReadingOutcome::kReadFailure: return DrawRunTimeError(posix::Failure::kFileIoError);
    case verification::ReadingOutcome::kRefused:
      return RefuseVerificationFile(arguments.verificationFile, run->reading.diagnostic);
    case verification::ReadingOutcome::kRead: break;
  }
  // The data file named inside the verification file must not be the picture either.
  if (posix::NameTheSameFile(run->reading.plan.dataPath.c_str(), arguments.picture.c_str())) {
    return RefuseToReplaceData(arguments.picture);
  }
  if (const int status = ReadAndVerify(arguments, *run); status != kDrawOk) return status;
  // Called after every input is read and verified, and before the picture is begun.
  if (beforePictureWritten != nullptr) beforePictureWritten();
  // Every input file's identity, that is, the verification file, the data file and each case file,
  // none of which the picture may replace.
  std::vector<posix::FileIdentity> inputs = {run->reading.identity, run->dataIdentity};
  inputs.insert(inputs.end(), run->cases.identities.begin(), run->cases.identities.end());
  // The lambda captures by reference; run stays alive until WritePicture returns.
  return WritePicture(arguments.picture, inputs, [&](TextSink& sink) {
    switch (arguments.verificationPicture) {
      case VerificationPicture::kUtilisation:
        WriteUtilisationPicture(sink, *run->input, run->forces, run->reading.plan, run->result);
        break;
      case VerificationPicture::kDeflectedShape:
        WriteDeflectedShapePicture(sink, *run->input, run->forces, run->reading.plan, run->displacements);
        break;
      case VerificationPicture::kWilliot: WriteWilliotPicture(sink, *run->input, run->forces, run->displacements); break;
    }
  });
}

int Draw(const DrawArguments& arguments, BeforePictureWritten beforePictureWritten) {
  // A verification file takes its own path; the data-file checks below do not apply to it.
  if (!arguments.verificationFile.empty()) return DrawVerification(arguments, beforePictureWritten);
  if (posix::NameTheSameFile(arguments.dataFile.c_str(), arguments.picture.c_str())) {
    return RefuseToReplaceData(arguments.picture);
  }
  DataFileSource source;
  if (!source.Open(arguments.dataFile.c_str())) {
    return Fail("il file dati non esiste o non si puo' leggere: ",
                text::ShellQuoted(arguments.dataFile));
  }
  auto input = std::make_unique<BatchInput>();
  const GirderReading reading = ReadGirder(source, arguments.dataFile, *input);
  if (const int status = RefuseUnread(reading, arguments.dataFile); status != kDrawOk) return status;
  auto influence = std::make_unique<InfluenceLine>();
  // The bar and the load nodes are checked before solving, so a bad number fails without computing
  // forces; the train is placed only if those pass.
  if (arguments.influenceBar != 0) {
    int listed = ListInfluence(arguments, input->model.nodeCount, *influence);
    if (listed == kDrawOk) listed = ListTrain(arguments, input->model, *influence);
    if (listed != kDrawOk) return listed;
  }
  // The influence lines do not use the data file's loads, so its option
  // does not keep them from being computed.
  const ReportOption option =
      arguments.influenceBar != 0 ? ReportOption::kAll : DecodeReportOption(input->OptionText()).option;
  auto forces = std::make_unique<PictureForces>();
  SolveForPicture(*input, option, *forces);
  // An unsolvable girder still gets a picture, after its diagnostics are printed.
  if (forces->state == ForceState::kUnsolvable) WriteDiagnostics(DiagnosticLines(arguments.dataFile, reading));
  // The influence line is computed only for a solved girder.
  if (arguments.influenceBar != 0 && forces->state == ForceState::kSolved) {
    ComputeInfluenceLine(input->model, *influence);
  }
  if (beforePictureWritten != nullptr) beforePictureWritten();
  // Only the data file is protected from being replaced here.
  const posix::FileIdentity inputs[] = {source.identity()};
  return WritePicture(arguments.picture, inputs, [&](TextSink& sink) {
    if (arguments.influenceBar != 0) {
      WriteInfluencePicture(sink, *input, *forces, *influence);
    } else if (arguments.cremona) {
      WriteCremonaPicture(sink, *input, *forces);
    } else {
      WriteTrussPicture(sink, *input, *forces);
    }
  });
}

}  // namespace

// Prints the run-time error line for the failure and gives the run-time error status.
int DrawRunTimeError(posix::Failure failure) {
  posix::WriteRunTimeErrorLine("trussdraw", failure);
  return kDrawRunTimeError;
}

// Parses the words, then answers help or version, reports a usage error, or draws;
// beforePictureWritten is passed on unchanged.
int RunTrussDraw(int argc, const char* const* argv, BeforePictureWritten beforePictureWritten) {
  const DrawArguments arguments = ParseDrawArguments(argc, argv);
  switch (arguments.command) {
    case DrawCommand::kHelp:
      // The usage then the help, on standard output; a failed write ends with kDrawFailed.
      return posix::WriteAnswer("trussdraw", std::string(kUsage) + std::string(kHelp)) ? kDrawOk : kDrawFailed;
    case DrawCommand::kVersion:
      return posix::WriteAnswer("trussdraw", kVersionLine) ? kDrawOk : kDrawFailed;
    case DrawCommand::kUsageError:
      // A fault message replaces the usage; otherwise the usage and a pointer to --help go to
      // standard error.
      if (!arguments.fault.empty()) return Tell(kDrawFailed, arguments.fault);
      Say(stderr, kUsage);
      Say(stderr, "Per l'aiuto: trussdraw --help\n");
      return kDrawFailed;
    case DrawCommand::kDraw: break;
  }
  return Draw(arguments, beforePictureWritten);
}

}  // namespace draw
