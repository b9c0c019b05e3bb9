// The girder is placed twice: once in the standard box to measure its
// average bar, then in the box grown by the factor that makes that bar
// comfortable (within the largest box). Both placements are linear in the
// node count.
#include "draw/picture_layout.h"

#include <algorithm>

#include "draw/picture_style.h"

using namespace core;

namespace draw {

namespace {

// How much the standard placement may grow: enough for a comfortable bar,
// never beyond the largest box in a dimension that has any extent.
double GrowthFactor(const GirderOnPage& first) {
  if (!(first.meanBarLength > 0) || first.meanBarLength >= style::kComfortableBarLength) return 1;
  double growth = style::kComfortableBarLength / first.meanBarLength;
  if (first.width > 0) growth = std::min(growth, style::kLargestGirderWidth / first.width);
  if (first.height > 0) growth = std::min(growth, style::kLargestGirderHeight / first.height);
  return std::max(growth, 1.0);
}

}  // namespace

PictureLayout LayOutPicture(const TrussModel<long double>& model, double headingHeight,
                            double sideMargin) {
  PictureLayout layout;
  const double standardWidth =
      std::max(style::kPageWidth - 2 * sideMargin, style::kNarrowestGirderWidth);
  DrawingBox box{0, headingHeight + style::kTopMargin, standardWidth, style::kGirderHeight};
  const GirderOnPage first = PlaceGirder(model, box);
  const double growth = GrowthFactor(first);
  if (growth > 1) {
    box.maxWidth = first.width * growth;
    box.maxHeight = first.height * growth;
  }
  layout.pageWidth = std::max(style::kPageWidth, box.maxWidth + 2 * sideMargin);
  box.centreX = layout.pageWidth / 2;
  layout.girder = PlaceGirder(model, box);
  layout.legendTop = box.top + layout.girder.height + style::kBottomMargin;
  layout.pageHeight = layout.legendTop + style::kLegendHeight;
  const double bar = layout.girder.meanBarLength;
  if (bar > 0) {
    layout.detail = std::clamp(bar / style::kFullDetailBarLength, style::kSmallestDetail, 1.0);
  }
  const double share =
      bar > 0 ? std::clamp(bar / style::kComfortableBarLength, style::kSmallestLabelShare, 1.0)
              : 1.0;
  layout.labelFont = style::kLabelFont * share;
  return layout;
}

}  // namespace draw
