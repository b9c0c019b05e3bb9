// The verification file read and checked line by line: one directive a
// line, `#` starts a comment, blank lines ignored, keywords in any letter
// case, numbers as in the data file (the point is the decimal separator).
// The first fault ends the reading with a diagnostic (its place, the token
// quoted, a hint where one helps); a directive that is missing is reported
// at the file's last line, column 1. File names are taken relative to the
// verification file's folder. Nothing is written here.
#pragma once

#include <string>

#include "posix/posix_io.h"
#include "text/place_scanner.h"
#include "verification/verification_plan.h"

namespace verification {

enum class ReadingOutcome {
  kRead,
  kRefused,     // a fault in the file: `diagnostic`
  kNotOpened,   // no regular file of that name can be read
  kReadFailure, // reading it failed (an I/O error)
};

struct VerificationReading {
  ReadingOutcome outcome = ReadingOutcome::kRead;
  VerificationPlan plan;
  text::Diagnostic diagnostic;
  posix::FileIdentity identity;  // of the file read, which no output may replace
};

VerificationReading ReadVerificationFile(const std::string& path);

// The same from the file's text (for the tests; `path` names its folder).
VerificationReading ReadVerificationText(const std::string& path, std::string_view text);

}  // namespace verification
