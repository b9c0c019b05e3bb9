// Influence lines on a Warren girder of equilateral triangles worked out by
// hand, envelopes known by its symmetry, and the two rules that make the
// results trustworthy: an ordinate is the single-load solve's force to the
// bit, and two workers give what one gives.
#include "core/influence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "core/solvability.h"
#include "core/truss_test_util.h"

using namespace core;

namespace {

const long double kSqrt3 = std::sqrt(3.0L);

// Five nodes, sides of 2: 1 (0,0), 2 (1,√3), 3 (2,0), 4 (3,√3), 5 (4,0);
// pin at 1, roller at 5. Its bars: 1-2, 1-3, 2-3, 2-4, 3-4, 3-5, 4-5.
TrussModel<long double> Warren() {
  return MakeTruss<long double>({{0, 0}, {1, kSqrt3}, {2, 0}, {3, kSqrt3}, {4, 0}}, 1, 5);
}

std::vector<int32_t> AllNodes(int32_t n) {
  std::vector<int32_t> nodes(static_cast<std::size_t>(n));
  std::iota(nodes.begin(), nodes.end(), 1);
  return nodes;
}

// By joints: with the load at node j the reactions are 1 - x/4 and x/4,
// and every bar force is a number of quarters over √3.
TEST(InfluenceTest, WarrenOrdinatesAreTheHandWorkedOnes) {
  const long double quarters[5][7] = {
      {0, 0, 0, 0, 0, 0, 0},
      {-6, 3, -2, -2, 2, 1, -2},
      {-4, 2, 4, -4, 4, 2, -4},
      {-2, 1, 2, -2, -2, 3, -6},
      {0, 0, 0, 0, 0, 0, 0},
  };
  const TrussModel<long double> girder = Warren();
  const std::vector<int32_t> nodes = AllNodes(5);
  const std::vector<int32_t> bars = {1, 2, 3, 4, 5, 6, 7};
  const auto results = ComputeInfluence<long double>(girder, nodes, bars, 1);
  ASSERT_EQ(results.ordinates.size(), 35u);
  for (int j = 0; j < 5; ++j) {
    for (int k = 0; k < 7; ++k) {
      const long double expected = quarters[j][k] / (4 * kSqrt3);
      const long double ordinate = results.ordinates[static_cast<std::size_t>(j * 7 + k)];
      EXPECT_NEAR(ordinate, expected, 1e-18L) << "load at " << j + 1 << ", bar " << k + 1;
      EXPECT_EQ(RoundTo3(ordinate), RoundTo3(expected)) << "load at " << j + 1 << ", bar " << k + 1;
    }
  }
  // The printed digits of two of them, as the report shows them.
  EXPECT_EQ(RoundTo3(results.ordinates[2 * 7 + 2]), 577 * 0.001L);   // bar 2-3, load at 3: 1/√3
  EXPECT_EQ(RoundTo3(results.ordinates[1 * 7 + 0]), -865 * 0.001L);  // bar 1-2, load at 2: -√3/2
}

TEST(InfluenceTest, WarrenReactionEnvelopes) {
  const auto r = ComputeInfluence<long double>(Warren(), AllNodes(5), {}, 1);
  // The roller takes x/4 of the load: 0, 1/4, 1/2, 3/4, 1.
  EXPECT_EQ(r.reactions[kRollerFy].maxPositive, 1);
  EXPECT_EQ(r.reactions[kRollerFy].maxPositiveNode, 5);
  EXPECT_EQ(r.reactions[kRollerFy].sumPositive, 2.5L);
  EXPECT_EQ(r.reactions[kRollerFy].maxNegativeNode, 0);
  EXPECT_EQ(r.reactions[kPinFy].maxPositive, 1);
  EXPECT_EQ(r.reactions[kPinFy].maxPositiveNode, 1);
  EXPECT_EQ(r.reactions[kPinFy].sumPositive, 2.5L);
  EXPECT_EQ(r.reactions[kPinFx].maxPositiveNode, 0);
  EXPECT_EQ(r.reactions[kPinFx].maxNegativeNode, 0);
  EXPECT_EQ(r.reactions[kPinFx].sumPositive, 0);
}

// Mirrored, bar k is bar 8-k and node j is node 6-j: the envelopes agree.
TEST(InfluenceTest, SymmetricGirderHasMirroredEnvelopes) {
  const auto r = ComputeInfluence<long double>(Warren(), AllNodes(5), {}, 1);
  ASSERT_EQ(r.bars.size(), 8u);
  for (int k = 1; k <= 7; ++k) {
    const auto& bar = r.bars[static_cast<std::size_t>(k)];
    const auto& mirror = r.bars[static_cast<std::size_t>(8 - k)];
    EXPECT_NEAR(bar.maxPositive, mirror.maxPositive, 1e-18L) << k;
    EXPECT_NEAR(bar.maxNegative, mirror.maxNegative, 1e-18L) << k;
    EXPECT_NEAR(bar.sumPositive, mirror.sumPositive, 1e-18L) << k;
    EXPECT_NEAR(bar.sumNegative, mirror.sumNegative, 1e-18L) << k;
    EXPECT_EQ(bar.maxPositiveNode == 0, mirror.maxPositiveNode == 0) << k;
    if (bar.maxPositiveNode != 0) {
      EXPECT_EQ(bar.maxPositiveNode, 6 - mirror.maxPositiveNode) << k;
    }
    if (bar.maxNegativeNode != 0) {
      EXPECT_EQ(bar.maxNegativeNode, 6 - mirror.maxNegativeNode) << k;
    }
  }
  // The diagonal 2-3: -1/2, 1 and 1/2 over √3 with the load at nodes 2, 3, 4.
  const auto& diagonal = r.bars[3];
  EXPECT_EQ(diagonal.maxPositiveNode, 3);
  EXPECT_EQ(diagonal.maxNegativeNode, 2);
  EXPECT_NEAR(diagonal.sumPositive, 1.5L / kSqrt3, 1e-18L);
  EXPECT_NEAR(diagonal.sumNegative, -0.5L / kSqrt3, 1e-18L);
  // The bottom chord is never compressed, the top chord never stretched.
  EXPECT_EQ(r.bars[2].maxNegativeNode, 0);
  EXPECT_EQ(r.bars[4].maxPositiveNode, 0);
  EXPECT_EQ(r.bars[4].maxNegativeNode, 3);
}

TEST(InfluenceTest, OrdinatesAreTheSingleLoadSolvesToTheBit) {
  for (const auto& [nodes, seed] : {std::pair{2, 2u}, {3, 4u}, {8, 3u}, {41, 6u}, {120, 5u}}) {
    const TrussModel<long double> girder = RandomGirder(nodes, seed);
    ASSERT_EQ(FindUnsolvableCause(girder).kind, UnsolvableKind::kNone);
    const std::vector<int32_t> loadNodes = AllNodes(nodes);
    const std::vector<int32_t> bars = AllNodes(BarCountOf(nodes));
    const auto results = ComputeInfluence<long double>(girder, loadNodes, bars, 2);
    for (int32_t j = 1; j <= nodes; ++j) {
      TrussModel<long double> single = girder;
      single.py[j] = -1;
      TrussSolution<long double> solved(nodes);
      SolveTruss(single, solved);
      for (int32_t k = 1; k <= solved.barCount; ++k) {
        const long double ordinate = results.ordinates[static_cast<std::size_t>((j - 1) * solved.barCount + k - 1)];
        ASSERT_EQ(0, std::memcmp(&ordinate, &solved.barForce[k], 10))
            << nodes << " nodes, load at " << j << ", bar " << k;
      }
    }
  }
}

// Any load set, not only a unit load: the engine's results are those of
// the single solve to the bit, residual included, and one engine serves
// load set after load set.
TEST(LoadSetSolverTest, EveryLoadSetIsTheSingleSolveToTheBit) {
  TrussModel<long double> girder = RandomGirder(57, 9);
  std::mt19937 random(11);
  std::uniform_real_distribution<long double> load(-50, 50);
  const GirderGeometry<long double> geometry(girder);
  LoadSetSolver<long double> engine(girder, geometry);
  for (int set = 0; set < 3; ++set) {
    TrussModel<long double> loaded = girder;
    for (int32_t i = 1; i <= 57; ++i) {
      loaded.px[i] = load(random);
      loaded.py[i] = load(random);
    }
    TrussSolution<long double> single(57);
    SolveTruss(loaded, single);
    engine.Solve(LoadsOf(loaded), true);
    const TrussSolution<long double>& many = engine.solution();
    ASSERT_EQ(many.barCount, single.barCount);
    for (int32_t k = 1; k <= single.barCount; ++k) {
      ASSERT_EQ(0, std::memcmp(&many.barForce[k], &single.barForce[k], 10)) << "set " << set << ", bar " << k;
    }
    EXPECT_EQ(0, std::memcmp(&many.reactions.rollerFy, &single.reactions.rollerFy, 10));
    EXPECT_EQ(0, std::memcmp(&many.reactions.pinFx, &single.reactions.pinFx, 10));
    EXPECT_EQ(0, std::memcmp(&many.reactions.pinFy, &single.reactions.pinFy, 10));
    EXPECT_EQ(0, std::memcmp(&many.residual, &single.residual, 10));
  }
}

void ExpectSameEnvelope(const InfluenceEnvelope<long double>& a, const InfluenceEnvelope<long double>& b) {
  EXPECT_EQ(a.maxPositive, b.maxPositive);
  EXPECT_EQ(a.maxPositiveNode, b.maxPositiveNode);
  EXPECT_EQ(a.maxNegative, b.maxNegative);
  EXPECT_EQ(a.maxNegativeNode, b.maxNegativeNode);
  EXPECT_EQ(a.sumPositive, b.sumPositive);
  EXPECT_EQ(a.sumNegative, b.sumNegative);
}

// Big enough for the second thread to start.
TEST(InfluenceTest, TwoWorkersGiveWhatOneGives) {
  const TrussModel<long double> girder = RandomGirder(301, 7);
  const std::vector<int32_t> loadNodes = AllNodes(301);
  const std::vector<int32_t> bars = {1, 300, 599};
  const auto one = ComputeInfluence<long double>(girder, loadNodes, bars, 1);
  const auto two = ComputeInfluence<long double>(girder, loadNodes, bars, 2);
  for (std::size_t k = 1; k < one.bars.size(); ++k) ExpectSameEnvelope(one.bars[k], two.bars[k]);
  for (std::size_t r = 0; r < 3; ++r) ExpectSameEnvelope(one.reactions[r], two.reactions[r]);
  EXPECT_EQ(one.ordinates, two.ordinates);
}

// The envelope over a subset of load nodes sees only those.
TEST(InfluenceTest, OnlyTheListedLoadNodesAreLoaded) {
  const std::vector<int32_t> odd = {1, 3, 5};
  const std::vector<int32_t> diagonal = {3};
  const auto r = ComputeInfluence<long double>(Warren(), odd, diagonal, 1);
  ASSERT_EQ(r.ordinates.size(), 3u);
  EXPECT_NEAR(r.ordinates[1], 1 / kSqrt3, 1e-18L);
  EXPECT_EQ(r.bars[3].maxNegativeNode, 0);  // its compression came from node 2
  EXPECT_NEAR(r.bars[3].sumPositive, 1 / kSqrt3, 1e-18L);
}

}  // namespace
