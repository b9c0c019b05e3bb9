// The data files a verification reads: the girder's (its geometry and,
// without load cases, its design loads) and each load case's, which must
// hold the same girder. Each is read and checked as trussexport reads a
// data file; a fault is written on standard error (its diagnostic lines
// and the verdict) and its exit status returned.
#pragma once

#include <string>
#include <vector>

#include "core/truss_solution.h"
#include "datafile/data_file.h"
#include "posix/posix_io.h"
#include "verification/verification_plan.h"

namespace verifier {

// Reads the data file at `path` (which must open: `opened` false when it
// does not) into `input`; kVerifyOk when the girder can be solved.
int ReadGirderFile(const std::string& path, datafile::BatchInput& input, posix::FileIdentity& identity, bool& opened);

// The loads of every load case, one load set a case file in the order of
// the caso lines, and the files' identities (which no output may replace).
struct CaseLoads {
  std::vector<std::vector<long double>> px, py;
  std::vector<core::LoadSet<long double>> sets;
  std::vector<posix::FileIdentity> identities;
};

// Reads each case file of `plan` and checks that it holds `girder`.
int ReadCaseFiles(const std::string& verificationFile, const verification::VerificationPlan& plan,
                  const datafile::BatchInput& girder, CaseLoads& out);

}  // namespace verifier
