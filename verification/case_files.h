// The data files of the load cases read and checked: each holds the same
// girder as the verification's data file (same nodes, coordinates and
// supports) and one action's loads, which are kept, one load set a file in
// the order of the caso lines. The outcome is a plain value the caller
// must look at; each program writes it in its own form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/truss_solution.h"
#include "datafile/data_file.h"
#include "datafile/girder_reading.h"
#include "posix/posix_io.h"
#include "text/place_scanner.h"
#include "verification/mobile_case.h"
#include "verification/verification_plan.h"

namespace verification {

enum class CaseFilesOutcome {
  kRead,
  kRefused,      // a fault of the verification file (a file that does not open, or named twice): `diagnostic`
  kNotAGirder,   // a case file's data refused as a data file's would be: `girder`, `input`, `file`
  kOtherGirder,  // a case file of another girder: `diagnostic`, at its place in `file`
};

struct CaseFilesReading {
  CaseFilesOutcome outcome = CaseFilesOutcome::kRead;
  text::Diagnostic diagnostic;
  std::string file;               // the case file at fault, as its path
  datafile::GirderReading girder;  // for kNotAGirder
  std::vector<std::vector<long double>> px, py;  // nodes 0..N of each case
  std::vector<core::LoadSet<long double>> loads;  // over px, py
  std::vector<posix::FileIdentity> identities;    // of the files read, which no output may replace
  std::vector<MobileCase> mobiles;  // the moving actions, whose two cases carry no loads
};

// The verdict after a case file's first difference from the girder, its
// name following.
inline constexpr std::string_view kOtherGirderVerdict = "ERRORE - Il caso di carico non e' la trave del file dati: ";

// Reads every case file of `plan` (a moving action's train is checked
// against the girder instead, and its two cases get no loads, the
// combination filling them); `input` is a work table for them (its
// model ends as the last file read, for an unsolvable cause's node count).
void ReadCaseFiles(const VerificationPlan& plan, const datafile::BatchInput& girder, datafile::BatchInput& input,
                   CaseFilesReading& out);

}  // namespace verification
