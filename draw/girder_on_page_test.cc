// Tests of fitting the girder to the page: one scale for both axes, y
// upwards, centred, the extent filling the box in the limiting direction;
// a single point, a vertical and a horizontal line; coordinates at the ends
// of the 80-bit range; and nodes with non-finite coordinates, which are
// counted and left out.
#include "draw/girder_on_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace core;
using namespace draw;

namespace {

using Model = TrussModel<long double>;

// Point i becomes node i+1, so the nodes are numbered from 1, as PlaceGirder and At read them.
Model Nodes(const std::vector<std::pair<long double, long double>>& points) {
  Model m(static_cast<int32_t>(points.size()) + 1);
  m.nodeCount = static_cast<int32_t>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    m.x[i + 1] = points[i].first;
    m.y[i + 1] = points[i].second;
  }
  return m;
}

// Centre 500, top 100, width 800, height 400: every placed node must land within x 100..900 and y
// 100..500, the bounds the range checks below use.
const DrawingBox kBox{500, 100, 800, 400};

// The extent is 4 by 1, a ratio of 0.25, below the box's 400/800, so the width fills 800 at 200
// per unit and the height is 200. Node 1 lands at 500 - 400 = 100. The mean counts four diagonals
// of 200√2 and three bars of 400.
TEST(GirderOnPage, WideGirderFillsTheWidthAtOneScaleWithYUpwards) {
  const Model m = Nodes({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
  const GirderOnPage g = PlaceGirder(m, kBox);
  EXPECT_DOUBLE_EQ(g.width, 800);
  EXPECT_DOUBLE_EQ(g.height, 200);
  EXPECT_DOUBLE_EQ(g.At(1).x, 100);  // centred on 500
  EXPECT_DOUBLE_EQ(g.At(5).x, 900);
  EXPECT_DOUBLE_EQ(g.At(2).y, 100);  // the highest node at the top
  EXPECT_DOUBLE_EQ(g.At(1).y, 300);
  EXPECT_DOUBLE_EQ(g.At(3).x - g.At(1).x, 2 * (g.At(1).y - g.At(2).y));  // same scale
  EXPECT_EQ(UnplaceableCount(m), 0);
  EXPECT_DOUBLE_EQ(g.meanBarLength, (4 * 200 * std::sqrt(2.0) + 3 * 400) / 7);
}

// A ratio of 10/2 = 5 exceeds 0.5, so the height fills 400 and the width is 400/5 = 80, giving a
// left edge of 500 - 40 = 460. Node 2 (y 10) lands on the top, 100, and node 3 (y 0) at 100 + 400.
TEST(GirderOnPage, TallGirderFillsTheHeight) {
  const Model m = Nodes({{0, 0}, {1, 10}, {2, 0}});
  const GirderOnPage g = PlaceGirder(m, kBox);
  EXPECT_DOUBLE_EQ(g.height, 400);
  EXPECT_DOUBLE_EQ(g.width, 80);
  EXPECT_DOUBLE_EQ(g.At(1).x, 460);
  EXPECT_DOUBLE_EQ(g.At(2).y, 100);
  EXPECT_DOUBLE_EQ(g.At(3).y, 500);
}

TEST(GirderOnPage, DegenerateExtents) {
  const struct {
    const char* what;
    Model model;
    double width, height;
  } cases[] = {
      {"one node", Nodes({{3, 4}}), 0, 0},
      {"all nodes at one point", Nodes({{3, 4}, {3, 4}, {3, 4}}), 0, 0},
      {"a horizontal line", Nodes({{0, 7}, {5, 7}}), 800, 0},
      {"a vertical line", Nodes({{7, 0}, {7, 5}}), 0, 400},
  };
  for (const auto& c : cases) {
    const GirderOnPage g = PlaceGirder(c.model, kBox);
    EXPECT_DOUBLE_EQ(g.width, c.width) << c.what;
    EXPECT_DOUBLE_EQ(g.height, c.height) << c.what;
    for (int32_t i = 1; i <= c.model.nodeCount; ++i) {
      EXPECT_GE(g.At(i).x, 100) << c.what;
      EXPECT_LE(g.At(i).x, 900) << c.what;
      EXPECT_GE(g.At(i).y, 100) << c.what;
      EXPECT_LE(g.At(i).y, 500) << c.what;
    }
  }
  // With a zero width the left edge is the centre, so the lone node lands at x 500. With no bars
  // the mean is 0.
  const GirderOnPage point = PlaceGirder(Nodes({{3, 4}}), kBox);
  EXPECT_DOUBLE_EQ(point.At(1).x, 500);
  EXPECT_DOUBLE_EQ(point.meanBarLength, 0);
}

// Spans are worked on halves, so the extent from -max to max gives a half span of max rather than
// overflowing. The test checks only that positions stay finite and inside the box.
TEST(GirderOnPage, ExtremeCoordinatesStayOnThePage) {
  const long double big = std::numeric_limits<long double>::max();
  const long double tiny = std::numeric_limits<long double>::denorm_min();
  const struct {
    const char* what;
    Model model;
  } cases[] = {
      {"whole 80-bit range", Nodes({{-big, -big}, {big, big}, {0, 0}})},
      {"denormal extent", Nodes({{0, 0}, {tiny, tiny}, {2 * tiny, 0}})},
      {"huge and tiny mixed", Nodes({{-big, tiny}, {tiny, -big}, {big, 0}})},
  };
  for (const auto& c : cases) {
    const GirderOnPage g = PlaceGirder(c.model, kBox);
    for (int32_t i = 1; i <= c.model.nodeCount; ++i) {
      ASSERT_TRUE(std::isfinite(g.At(i).x) && std::isfinite(g.At(i).y)) << c.what;
      EXPECT_GE(g.At(i).x, 100) << c.what;
      EXPECT_LE(g.At(i).x, 900) << c.what;
      EXPECT_GE(g.At(i).y, 100) << c.what;
      EXPECT_LE(g.At(i).y, 500) << c.what;
    }
    EXPECT_TRUE(std::isfinite(g.meanBarLength)) << c.what;
  }
}

// Node 2's NaN y and node 4's -inf x leave them out. The rest lie on y 0 from x 0 to 4, a
// horizontal line at 200 per unit, so each kept bar spans two units, or 400 on the page.
TEST(GirderOnPage, NonFiniteNodesAreLeftOutAndCounted) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const Model m = Nodes({{0, 0}, {1, nan}, {2, 0}, {-inf, 1}, {4, 0}});
  const GirderOnPage g = PlaceGirder(m, kBox);
  EXPECT_EQ(UnplaceableCount(m), 2);
  EXPECT_TRUE(g.Placed(1));
  EXPECT_FALSE(g.Placed(2));
  EXPECT_FALSE(g.Placed(4));
  EXPECT_DOUBLE_EQ(g.width, 800);  // the extent of nodes 1, 3 and 5 only
  EXPECT_DOUBLE_EQ(g.height, 0);
  EXPECT_DOUBLE_EQ(g.meanBarLength, 400);  // only bar 2 (1-3) and bar 6 (3-5) have both ends
}

}  // namespace
