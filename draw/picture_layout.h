// The page layout: how large the page is and where the girder, heading and
// legend go. A small girder is scaled up to fill the standard box; a long or
// tall one makes the box, and so the page, grow until its bars are long
// enough for their values to stand apart, up to a largest box. What still
// does not fit gets smaller marks (the detail factor) and smaller values.
#pragma once

#include "core/truss_model.h"
#include "draw/girder_on_page.h"

namespace draw {

struct PictureLayout {
  double pageWidth = 0;
  double pageHeight = 0;
  double legendTop = 0;
  GirderOnPage girder;
  double detail = 1;     // style::kSmallestDetail..1: node dots and bar widths
  double labelFont = 0;  // node numbers, bar values and load values
};

// `headingHeight` is taken from the top edge; `sideMargin` is kept free on
// both sides of the girder for arrows and their values.
PictureLayout LayOutPicture(const core::TrussModel<long double>& model, double headingHeight,
                            double sideMargin);

}  // namespace draw
