/*
 * Splits a long girder into rows drawn one under another. LayOutRows first checks that the girder
 * is long and too wide for one row at a comfortable bar length. It then picks one scale for all
 * rows, places the whole girder once at that scale, and lets Cuts choose the node that starts each
 * later stretch. Each row copies the whole placement's points for its own nodes, moved left to the
 * side margin and down by one pitch per row. Every row shares the page's width and height, the
 * legend top, the detail and the label font.
 */
#include "draw/girder_rows.h"

#include <algorithm>
#include <cmath>

#include "draw/girder_on_page.h"
#include "draw/picture_style.h"

using namespace core;

namespace draw {

namespace {

// Whether the placeable nodes' extent is more than kLongGirderRatio times
// wider than high.
bool LongEnough(const TrussModel<long double>& m) {
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool any = false;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    if (!Placeable(m, i)) continue;
    minX = any ? std::min(minX, m.x[i]) : m.x[i];
    maxX = any ? std::max(maxX, m.x[i]) : m.x[i];
    minY = any ? std::min(minY, m.y[i]) : m.y[i];
    maxY = any ? std::max(maxY, m.y[i]) : m.y[i];
    any = true;
  }
  const long double width = maxX - minX, height = maxY - minY;
  // With no placeable node, or all of them on one level (zero height), the girder never counts as
  // long, so the ratio is only formed with a positive height.
  return any && height > 0 && std::isfinite(width / height) && width > style::kLongGirderRatio * height;
}

// The first node of each stretch after the first: in the strip's order,
// the first node whose page x lies beyond the stretch's start.
std::vector<int32_t> Cuts(const GirderOnPage& whole, int32_t nodeCount, double rowWidth, int rows) {
  std::vector<int32_t> cuts;
  int32_t i = 1;
  for (int r = 1; r < rows; ++r) {
    // A cut is at least node 3 and at least two past the previous cut. Each row starts one node
    // before its cut, so it still keeps nodes of its own past the shared pair.
    i = std::max(i, cuts.empty() ? 3 : cuts.back() + 2);
    while (i <= nodeCount && !(whole.Placed(i) && whole.At(i).x > r * rowWidth)) ++i;
    // A cut is never placed on the last node, because the last row needs a node after its cut. A
    // stretch that would start there is dropped, giving fewer rows.
    if (i > nodeCount - 1) break;
    cuts.push_back(i);
  }
  return cuts;
}

}  // namespace

std::vector<GirderRow> LayOutRows(const TrussModel<long double>& m, double headingHeight, double sideMargin,
                                  double rowGap) {
  if (m.nodeCount < 6 || !LongEnough(m)) return {};
  const double rowWidth = style::kRowPageWidth - 2 * sideMargin;
  const GirderOnPage standard = PlaceGirder(m, {0, 0, rowWidth, style::kGirderHeight});
  if (!(standard.meanBarLength > 0)) return {};
  // This is the girder's width scaled so that its mean bar has the comfortable length: a width of
  // 1000 with a mean bar of 20 and a comfortable length of 40 gives 2000.
  const double comfortable = standard.width * style::kComfortableBarLength / standard.meanBarLength;
  if (comfortable <= rowWidth) return {};
  // A row holds its stretch and the bars past its cut: two mean bars are
  // kept free of the stretch so that the row stays within the page.
  const double barShare = standard.meanBarLength / standard.width;  // a mean bar over the whole length
  // Each of N rows holds total/N of the length plus two mean bars (2·barShare·total) within
  // rowWidth. Solving that for N = kMostRows gives this bound, so the comfortable scale is lowered
  // only when that many rows cannot hold it.
  const double total = std::min(comfortable, style::kMostRows * rowWidth / (1 + 2 * style::kMostRows * barShare));
  const GirderOnPage whole = PlaceGirder(m, {total / 2, 0, total, 1e9});
  const double usable = std::max(rowWidth / 2, rowWidth - 2 * whole.meanBarLength);
  // usable is a row less two mean bars at the final scale, never under half a row. The row count
  // is how many usable widths cover the total, capped at kMostRows.
  const int rows = std::min(style::kMostRows, static_cast<int>(std::ceil(total / usable)));
  const std::vector<int32_t> cuts = Cuts(whole, m.nodeCount, total / rows, rows);  // stretches of one width
  const double pitch = whole.height + style::kTopMargin + style::kBottomMargin + rowGap;
  std::vector<GirderRow> result;
  double pageWidth = style::kPageWidth;
  for (std::size_t r = 0; r <= cuts.size(); ++r) {
    GirderRow row;
    // Row r runs from the node before its cut to the next cut, so the cut node and the one before
    // it appear in both rows. Nodes up to the cut were drawn above, hence firstOwned is one past
    // it.
    row.first = r == 0 ? 1 : cuts[r - 1] - 1;
    row.firstOwned = r == 0 ? 1 : cuts[r - 1] + 1;
    row.last = r < cuts.size() ? cuts[r] : m.nodeCount;
    GirderOnPage& page = row.layout.girder;
    page.at.assign(whole.at.size(), PagePoint{});
    page.placed.assign(whole.placed.size(), 0);
    double left = 1e300, right = -1e300;
    for (int32_t i = row.first; i <= row.last; ++i) {
      if (!whole.Placed(i)) continue;
      left = std::min(left, whole.At(i).x);
      right = std::max(right, whole.At(i).x);
    }
    const double top = headingHeight + style::kTopMargin + static_cast<double>(r) * pitch;
    for (int32_t i = row.first; i <= row.last; ++i) {
      if (!whole.Placed(i)) continue;
      page.placed[static_cast<std::size_t>(i)] = 1;
      // x is shifted so that the row's leftmost node sits at the side margin; y keeps the whole
      // girder's offset below the row's top.
      page.at[static_cast<std::size_t>(i)] = {sideMargin + whole.At(i).x - left, top + whole.At(i).y};
    }
    page.width = right - left;
    page.height = whole.height;
    row.top = top;
    row.bottom = top + whole.height;
    page.meanBarLength = whole.meanBarLength;
    pageWidth = std::max(pageWidth, page.width + 2 * sideMargin);
    result.push_back(std::move(row));
  }
  const double legendTop = headingHeight + style::kTopMargin + static_cast<double>(result.size() - 1) * pitch +
                           whole.height + style::kBottomMargin + rowGap;
  const double bar = whole.meanBarLength;
  for (GirderRow& row : result) {
    row.layout.pageWidth = pageWidth;
    row.layout.legendTop = legendTop;
    row.layout.pageHeight = legendTop + style::kLegendHeight;
    row.layout.detail = std::clamp(bar / style::kFullDetailBarLength, style::kSmallestDetail, 1.0);
    row.layout.labelFont =
        style::kLabelFont * std::clamp(bar / style::kComfortableBarLength, style::kSmallestLabelShare, 1.0);
  }
  return result;
}

}  // namespace draw
