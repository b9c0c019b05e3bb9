// The nodes and the supports. A detailed picture writes each node as a dot
// with its coordinates as tooltip and its number on the side away from the
// girder; a large one merges all dots into one path and writes no numbers.
// The pin and the roller are drawn at their nodes whenever these are drawn.
#pragma once

#include "draw/picture_scene.h"
#include "draw/svg_output.h"

namespace draw {

void WriteSupports(SvgStream& out, const Scene& scene);
// The numbers of a row's first and last nodes, for a long girder whose
// other labels are left out: every row shows where it continues.
void NumberRowEnds(Scene& scene, int32_t first, int32_t last);

void WriteNodes(SvgStream& out, Scene& scene);

}  // namespace draw
