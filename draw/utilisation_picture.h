// The girder with its verification: every bar coloured by its utilisation
// on a scale from green (0) through yellow to orange (1.0), a bar that does
// not pass red with its utilisation written on it, each bar's profile named
// at its middle (left out above 100 nodes, as the other labels), the
// supports and nodes, and a legend of the scale. The heading says how many
// bars pass.
#pragma once

#include "datafile/data_file.h"
#include "draw/picture_forces.h"
#include "outfile/text_sink.h"
#include "verification/girder_verification.h"
#include "verification/verification_plan.h"

namespace draw {

// The colour of a utilisation: one of ten steps up to 1.0, red above (or
// for a bar that fails a check other than its forces).
std::string_view UtilisationColour(long double utilisation, bool verified);

void WriteUtilisationPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                             const verification::VerificationPlan& plan,
                             const verification::GirderVerification& result);

}  // namespace draw
