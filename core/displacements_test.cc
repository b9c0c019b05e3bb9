#include "core/displacements.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "core/solvability.h"

namespace core {
namespace {

TrussModel<long double> Girder(const std::vector<std::array<long double, 4>>& nodes, int32_t pin, int32_t roller) {
  TrussModel<long double> m(static_cast<int32_t>(nodes.size()));
  m.nodeCount = static_cast<int32_t>(nodes.size());
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    m.x[i] = nodes[static_cast<std::size_t>(i - 1)][0];
    m.y[i] = nodes[static_cast<std::size_t>(i - 1)][1];
    m.px[i] = nodes[static_cast<std::size_t>(i - 1)][2];
    m.py[i] = nodes[static_cast<std::size_t>(i - 1)][3];
  }
  m.pinNode = pin;
  m.rollerNode = roller;
  return m;
}

// A symmetric triangle, base 2a, height h, load P down at the apex, every
// bar of the same E A. Diagonals (length s) carry -P s / 2h, the base
// P a / 2h. Virtual work with n = N / P: the apex goes down by
// P (s^3 + a^3) / (2 h^2 E A); the roller moves out by the base's
// elongation, P a^2 / (h E A).
TEST(Displacements, SymmetricTriangleByHand) {
  const long double a = 1.5L, h = 2, p = 30, ea = 4e4L;
  const long double s = std::sqrt(a * a + h * h);
  const TrussModel<long double> girder = Girder({{0, 0, 0, 0}, {a, h, 0, -p}, {2 * a, 0, 0, 0}}, 1, 3);
  TrussSolution<long double> solution(3);
  SolveTruss(girder, solution);
  std::vector<long double> flexibility(4);
  for (int32_t k = 1; k <= 3; ++k) flexibility[static_cast<std::size_t>(k)] = BarLength(girder, k) / ea;
  const GirderGeometry<long double> geometry(girder);
  Displacements<long double> d(3);
  ComputeDisplacements<long double>(girder, geometry, solution.barForce, flexibility, d);
  long double u[4], v[4];
  for (int32_t i = 1; i <= 3; ++i) DisplacementOf(girder, d, i, u[i], v[i]);
  EXPECT_NEAR(static_cast<double>(v[2]), static_cast<double>(-p * (s * s * s + a * a * a) / (2 * h * h * ea)), 1e-15);
  EXPECT_NEAR(static_cast<double>(u[2]), static_cast<double>(p * a * a / (h * ea) / 2), 1e-15);  // half the base's stretch
  EXPECT_NEAR(static_cast<double>(u[3]), static_cast<double>(p * a * a / (h * ea)), 1e-15);
  EXPECT_EQ(u[1], 0);
  EXPECT_EQ(v[1], 0);
  EXPECT_NEAR(static_cast<double>(v[3]), 0, 1e-18);
}

// The unit-load method: node i's displacement along a unit load placed
// there is sum n N L / (E A), n the bar forces of the unit load alone.
TEST(Displacements, SameAsTheUnitLoadMethodOnMadeUpGirders) {
  std::mt19937 random(32);
  std::uniform_real_distribution<long double> wobble(-0.3L, 0.3L), load(-50, 50), stiffness(1e4L, 1e5L);
  for (const auto& [nodes, pin, roller] : {std::tuple{4, 1, 4}, {7, 2, 6}, {12, 1, 12}, {31, 3, 29}}) {
    TrussModel<long double> girder(nodes);
    girder.nodeCount = nodes;
    for (int32_t i = 1; i <= nodes; ++i) {
      girder.x[i] = (i - 1) + wobble(random);
      girder.y[i] = (i % 2 == 0 ? 1.5L : 0) + wobble(random);
      girder.px[i] = load(random) / 5;
      girder.py[i] = load(random);
    }
    girder.pinNode = pin;
    girder.rollerNode = roller;
    ASSERT_EQ(FindUnsolvableCause(girder).kind, UnsolvableKind::kNone);
    const int32_t bars = BarCountOf(nodes);
    TrussSolution<long double> solution(nodes);
    SolveTruss(girder, solution);
    std::vector<long double> flexibility(static_cast<std::size_t>(bars) + 1);
    for (int32_t k = 1; k <= bars; ++k) flexibility[static_cast<std::size_t>(k)] = BarLength(girder, k) / stiffness(random);
    const GirderGeometry<long double> geometry(girder);
    Displacements<long double> d(nodes);
    ComputeDisplacements<long double>(girder, geometry, solution.barForce, flexibility, d);
    std::vector<long double> u(static_cast<std::size_t>(nodes) + 1), v(u.size());
    long double largest = 0;
    for (int32_t i = 1; i <= nodes; ++i) {
      DisplacementOf(girder, d, i, u[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)]);
      largest = std::max({largest, std::fabs(u[static_cast<std::size_t>(i)]), std::fabs(v[static_cast<std::size_t>(i)])});
    }

    LoadSetSolver<long double> unit(girder, geometry);
    std::vector<long double> px(static_cast<std::size_t>(nodes) + 1), py(static_cast<std::size_t>(nodes) + 1);
    for (int32_t i = 1; i <= nodes; ++i) {
      for (const bool horizontal : {true, false}) {
        (horizontal ? px : py)[static_cast<std::size_t>(i)] = 1;
        unit.Solve({px, py});
        (horizontal ? px : py)[static_cast<std::size_t>(i)] = 0;
        long double work = 0;
        for (int32_t k = 1; k <= bars; ++k) {
          const auto at = static_cast<std::size_t>(k);
          work += unit.solution().barForce[at] * solution.barForce[at] * flexibility[at];
        }
        const long double found = (horizontal ? u : v)[static_cast<std::size_t>(i)];
        EXPECT_NEAR(static_cast<double>(found), static_cast<double>(work), static_cast<double>(1e-9L * largest))
            << nodes << " nodes, node " << i << (horizontal ? " u" : " v");
      }
    }
  }
}

}  // namespace
}  // namespace core
