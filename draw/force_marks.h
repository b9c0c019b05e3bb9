// The forces drawn as arrows: every non-zero load component of the data
// file, and, when the truss is solved, the three reactions (the roller's
// vertical one, the pin's horizontal and vertical ones). Each arrow points
// the way its force acts and lies on the side of its node that faces away
// from the girder; the reactions lie below their supports. Values are
// written at the arrows' far ends: loads as the report's input section
// writes them, reactions through RoundTo3, both with FixedField(9, 3). A
// large truss gets its load arrows merged into two paths and no load values.
#pragma once

#include "draw/picture_scene.h"
#include "draw/svg_output.h"

namespace draw {

void WriteLoads(SvgStream& out, Scene& scene);
void WriteReactions(SvgStream& out, Scene& scene);

// The page width beside the girder that the horizontal arrows and their
// values need (at least style::kMinSideMargin). The load values count only
// when they are written (withLoadValues): a large truss gets none, and
// its loads are not even formatted.
double SideMargin(const core::TrussModel<long double>& model, const PictureForces& forces, bool withLoadValues);

}  // namespace draw
