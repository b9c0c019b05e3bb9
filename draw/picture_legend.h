// The legend under the girder: what the colours and marks mean. With forces
// drawn it shows tension, compression and zero force, the load and reaction
// arrows and the two supports, and a second line that gives the largest
// |force|, to which the thickest bar corresponds; without forces it shows
// the plain bar, the load arrow and the supports.
#pragma once

#include "draw/picture_forces.h"
#include "draw/svg_stream.h"

namespace draw {

// `top` is the legend's top edge; `largestForce` is the largest |RoundTo3|
// of the bar forces (used only when the forces are drawn).
void WriteLegend(SvgStream& out, double top, const PictureForces& forces, long double largestForce);

}  // namespace draw
