// The nodes and the supports. A detailed picture writes each node as a dot
// with its coordinates as tooltip and its number on the side away from the
// girder; a large one merges all dots into one path and writes no numbers.
// The pin and the roller are drawn at their nodes whenever these are drawn.
#pragma once

#include "draw/picture_scene.h"
#include "draw/svg_output.h"

namespace draw {

void WriteSupports(SvgStream& out, const Scene& scene);
void WriteNodes(SvgStream& out, Scene& scene);

}  // namespace draw
