// The verification report of trussverify: plain text, LF line ends, at
// most 80 columns, Italian, the same bytes for the same files (no date).
// The heading with the girder's title and the file names; the code, its
// partial factors, the steel and the units; the sections used (area, radii
// of gyration, class, effective area, steel strengths, buckling curves);
// with load cases, the cases, the rules of combination and the ultimate
// combinations the report names (C1, C2...); the bar table, two lines a
// bar (the design forces in tension and in compression and the verdict;
// the governing check with its resistance, the slenderness, chi and, with
// load cases, the combinations of the design forces), with a third line
// for a bar that cannot be verified; the design reactions (with load
// cases, their ultimate envelope); the closing verdict. Every value is
// rounded to its last written decimal, ties away from zero.
#pragma once

#include <string>

#include "formats/text_builder.h"
#include "verifier/design_results.h"

namespace verifier {

struct ReportSubject {
  std::string title;             // the data file's title as the report prints it
  std::string verificationFile;  // as named on the command line
};

void AppendVerificationReport(formats::TextBuilder& out, const ReportSubject& subject, const DesignResults& results);

}  // namespace verifier
