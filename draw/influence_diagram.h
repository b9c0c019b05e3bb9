// The influence line drawn under the girder: each load node's ordinate at
// the node's own x on the page (the girder's scale), the points joined in
// order of x; the side of tension above the zero axis in blue, the side of
// compression below it in red, both areas shaded; the largest tension and
// compression labelled with their values (as the report prints them) and
// nodes; a scale bar of a round ordinate at the left. The ordinates have a
// scale of their own, chosen so that the line fills the band's height.
#pragma once

#include "draw/influence_line.h"
#include "draw/picture_scene.h"
#include "draw/svg_output.h"

namespace draw {

struct DiagramBand {
  double top = 0;
  double height = 0;
  double left = 0;  // the page x of the girder's extent
  double right = 0;
};

// The page height of the band, and the gap kept above it for the girder's
// supports and labels.
inline constexpr double kInfluenceBandHeight = 260;
inline constexpr double kInfluenceBandGap = 64;
// Up to this many load nodes, each ordinate gets a line from the axis and
// a dot with its value as a tooltip.
inline constexpr int32_t kMaxMarkedLoadNodes = 100;

void WriteInfluenceDiagram(SvgStream& out, const Scene& scene, const InfluenceLine& line, const DiagramBand& band);

}  // namespace draw
