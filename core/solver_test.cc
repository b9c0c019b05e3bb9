// The solver on the small trusses whose results are known by hand, in both
// precisions, plus RoundTo3's asymmetric rounding and the verdict.
#include "core/solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/truss_test_util.h"

using namespace core;

namespace {

// Each typed test runs once on long double and once on double.
template <class Real>
class SolverTest : public ::testing::Test {};
using RealTypes = ::testing::Types<long double, double>;
TYPED_TEST_SUITE(SolverTest, RealTypes);

TYPED_TEST(SolverTest, ThreeNodeTriangleWithCentralLoad) {
  using Real = TypeParam;
  auto m = MakeTruss<Real>({{0, 0, 0, 0}, {1, 1, 0, -10}, {2, 0, 0, 0}}, 1, 3);
  const auto r = ComputeReactions(m);
  // rollerFy = (0 − 1)·(−10) / (2 − 0) = 5 and pinFy = 10 − 5 = 5, all exact in binary, so
  // EXPECT_EQ can compare them exactly.
  EXPECT_EQ(r.rollerFy, 5);
  EXPECT_EQ(r.pinFx, 0);
  EXPECT_EQ(r.pinFy, 5);
  TrussSolution<Real> out(3);
  SolveTruss(m, out);
  EXPECT_EQ(out.reactions.rollerFy, r.rollerFy);
  ASSERT_EQ(out.barCount, 3);
  // Bars come in strip order 1-2, 1-3, 2-3: both rafters carry −5√2 in compression and the tie 1-3
  // carries 5 in tension.
  EXPECT_NEAR(static_cast<double>(out.barForce[1]), -7.0710678118654752, 1e-12);
  EXPECT_NEAR(static_cast<double>(out.barForce[2]), 5.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(out.barForce[3]), -7.0710678118654752, 1e-12);
  // −7.0710678·1000 + 0.5 ≈ −7070.57 truncates to −7070, so both sides land on −7.070.
  EXPECT_EQ(RoundTo3(out.barForce[1]), RoundTo3(Real(-7.0710678)));
  EXPECT_EQ(RoundTo3(out.barForce[2]), static_cast<Real>(5000 * 0.001L));
  const Real residual = out.residual;
  EXPECT_LT(residual, 1e-12);
  EXPECT_TRUE(EquilibriumVerified(residual));
}

TYPED_TEST(SolverTest, FourNodesWithVerticalClosingBar) {
  using Real = TypeParam;
  auto m = MakeTruss<Real>({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {2, 1, 2, -4}}, 1, 3);
  const auto r = ComputeReactions(m);
  // momentPy = (0 − 2)·(−4) = 8 and momentPx = (1 − 0)·2 = 2, so rollerFy = 10 / 2 = 5, pinFx = −2
  // and pinFy = 4 − 5 = −1.
  EXPECT_EQ(r.rollerFy, 5);
  EXPECT_EQ(r.pinFx, -2);
  EXPECT_EQ(r.pinFy, -1);
  // −2 gives t = −1999.5, truncated to −1999, one thousandth nearer zero.
  EXPECT_EQ(RoundTo3(r.pinFx), static_cast<Real>(-1999 * 0.001L));
  EXPECT_EQ(RoundTo3(r.pinFy), static_cast<Real>(-999 * 0.001L));
  TrussSolution<Real> out(4);
  SolveTruss(m, out);
  ASSERT_EQ(out.barCount, 5);
  // Entry 0 is padding so that expected[k] matches barForce[k]. Bar 5 is the vertical closing bar
  // 3-4, so it takes the equation along y.
  const double expected[] = {0, 1.4142135623730951, 1, -1.4142135623730951, 2, -4};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(static_cast<double>(out.barForce[k]), expected[k], 1e-12) << "bar " << k;
  }
  // −√2·1000 + 0.5 ≈ −1413.7 truncates to −1413, and −4 gives −3999.
  EXPECT_EQ(RoundTo3(out.barForce[3]), static_cast<Real>(-1413 * 0.001L));
  EXPECT_EQ(RoundTo3(out.barForce[5]), static_cast<Real>(-3999 * 0.001L));
  EXPECT_TRUE(EquilibriumVerified(out.residual));
}

TYPED_TEST(SolverTest, TwoNodesSolveTheSingleBarAlongX) {
  using Real = TypeParam;
  // The roller carries the vertical load; the one bar takes the x equation
  // at node 1 and comes out in tension.
  auto m = MakeTruss<Real>({{0, 0, 0, 0}, {4, 0, 3, -8}}, 1, 2);
  const auto r = ComputeReactions(m);
  EXPECT_EQ(r.rollerFy, 8);
  EXPECT_EQ(r.pinFx, -3);
  EXPECT_EQ(r.pinFy, 0);
  TrussSolution<Real> out(2);
  SolveTruss(m, out);
  ASSERT_EQ(out.barCount, 1);
  // restX[1] starts as the pin's −3, so f = −(−3)/1 = 3. Passing it on leaves node 2 with 3 − 3
  // and −8 + 8, hence an exact zero residual.
  EXPECT_EQ(out.barForce[1], 3);
  EXPECT_EQ(out.residual, 0);
}

TYPED_TEST(SolverTest, TheLoadsStayAsGivenAndASecondSolveGivesTheSame) {
  using Real = TypeParam;
  const auto m = MakeTruss<Real>({{0, 0, 1, 0}, {1, 1, 0, -10}, {2, 0, 0, -3}, {3, 1, 2, 0}}, 1, 3);
  const TrussModel<Real> asRead = m;
  TrussSolution<Real> first(4), second(4);
  SolveTruss(m, first);
  SolveTruss(m, second);
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(m.px[i], asRead.px[i]) << i;
    EXPECT_EQ(m.py[i], asRead.py[i]) << i;
  }
  // Four nodes give 2·4 − 3 = 5 bars. The two solves must agree bit for bit because the order of
  // operations is fixed.
  for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(first.barForce[k], second.barForce[k]) << k;
  EXPECT_EQ(first.residual, second.residual);
}

TYPED_TEST(SolverTest, VerticalClosingBarTakesTheEquationAlongY) {
  using Real = TypeParam;
  // Called on its own: pin and roller would need different abscissae.
  TrussModel<Real> m(4);
  m.nodeCount = 2;
  m.y[2] = 3;
  TrussSolution<Real> out(4);
  out.restX[1] = 2;  // the component the bar cannot use stays in the residual
  out.restY[1] = 6;
  SolveClosingBar(out, m.nodeCount, MeasureBar(m, 1, 2));
  EXPECT_EQ(out.barForce[1], -6);
  EXPECT_EQ(out.restY[1], 0);
  EXPECT_EQ(out.restY[2], 6);
  // The bar is vertical (c = 0, s = 1), so f = −(6/1) = −6, which moves 6 from restY[1] to
  // restY[2]. The residual is then |(2, 0)| + |(0, 6)| = 2 + 6.
  EXPECT_EQ(ResidualSum(out, m.nodeCount), 8);
}

TYPED_TEST(SolverTest, RoundTo3MovesNegativeValuesTowardZero) {
  using Real = TypeParam;
  struct Case {
    long double in;
    long double thousandths;  // the expected result is thousandths * 0.001L
    bool negativeZero;
  };
  // −0.0006 gives t = −0.1, truncated to negative zero; −0.0004 gives 0.1 and a positive zero;
  // −0.0016 gives −1.1 and so −0.001.
  const Case cases[] = {
      {2.0L, 2000, false},    {1.2346L, 1235, false},   {1.2344L, 1234, false},
      {-2.0L, -1999, false},  {-1.0L, -999, false},     {-1.2346L, -1234, false},
      {-7.0710678L, -7070, false}, {-0.0006L, 0, true}, {-0.0004L, 0, false},
      {-0.0016L, -1, false},  {0.0004L, 0, false},      {0.0006L, 1, false},
  };
  for (const Case& c : cases) {
    const Real got = RoundTo3(static_cast<Real>(c.in));
    EXPECT_EQ(got, static_cast<Real>(c.thousandths * 0.001L)) << static_cast<double>(c.in);
    EXPECT_EQ(std::signbit(got), c.negativeZero || c.thousandths < 0) << static_cast<double>(c.in);
  }
  // −0.0·1000 + 0.5 = 0.5 truncates to +0, so a negative zero input loses its sign.
  EXPECT_FALSE(std::signbit(RoundTo3(static_cast<Real>(-0.0))));
}

TYPED_TEST(SolverTest, VerdictTurnsAtHalfAThousandth) {
  using Real = TypeParam;
  // 0.0004 gives t = 0.9, truncated to 0, so equilibrium holds; 0.0006 gives 1.1 and fails.
  EXPECT_TRUE(EquilibriumVerified(static_cast<Real>(0.0004L)));
  EXPECT_FALSE(EquilibriumVerified(static_cast<Real>(0.0006L)));
  EXPECT_TRUE(EquilibriumVerified(static_cast<Real>(0)));
}

TEST(BarEndNodesTest, FollowsTheStripNumbering) {
  const struct {
    int32_t k, a, b;
  } cases[] = {{1, 1, 2}, {2, 1, 3}, {3, 2, 3}, {4, 2, 4}, {5, 3, 4}, {6, 3, 5},
               {19, 10, 11}, {19995, 9998, 9999}, {199997, 99999, 100000}};
  // Bar k starts at node a = trunc((k + 1)/2); odd k ends at a + 1 and even k at a + 2, e.g. k = 6
  // gives 3-5.
  for (const auto& c : cases) {
    const BarEnds ends = BarEndNodes(c.k);
    EXPECT_EQ(ends.a, c.a) << c.k;
    EXPECT_EQ(ends.b, c.b) << c.k;
  }
  // The first node is the truncated real product (k + 1) * 0.5 for every
  // bar of the largest truss and at the ends of the 32-bit range.
  for (int32_t k : {-3, -2, -1, 0, INT32_MAX - 1, INT32_MAX, INT32_MIN}) {
    // For INT32_MIN the product is −1073741823.5, truncated toward zero to −1073741823; for −2 and
    // −1 it gives 0.
    EXPECT_EQ(BarEndNodes(k).a, static_cast<int32_t>(std::trunc((static_cast<long double>(k) + 1) * 0.5L))) << k;
  }
  // An n-node strip has 2n − 3 bars, so this covers every bar of a 100000-node truss. ASSERT stops
  // the test at the first mismatch.
  for (int32_t k = 1; k <= 2 * 100000 - 3; ++k) {
    ASSERT_EQ(BarEndNodes(k).a, static_cast<int32_t>(std::trunc((static_cast<long double>(k) + 1) * 0.5L))) << k;
  }
}

}  // namespace
