/*
 * Reads the girder's data file and then every case file named by the plan's caso lines, and turns
 * each fault into a message on standard error and the exit status to return. ReadGirderFile opens
 * the file, reads it into a BatchInput, records the file's identity, and maps the reading's
 * outcome to a status. ReadCaseFiles reuses one BatchInput for every case file. It refuses a case
 * file that does not open, one whose identity matches an earlier case file, or one whose girder
 * differs from the data file's. For each file it accepts, it keeps the identity and the loads at
 * the same index, in caso-line order.
 */
#include "verifier/girder_files.h"

#include <memory>

#include "datafile/data_file_source.h"
#include "datafile/diagnostics.h"
#include "datafile/girder_reading.h"
#include "datafile/same_girder.h"
#include "datafile/unsolvable_reason.h"
#include "text/shell_quoted.h"
#include "verifier/verify_driver.h"
#include "verifier/verify_messages.h"

namespace verifier {

int ReadGirderFile(const std::string& path, datafile::BatchInput& input, posix::FileIdentity& identity, bool& opened) {
  datafile::DataFileSource source;
  opened = source.Open(path.c_str());
  // A file that does not open writes nothing here; the caller tells this from other failures
  // through `opened`.
  if (!opened) return kVerifyFailed;
  const datafile::GirderReading girder = datafile::ReadGirder(source, path, input);
  // The identity is taken whatever the outcome, so it is set even when the girder is then refused.
  identity = source.identity();
  // Built once, but written only for the malformed, invalid and unsolvable outcomes; a read
  // failure writes none.
  const std::string diagnostics = datafile::DiagnosticLines(path, girder);
  using datafile::GirderOutcome;
  switch (girder.outcome) {
    case GirderOutcome::kReadFailure: return VerifyRunTimeError(posix::Failure::kFileIoError);
    case GirderOutcome::kMalformed:
      datafile::WriteDiagnostics(diagnostics);
      return VerifyRunTimeError(posix::Failure::kInvalidInput);
    case GirderOutcome::kTooManyNodes: return Tell(kVerifyRefused, "Il numero totale dei nodi deve essere <= 9'999.");
    case GirderOutcome::kInvalid:
      datafile::WriteDiagnostics(diagnostics);
      return Tell(kVerifyRefused, "ERRORE - Il file di input dei dati non e' corretto.");
    case GirderOutcome::kUnsolvable: {
      datafile::WriteDiagnostics(diagnostics);
      // The cause line is cut at its first non-blank character, so its leading spaces do not
      // follow the colon of the verdict.
      const std::string line = datafile::UnsolvableCauseLine(girder.cause, input.model.nodeCount);
      return Tell(kVerifyRefused,
                  std::string("ERRORE - La struttura non e' calcolabile: ") + line.substr(line.find_first_not_of(' ')));
    }
    case GirderOutcome::kReady: break;
  }
  return kVerifyOk;
}

namespace {

// The earlier case file that is the same file as `identity`, if one is.
const verification::CaseFile* SameFileBefore(const verification::VerificationPlan& plan, const CaseLoads& loads,
                                             const posix::FileIdentity& identity) {
  // `c` counts the case files in the same order ReadCaseFiles reads them and stops at the number
  // of identities already kept. For the third file, two identities are kept, so only files 0 and 1
  // are compared.
  std::size_t c = 0;
  for (const verification::LoadCaseLine& line : plan.cases) {
    for (const verification::CaseFile& file : line.files) {
      if (c == loads.identities.size()) return nullptr;
      if (loads.identities[c++] == identity) return &file;
    }
  }
  return nullptr;
}

// The loads of nodes 0..N of `input`, copied into tables of their own.
void KeepLoads(const datafile::BatchInput& input, CaseLoads& out) {
  // Each case gets tables of its own, so `input` can be cleared and refilled for the next file.
  const core::LoadSet<long double> loads = core::LoadsOf(input.model);
  out.px.emplace_back(loads.px.begin(), loads.px.end());
  out.py.emplace_back(loads.py.begin(), loads.py.end());
}

}  // namespace

int ReadCaseFiles(const std::string& verificationFile, const verification::VerificationPlan& plan,
                  const datafile::BatchInput& girder, CaseLoads& out) {
  // One input is reused for every file; Clear at each turn keeps one case's nodes and loads out of
  // the next.
  auto input = std::make_unique<datafile::BatchInput>();
  for (const verification::LoadCaseLine& line : plan.cases) {
    for (const verification::CaseFile& file : line.files) {
      input->Clear();
      posix::FileIdentity identity;
      bool opened = false;
      const int status = ReadGirderFile(file.path, *input, identity, opened);
      // This is checked before the status, because a file that does not open returns kVerifyFailed
      // with nothing written. It is reported as a fault of the verification file, at the file
      // name's place on its caso line.
      if (!opened) {
        return RefuseVerificationFile(verificationFile, {file.place, "'" + file.name + "': il file del caso non esiste o non si puo' leggere"});
      }
      if (status != kVerifyOk) return status;
      // Only identities of accepted files are kept, so a refused file is never matched later.
      if (const verification::CaseFile* before = SameFileBefore(plan, out, identity)) {
        return RefuseVerificationFile(verificationFile, {file.place, "'" + file.name + "' e' lo stesso file di '" +
                                                                         before->name + "' (riga " +
                                                                         std::to_string(before->place.line) + ")"});
      }
      if (const auto difference = datafile::GirderDifference(girder, plan.dataFile, *input, file.path)) {
        datafile::WriteDiagnostics(text::DiagnosticLine(file.path, *difference));
        return Tell(kVerifyRefused, "ERRORE - Il caso di carico non e' la trave del file dati: ",
                    text::ShellQuoted(file.name));
      }
      // Pushed together with KeepLoads, so index c names the same case file in identities, px and
      // py.
      out.identities.push_back(identity);
      KeepLoads(*input, out);
    }
  }
  // The sets are built only after the loop, once px and py have stopped growing, pairing px[c]
  // with py[c].
  for (std::size_t c = 0; c < out.px.size(); ++c) out.sets.push_back({out.px[c], out.py[c]});
  return kVerifyOk;
}

}  // namespace verifier
