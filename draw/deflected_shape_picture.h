// The deflected shape of a verified girder: the girder as drawn in grey,
// its displaced shape over it in blue, every displacement enlarged by a
// round factor that makes the largest about a tenth of the span
// ("spostamenti x 250", in the heading), the node of the largest vertical
// displacement labelled with it. With load cases, the shape is the SLE
// characteristic combination of the largest deflection.
#pragma once

#include "datafile/data_file.h"
#include "draw/picture_forces.h"
#include "outfile/text_sink.h"
#include "verification/girder_displacements.h"
#include "verification/verification_plan.h"

namespace draw {

// The round factor (1, 2 or 5 times a power of ten, at least 1) that makes
// `largest` (mm) at most a tenth of `span` (mm); 1 for no displacement.
long double DisplacementMagnification(long double largest, long double span);

void WriteDeflectedShapePicture(outfile::TextSink& sink, const datafile::BatchInput& input,
                                const PictureForces& forces, const verification::VerificationPlan& plan,
                                const verification::DisplacementCheck& displacements);

}  // namespace draw
