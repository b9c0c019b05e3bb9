// The Williot–Mohr diagram of a verified girder's displacements, drawn to a
// scale in mm. Williot's diagram: from the pole (node 1, held), for each
// node in order, the elongations of its two bars laid off parallel to them
// from the points of the nodes they come from, and the perpendiculars at
// their ends, which meet at the node's point (construction lines thin).
// Mohr's diagram: the girder turned a right angle and scaled by the rigid
// rotation that brings the roller back to its support, so that each node's
// true displacement is the vector from its Mohr point to its Williot point
// (drawn thin). Points are named by their nodes; a scale bar gives mm.
// With load cases, the SLE characteristic combination of the largest
// deflection.
#pragma once

#include "datafile/data_file.h"
#include "draw/picture_forces.h"
#include "outfile/text_sink.h"
#include "verification/girder_displacements.h"
#include "verification/verification_plan.h"

namespace draw {

void WriteWilliotPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                         const verification::DisplacementCheck& displacements);

}  // namespace draw
