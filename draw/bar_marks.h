// The bars: a line each, coloured by the sign of the force after RoundTo3
// (tension blue, compression red, zero grey) and as wide as its |force|
// makes it within a fixed range, scaled by the detail factor. A detailed
// picture writes each bar with its tooltip and its value at the midpoint;
// a large one merges the bars into one path per colour and width step.
#pragma once

#include "core/truss_model.h"
#include "draw/picture_scene.h"
#include "draw/svg_output.h"

namespace draw {

// The largest |RoundTo3| of the solved bar forces (NaN values ignored).
long double LargestForce(const core::TrussSolution<long double>& solution);

void WriteBars(SvgStream& out, Scene& scene);

}  // namespace draw
