// The girder to scale on the page: one scale for x and y, y upwards, the
// nodes' extent fitted into a box and centred across it. Only nodes with
// finite coordinates are placed (a data file read with option INP may hold
// others); every page coordinate is a fraction of the extent times the box
// size, so no coordinate of the data file, however large or small, can
// overflow or give a page position outside the box.
#pragma once

#include <cstdint>
#include <vector>

#include "core/truss_model.h"

namespace draw {

struct PagePoint {
  double x = 0;
  double y = 0;
};

// Where the girder may go: its extent's width at most maxWidth, its height
// at most maxHeight, the top edge at `top`, centred on `centreX`.
struct DrawingBox {
  double centreX = 0;
  double top = 0;
  double maxWidth = 0;
  double maxHeight = 0;
};

struct GirderOnPage {
  std::vector<PagePoint> at;  // page position of nodes 1..nodeCount; entry 0 unused
  std::vector<char> placed;   // 1 when the node has finite coordinates
  double width = 0;  // extent of the placed nodes on the page
  double height = 0;
  double meanBarLength = 0;  // average page length of the bars drawn (0 without bars)

  bool Placed(int32_t node) const { return placed[static_cast<std::size_t>(node)] != 0; }
  PagePoint At(int32_t node) const { return at[static_cast<std::size_t>(node)]; }
};

// True when the node has finite coordinates and so gets a place on the page.
bool Placeable(const core::TrussModel<long double>& model, int32_t node);
// The number of nodes 1..nodeCount that are not placeable.
int32_t UnplaceableCount(const core::TrussModel<long double>& model);

GirderOnPage PlaceGirder(const core::TrussModel<long double>& model, const DrawingBox& box);

}  // namespace draw
