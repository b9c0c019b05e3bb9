/*
 * Reads the load cases of a verification plan, in the order of its caso lines, into per-case node
 * load vectors. A line with a train gets a MobileCase and two all-zero cases. A line with files
 * reads each file through ReadCaseFile, which opens the file, reads it as a girder into the shared
 * work table `input`, refuses a file already read, compares it with the verification girder and
 * then keeps its loads. The first failure sets the outcome and stops the reading; out.loads is
 * built only when every case has been read.
 */
#include "verification/case_files.h"

#include "datafile/data_file_source.h"
#include "datafile/same_girder.h"

namespace verification {

namespace {

// The earlier case file that is the same file as `identity`, if one is.
const CaseFile* SameFileBefore(const VerificationPlan& plan, const CaseFilesReading& read,
                               const posix::FileIdentity& identity) {
  std::size_t c = 0;
  for (const LoadCaseLine& line : plan.cases) {
    // Train lines push no identity. Skipping them keeps the c-th identity paired with the c-th
    // case file.
    if (line.train) continue;  // no file
    for (const CaseFile& file : line.files) {
      // Identities run out at the file now being read, whose own identity is not yet pushed.
      if (c == read.identities.size()) return nullptr;
      if (read.identities[c++] == identity) return &file;
    }
  }
  return nullptr;
}

// One case file into `input`; false when it is refused (`out` says why).
bool ReadCaseFile(const VerificationPlan& plan, const CaseFile& file, const datafile::BatchInput& girder,
                  datafile::BatchInput& input, CaseFilesReading& out) {
  out.file = file.path;
  datafile::DataFileSource source;
  if (!source.Open(file.path.c_str())) {
    out.outcome = CaseFilesOutcome::kRefused;
    out.diagnostic = {file.place, "'" + file.name + "': il file del caso non esiste o non si puo' leggere"};
    return false;
  }
  // Clearing first means nothing from the previous case file survives in the work table.
  input.Clear();
  out.girder = datafile::ReadGirder(source, file.path, input);
  if (out.girder.outcome != datafile::GirderOutcome::kReady) {
    out.outcome = CaseFilesOutcome::kNotAGirder;
    return false;
  }
  if (const CaseFile* before = SameFileBefore(plan, out, source.identity())) {
    out.outcome = CaseFilesOutcome::kRefused;
    out.diagnostic = {file.place, "'" + file.name + "' e' lo stesso file di '" + before->name + "' (riga " +
                                      std::to_string(before->place.line) + ")"};
    return false;
  }
  if (auto difference = datafile::GirderDifference(girder, plan.dataFile, input, file.path)) {
    out.outcome = CaseFilesOutcome::kOtherGirder;
    out.diagnostic = std::move(*difference);
    return false;
  }
  // The identity is kept only for an accepted file, which keeps identities aligned with
  // SameFileBefore's walk.
  out.identities.push_back(source.identity());
  const core::LoadSet<long double> loads = core::LoadsOf(input.model);
  out.px.emplace_back(loads.px.begin(), loads.px.end());
  out.py.emplace_back(loads.py.begin(), loads.py.end());
  return true;
}

}  // namespace

void ReadCaseFiles(const VerificationPlan& plan, const datafile::BatchInput& girder, datafile::BatchInput& input,
                   CaseFilesReading& out) {
  out = CaseFilesReading{};
  for (const LoadCaseLine& line : plan.cases) {
    if (line.train) {
      MobileCase& mobile = out.mobiles.emplace_back();
      // The moving action's first case takes the next case index, out.px.size(), which is where
      // its two zero cases are appended below.
      if (std::optional<std::string> fault =
              MakeMobileCase(*line.train, girder.model, static_cast<int>(out.px.size()), mobile)) {
        out.outcome = CaseFilesOutcome::kRefused;
        out.diagnostic = {line.train->deckPlace.value_or(line.train->place), std::move(*fault)};
        return;
      }
      for (int side = 0; side < 2; ++side) {
        // Each case holds nodeCount + 1 values, for nodes 0..N.
        out.px.emplace_back(static_cast<std::size_t>(girder.model.nodeCount) + 1, 0.0L);
        out.py.emplace_back(static_cast<std::size_t>(girder.model.nodeCount) + 1, 0.0L);
      }
      continue;
    }
    for (const CaseFile& file : line.files) {
      if (!ReadCaseFile(plan, file, girder, input, out)) return;
    }
  }
  // Load sets are built only after the loop, once px and py have stopped growing. After an early
  // return, loads stays empty.
  for (std::size_t c = 0; c < out.px.size(); ++c) out.loads.push_back({out.px[c], out.py[c]});
}

}  // namespace verification
