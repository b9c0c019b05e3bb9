// The verification report of trussverify: plain text, LF line ends, at
// most 80 columns, Italian, the same bytes for the same files (no date).
// The heading with the girder's title and the file names; the code, its
// partial factors, the steel and the units; the sections used (area, radii
// of gyration, class, effective area, steel strengths, buckling curves);
// the bar table, two lines a bar (the design forces in tension and in
// compression and the verdict; the governing check with its resistance,
// the slenderness and chi), with a third line for a bar that cannot be
// verified; the design reactions; the closing verdict. Every value is
// rounded to its last written decimal, ties away from zero.
#pragma once

#include <string>

#include "core/truss_solution.h"
#include "formats/text_builder.h"
#include "verification/girder_verification.h"
#include "verification/verification_plan.h"

namespace verifier {

struct ReportSubject {
  std::string title;             // the data file's title as the report prints it
  std::string verificationFile;  // as named on the command line
};

void AppendVerificationReport(formats::TextBuilder& out, const ReportSubject& subject,
                              const verification::VerificationPlan& plan,
                              const verification::GirderVerification& result,
                              const core::SupportReactions<long double>& reactions);

}  // namespace verifier
