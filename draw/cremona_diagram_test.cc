// The force diagram worked out for the three-node girder by hand, and the
// names of Bow's notation.
#include "draw/cremona_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "core/truss_test_util.h"

namespace draw {
namespace {

// Nodes (0,0), (1,1), (2,0), a load of 10 down at the top, pin at 1 and
// roller at 3. Clockwise from node 1: the pin's 5 up (A to B), the load
// (B to C), the roller's 5 up (C back to A); the triangle's point lies 5
// left of A, where bar 1-3 (5 in tension) puts it.
TEST(CremonaDiagram, TheTriangleByHand) {
  auto m = MakeTruss<long double>({{0, 0}, {1, 1, 0, -10}, {2, 0}}, 1, 3);
  core::TrussSolution<long double> solution(3);
  core::SolveTruss(m, solution);
  const CremonaDiagram d = BuildCremonaDiagram(m, solution);
  ASSERT_EQ(d.outerSpaces, 3);
  ASSERT_EQ(d.SpaceCount(), 4);
  ASSERT_EQ(d.forceExponent, 3);  // the largest force, 10, is 1.25 times 2^3
  const long double expected[4][2] = {{0, 0}, {0, 5}, {0, -5}, {-5, 0}};  // A, B, C, triangle 1
  for (std::size_t s = 0; s < 4; ++s) {
    EXPECT_NEAR(std::ldexp(d.points[s].x, 3), expected[s][0], 1e-15L) << SpaceName(static_cast<int32_t>(s), 3);
    EXPECT_NEAR(std::ldexp(d.points[s].y, 3), expected[s][1], 1e-15L) << SpaceName(static_cast<int32_t>(s), 3);
  }
  ASSERT_EQ(d.forces.size(), 3u);
  EXPECT_EQ(d.forces[0].Name(), "cerniera-fy");
  EXPECT_EQ(d.forces[1].Name(), "carico-2");
  EXPECT_EQ(d.forces[2].Name(), "appoggio-fy");
  EXPECT_EQ(d.forces[2].to, 0);
  // Bar 1-2 separates B (outside, left of 1->2) from the triangle.
  EXPECT_EQ(d.bars[1].left, 1);
  EXPECT_EQ(d.bars[1].right, 3);
  EXPECT_LT(d.largestGap, 1e-15);
}

// The same triangle under loads at both ends of the 80-bit range, far
// beyond a double's: the diagram keeps its shape, each point the hand
// value times load / 10 in units of 2^forceExponent, every point finite.
TEST(CremonaDiagram, AnyFiniteForcesAreDrawn) {
  for (const long double load : {-1e-307L, -1e-4000L, -1e-4940L, -1e1000L, -1e4931L}) {
    SCOPED_TRACE(static_cast<double>(std::log10(-load)));
    auto m = MakeTruss<long double>({{0, 0}, {1, 1, 0, load}, {2, 0}}, 1, 3);
    core::TrussSolution<long double> solution(3);
    core::SolveTruss(m, solution);
    const CremonaDiagram d = BuildCremonaDiagram(m, solution);
    ASSERT_TRUE(d.finite);
    EXPECT_EQ(d.forceExponent, std::ilogb(-load));
    const long double half = std::ldexp(-load / 2, -d.forceExponent);  // 5 in the hand example
    EXPECT_NEAR(d.points[1].y, half, half * 1e-15L);
    EXPECT_NEAR(d.points[3].x, -half, half * 1e-15L);
    for (std::size_t k = 1; k < d.bars.size(); ++k) {
      EXPECT_TRUE(std::isfinite(d.bars[k].end.x) && std::isfinite(d.bars[k].end.y)) << "bar " << k;
      EXPECT_NE(d.bars[k].start.x - d.bars[k].end.x, 0.0) << "bar " << k << " drawn as a point";
    }
  }
}

TEST(CremonaDiagram, SpacesAreLettersThenNumbers) {
  const struct {
    int32_t space;
    const char* name;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
               {800, "1"}, {802, "3"}};
  for (const auto& c : cases) EXPECT_EQ(SpaceName(c.space, 800), c.name) << c.space;
}

}  // namespace
}  // namespace draw
