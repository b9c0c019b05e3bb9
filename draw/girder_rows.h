// A long girder over several rows: when it is more than kLongGirderRatio
// times longer than high and does not fit one landscape A3 page at a
// comfortable bar length, it is cut by its x into stretches as wide as
// that page (at most kMostRows of them, the scale lowered to fit), drawn
// one under the other at one scale. Each row continues the last: the two
// nodes at a cut end one row and start the next, with their numbers and
// the bar between them; a node's loads, support and reactions are drawn
// in the first row that holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/truss_model.h"
#include "draw/picture_layout.h"

namespace draw {

struct GirderRow {
  int32_t first = 1, last = 0;  // the nodes drawn in the row
  int32_t firstOwned = 1;       // nodes before it were drawn in the row above
  double top = 0, bottom = 0;   // the page y of the row's girder: its extent's top and bottom
  PictureLayout layout;         // the row's girder on the page, the page's size
};

// The rows of a long girder, each with the page's width and height and the
// legend's top; none when the girder is drawn in one piece. `rowGap` is
// the room kept under each row before the next (for what a picture draws
// under its girder).
std::vector<GirderRow> LayOutRows(const core::TrussModel<long double>& model, double headingHeight,
                                  double sideMargin, double rowGap = 0);

}  // namespace draw
