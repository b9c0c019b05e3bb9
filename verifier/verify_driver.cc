// Messages go straight to the standard streams with stdio; the program has
// no console dialogue and sets no colours.
#include "posix/answer.h"
#include "verifier/verify_driver.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/model_pages.h"
#include "core/solver.h"
#include "datafile/data_file.h"
#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "datafile/girder_reading.h"
#include "formats/text_builder.h"
#include "outfile/failure_reason.h"
#include "outfile/replacing_file.h"
#include "text/shell_quoted.h"
#include "verification/case_files.h"
#include "verification/girder_verification.h"
#include "verification/verification_reader.h"
#include "verifier/verification_json.h"
#include "verifier/verification_report.h"
#include "verifier/verify_arguments.h"
#include "verifier/verify_messages.h"

namespace verifier {

namespace {

// Written to standard error on a usage error, and placed before kHelp for "--help".
constexpr std::string_view kUsage = "Uso: trussverify [--json] [-o FILE | --output=FILE] FILEVERIFICA\n";
constexpr std::string_view kHelp =
    "Verifica ogni asta della trave reticolare descritta da FILEVERIFICA: il\n"
    "file dati della trave (lo stesso di trussreport), le unita' dei suoi\n"
    "numeri, la norma (NTC 2018 o EN 1993-1-1), l'acciaio e un profilo per\n"
    "ogni asta. Per ogni asta: trazione, compressione, instabilita' nel piano\n"
    "e fuori piano, snellezza; scrive la relazione di verifica (80 colonne).\n"
    "Esce con 0 se tutte le verifiche sono soddisfatte, 3 se qualcuna no.\n"
    "  --json                 scrive i risultati in JSON per gli script\n"
    "  -o, --output=FILE      scrive in FILE (- = standard output, il default)\n"
    "  -h, --help             mostra questo aiuto\n"
    "  --version              mostra la versione\n";
// TRUSS_VERSION is a string literal joined to the rest at compile time.
constexpr std::string_view kVersionLine = "trussverify " TRUSS_VERSION "\n";

// Writes the bytes exactly as given, adding no newline and no formatting.
void Say(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Used twice in Verify, before any file is read, and in WriteOutput when the replacing file
// reports that its target is a protected input.
int RefuseToReplaceInput(const std::string& output) {
  return Tell(kVerifyFailed, "il risultato sostituirebbe un file letto: indicare un altro nome per ",
              text::ShellQuoted(output));
}

// Everything one run reads and computes.
struct Run {
  // Each stage of Verify fills its own fields in order: reading, input and dataIdentity, then
  // cases, then solution or combined, then result and displacements.
  verification::VerificationReading reading;
  std::unique_ptr<datafile::BatchInput> input = std::make_unique<datafile::BatchInput>();
  posix::FileIdentity dataIdentity;
  verification::CaseFilesReading cases;
  // Only one of solution and combined is ever allocated, so DesignResults and CheckDisplacements
  // receive one null pointer.
  std::unique_ptr<core::TrussSolution<long double>> solution;  // without load cases
  std::unique_ptr<verification::CombinedForces> combined;      // with them
  verification::GirderVerification result;
  verification::DisplacementCheck displacements;
};

// The exit status of a data file's reading, its diagnostics and verdict
// written when it was refused.
int GirderStatus(const datafile::GirderReading& girder, const std::string& path, int32_t nodeCount) {
  // The diagnostics are built for every outcome but written only for the malformed and refused
  // ones; a read failure reports just the I/O error.
  const std::string diagnostics = datafile::DiagnosticLines(path, girder);
  using datafile::GirderOutcome;
  switch (girder.outcome) {
    case GirderOutcome::kReadFailure: return VerifyRunTimeError(posix::Failure::kFileIoError);
    case GirderOutcome::kMalformed:
      datafile::WriteDiagnostics(diagnostics);
      return VerifyRunTimeError(posix::Failure::kInvalidInput);
    case GirderOutcome::kTooManyNodes:
    case GirderOutcome::kInvalid:
    case GirderOutcome::kUnsolvable:
      datafile::WriteDiagnostics(diagnostics);
      // The node count read so far goes into the verdict, so a girder with too many nodes can be
      // reported by its size.
      return Tell(kVerifyRefused, datafile::RefusalVerdict(girder, nodeCount));
    case GirderOutcome::kReady: break;
  }
  return kVerifyOk;
}

// The girder of the verification file's data file, read and checked.
int ReadGirder(const VerifyArguments& arguments, Run& run) {
  const verification::VerificationPlan& plan = run.reading.plan;
  datafile::DataFileSource source;
  // A data file that cannot be opened is a fault of the verification file and is reported at
  // plan.dataPlace, the spot that names the data file.
  if (!source.Open(plan.dataPath.c_str())) {
    return RefuseVerificationFile(arguments.verificationFile,
                                  {plan.dataPlace, std::string("'") + plan.dataFile + "': il file dati non esiste o non si puo' leggere"});
  }
  const datafile::GirderReading girder = datafile::ReadGirder(source, plan.dataPath, *run.input);
  // The data file's identity later joins the inputs that WriteOutput passes to the replacing file.
  run.dataIdentity = source.identity();
  return GirderStatus(girder, plan.dataPath, run.input->model.nodeCount);
}

// The load cases' files, read and checked against the girder.
int ReadCases(const VerifyArguments& arguments, Run& run) {
  // Without load cases, the data file's own loads are solved in SolveAndVerify and nothing more is
  // read here.
  if (run.reading.plan.cases.empty()) return kVerifyOk;
  // Scratch input for the case files; its node count feeds the diagnostic when a case file is not
  // a valid girder, and it is freed on return.
  auto work = std::make_unique<datafile::BatchInput>();
  verification::CaseFilesReading& cases = run.cases;
  verification::ReadCaseFiles(run.reading.plan, *run.input, *work, cases);
  switch (cases.outcome) {
    case verification::CaseFilesOutcome::kRead: return kVerifyOk;
    case verification::CaseFilesOutcome::kRefused: return RefuseVerificationFile(arguments.verificationFile, cases.diagnostic);
    case verification::CaseFilesOutcome::kNotAGirder: return GirderStatus(cases.girder, cases.file, work->model.nodeCount);
    // A case file describing a different girder: its diagnostic is written, then the refusal
    // verdict names that file.
    case verification::CaseFilesOutcome::kOtherGirder:
      datafile::WriteDiagnostics(text::DiagnosticLine(cases.file, cases.diagnostic));
      return Tell(kVerifyRefused, verification::kOtherGirderVerdict, text::ShellQuoted(cases.file));
  }
  return kVerifyOk;
}

// The design forces: the data file's loads solved, or the load cases
// solved and combined; then every bar verified.
std::optional<text::Diagnostic> SolveAndVerify(const VerifyArguments& arguments, Run& run) {
  const verification::VerificationPlan& plan = run.reading.plan;
  const core::TrussModel<long double>& girder = run.input->model;
  // Single solve: the solution's pages are mapped for the girder's node count before SolveTruss
  // fills them.
  if (plan.cases.empty()) {
    run.solution = std::make_unique<core::TrussSolution<long double>>(girder.nodeCount);
    core::MapSolutionPages(*run.solution, girder.nodeCount);
    core::SolveTruss(girder, *run.solution);
    // A returned diagnostic means the plan could not be applied to the girder, and Verify turns it
    // into a refusal of the verification file.
    return verification::VerifyGirder(plan, girder, *run.solution, run.result);
  }
  run.combined = std::make_unique<verification::CombinedForces>();
  verification::CombineCases(plan, girder, run.cases.loads, *run.combined, core::Workers(),
                             run.cases.mobiles);
  // Service-state combinations are computed only when JSON output is requested.
  if (arguments.json) verification::CombineServiceStates(*run.combined);
  return verification::VerifyGirder(plan, girder, *run.combined, run.result);
}

void AppendText(formats::TextBuilder& text, const VerifyArguments& arguments, const Run& run) {
  // The solution and combined pointers are passed as they are, one of them null.
  const DesignResults results{run.input->model, run.reading.plan, run.result, run.solution.get(), run.combined.get(), run.displacements};
  const std::string title(run.input->ProjectName());
  if (arguments.json) {
    AppendVerificationJson(text, title, results);
  } else {
    AppendVerificationReport(text, {title, arguments.verificationFile}, results);
  }
}

int WriteOutput(const VerifyArguments& arguments, const Run& run) {
  // The inputs are the verification file, the data file and every case file read, so none of them
  // can be overwritten by the result.
  std::vector<posix::FileIdentity> inputs = {run.reading.identity, run.dataIdentity};
  inputs.insert(inputs.end(), run.cases.identities.begin(), run.cases.identities.end());
  auto file = std::make_unique<outfile::ReplacingFile>();
  if (file->Begin(arguments.output, inputs)) {
    formats::TextBuilder text(*file);
    AppendText(text, arguments, run);
    // The builder is flushed before Commit, so every byte is in the file before it is committed.
    text.Flush();
    // Status 0 only when every bar and the displacement check pass; a failed check still writes
    // the report but returns kVerifyChecksFail.
    if (file->Commit()) return run.result.allVerified && run.displacements.verified ? kVerifyOk : kVerifyChecksFail;
  }
  if (file->isProtectedFile()) return RefuseToReplaceInput(arguments.output);
  // When the reader of the output has gone away, the run fails without a message.
  if (outfile::ReaderWentAway(*file)) return kVerifyFailed;
  return Tell(kVerifyFailed, std::string("impossibile scrivere il risultato ") + text::ShellQuoted(arguments.output) +
                                 outfile::FailureReason(*file));
}

int Verify(const VerifyArguments& arguments) {
  // Standard output ("-") can never be an input, so only a named output is compared, here against
  // the verification file before it is read.
  if (arguments.output != "-" &&
      posix::NameTheSameFile(arguments.verificationFile.c_str(), arguments.output.c_str())) {
    return RefuseToReplaceInput(arguments.output);
  }
  auto run = std::make_unique<Run>();
  run->reading = verification::ReadVerificationFile(arguments.verificationFile);
  switch (run->reading.outcome) {
    case verification::ReadingOutcome::kNotOpened:
      return Tell(kVerifyFailed, "il file di verifica non esiste o non si puo' leggere: ",
                  text::ShellQuoted(arguments.verificationFile));
    case verification::ReadingOutcome::kReadFailure: return VerifyRunTimeError(posix::Failure::kFileIoError);
    case verification::ReadingOutcome::kRefused:
      return RefuseVerificationFile(arguments.verificationFile, run->reading.diagnostic);
    case verification::ReadingOutcome::kRead: break;
  }
  // The data file's path is known only after the verification file has been read, hence this
  // second check; the case files are guarded through the inputs in WriteOutput.
  if (arguments.output != "-" &&
      posix::NameTheSameFile(run->reading.plan.dataPath.c_str(), arguments.output.c_str())) {
    return RefuseToReplaceInput(arguments.output);
  }
  // The order matters: cases are checked against the girder read first, and the solving needs
  // both.
  if (const int status = ReadGirder(arguments, *run); status != kVerifyOk) return status;
  if (const int status = ReadCases(arguments, *run); status != kVerifyOk) return status;
  if (const auto fault = SolveAndVerify(arguments, *run)) return RefuseVerificationFile(arguments.verificationFile, *fault);
  // Displacements are checked only after every bar has been verified without a fault.
  verification::CheckDisplacements(run->reading.plan, run->input->model, run->result, run->solution.get(),
                                   run->combined.get(), run->displacements);
  return WriteOutput(arguments, *run);
}

}  // namespace

int RunTrussVerify(int argc, const char* const* argv) {
  const VerifyArguments arguments = ParseVerifyArguments(argc, argv);
  switch (arguments.command) {
    case VerifyCommand::kHelp:
      // Help and version are written through WriteAnswer; if that write fails, the status is
      // kVerifyFailed.
      return posix::WriteAnswer("trussverify", std::string(kUsage) + std::string(kHelp)) ? kVerifyOk : kVerifyFailed;
    case VerifyCommand::kVersion:
      return posix::WriteAnswer("trussverify", kVersionLine) ? kVerifyOk : kVerifyFailed;
    case VerifyCommand::kUsageError:
      // A usage error prints the usage and a pointer to the help on standard error, never on the
      // output.
      Say(stderr, kUsage);
      Say(stderr, "Per l'aiuto: trussverify --help\n");
      return kVerifyFailed;
    case VerifyCommand::kVerify: break;
  }
  return Verify(arguments);
}

}  // namespace verifier
