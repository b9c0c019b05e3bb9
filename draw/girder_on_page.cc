// Fitting works on half values (x/2 - min/2), which cannot overflow even
// for the largest 80-bit coordinates, and turns each position into a
// fraction of the extent before scaling it to the page.
#include "draw/girder_on_page.h"

#include <cmath>

using namespace core;

namespace draw {

namespace {

struct Extent {
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
};

Extent ExtentOfPlaced(const TrussModel<long double>& m, const GirderOnPage& page) {
  Extent e;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    if (!page.Placed(i)) continue;
    if (!e.any) {
      e = {m.x[i], m.x[i], m.y[i], m.y[i], true};
      continue;
    }
    e.minX = std::fmin(e.minX, m.x[i]);
    e.maxX = std::fmax(e.maxX, m.x[i]);
    e.minY = std::fmin(e.minY, m.y[i]);
    e.maxY = std::fmax(e.maxY, m.y[i]);
  }
  return e;
}

// The page size of the extent: as large as the box allows at one scale.
void SizeOnPage(long double halfSpanX, long double halfSpanY, const DrawingBox& box,
                GirderOnPage& page) {
  if (halfSpanX > 0 && halfSpanY > 0) {
    const long double ratio = halfSpanY / halfSpanX;  // may be 0 or inf: both work
    if (ratio <= box.maxHeight / box.maxWidth) {
      page.width = box.maxWidth;
      page.height = static_cast<double>(box.maxWidth * ratio);
    } else {
      page.height = box.maxHeight;
      page.width = static_cast<double>(box.maxHeight / ratio);
    }
  } else if (halfSpanX > 0) {
    page.width = box.maxWidth;
  } else if (halfSpanY > 0) {
    page.height = box.maxHeight;
  }
}

// The position's share of the half span, 0..1 (0 when the span is zero).
double Fraction(long double halfOffset, long double halfSpan) {
  if (!(halfSpan > 0)) return 0.5;
  const long double f = halfOffset / halfSpan;
  return static_cast<double>(f < 0 ? 0 : (f > 1 ? 1 : f));
}

double MeanBarLength(const TrussModel<long double>& m, const GirderOnPage& page) {
  double total = 0;
  int32_t count = 0;
  const int32_t bars = BarCountOf(m.nodeCount);
  for (int32_t k = 1; k <= bars; ++k) {
    const BarEnds ends = BarEndNodes(k);
    if (!page.Placed(ends.a) || !page.Placed(ends.b)) continue;
    total +=
        std::hypot(page.At(ends.b).x - page.At(ends.a).x, page.At(ends.b).y - page.At(ends.a).y);
    ++count;
  }
  return count > 0 ? total / count : 0;
}

}  // namespace

bool Placeable(const TrussModel<long double>& m, int32_t node) {
  return std::isfinite(m.x[node]) && std::isfinite(m.y[node]);
}

int32_t UnplaceableCount(const TrussModel<long double>& m) {
  int32_t count = 0;
  for (int32_t i = 1; i <= m.nodeCount; ++i) count += Placeable(m, i) ? 0 : 1;
  return count;
}

GirderOnPage PlaceGirder(const TrussModel<long double>& m, const DrawingBox& box) {
  GirderOnPage page;
  const std::size_t slots = static_cast<std::size_t>(m.nodeCount > 0 ? m.nodeCount : 0) + 1;
  page.at.assign(slots, PagePoint{});
  page.placed.assign(slots, 0);
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    page.placed[static_cast<std::size_t>(i)] = Placeable(m, i) ? 1 : 0;
  }
  const Extent e = ExtentOfPlaced(m, page);
  if (!e.any) return page;
  const long double halfSpanX = e.maxX / 2 - e.minX / 2;
  const long double halfSpanY = e.maxY / 2 - e.minY / 2;
  SizeOnPage(halfSpanX, halfSpanY, box, page);
  const double left = box.centreX - page.width / 2;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    if (!page.Placed(i)) continue;
    const double fx = Fraction(m.x[i] / 2 - e.minX / 2, halfSpanX);
    const double fy = Fraction(e.maxY / 2 - m.y[i] / 2, halfSpanY);
    page.at[static_cast<std::size_t>(i)] = {left + fx * page.width, box.top + fy * page.height};
  }
  page.meanBarLength = MeanBarLength(m, page);
  return page;
}

}  // namespace draw
