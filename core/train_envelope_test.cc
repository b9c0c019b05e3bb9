// Load trains: the bars' kinematic influence lines against the unit-load
// solves, a two-wheel crane on a small Warren girder worked by hand, and
// the envelope against a brute-force scan of train positions at a step of
// a thousandth of a panel, evaluated from the unit-load ordinates.
#include "core/train_envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/influence.h"
#include "core/solvability.h"
#include "core/truss_test_util.h"

using namespace core;

namespace {

const long double kSqrt3 = std::sqrt(3.0L);

std::vector<int32_t> Numbers(int32_t count) {
  std::vector<int32_t> numbers(static_cast<std::size_t>(count));
  std::iota(numbers.begin(), numbers.end(), 1);
  return numbers;
}

LoadTrain<long double> Train(std::vector<long double> loads, std::vector<long double> spacings, long double factor = 1) {
  LoadTrain<long double> train;
  train.loads = std::move(loads);
  train.offsets.push_back(0);
  for (long double s : spacings) train.offsets.push_back(train.offsets.back() + s);
  train.factor = factor;
  return train;
}

TEST(TrainEnvelopeTest, KinematicLinesAreTheUnitLoadOrdinates) {
  for (const auto& [nodes, seed] : {std::pair{2, 2u}, {3, 4u}, {8, 3u}, {41, 6u}, {120, 5u}}) {
    const TrussModel<long double> girder = RandomGirder(nodes, seed);
    ASSERT_EQ(FindUnsolvableCause(girder).kind, UnsolvableKind::kNone);
    const std::vector<int32_t> loadNodes = Numbers(nodes);
    const std::vector<int32_t> bars = Numbers(BarCountOf(nodes));
    const auto unit = ComputeInfluence<long double>(girder, loadNodes, bars, 1);
    const GirderGeometry<long double> geometry(girder);
    const BarInfluenceLines<long double> lines(girder, geometry);
    std::vector<long double> line(loadNodes.size());
    long double largest = 0;
    for (long double o : unit.ordinates) largest = std::max(largest, std::fabs(o));
    for (int32_t k : bars) {
      lines.Ordinates(lines.BarForm(k), loadNodes, line);
      for (std::size_t j = 0; j < loadNodes.size(); ++j) {
        EXPECT_NEAR(line[j], unit.ordinates[j * bars.size() + static_cast<std::size_t>(k - 1)], 1e-12L * largest)
            << nodes << " nodes, bar " << k << ", load at " << j + 1;
      }
    }
    // The reactions' lines against the extremes the unit loads found.
    for (ReactionIndex r : {kRollerFy, kPinFx, kPinFy}) {
      lines.Ordinates(lines.ReactionForm(r), loadNodes, line);
      const auto& envelope = unit.reactions[static_cast<std::size_t>(r)];
      const long double most = *std::max_element(line.begin(), line.end());
      const long double least = *std::min_element(line.begin(), line.end());
      EXPECT_NEAR(std::max(most, 0.0L), envelope.maxPositive, 1e-12L) << nodes << " nodes, reaction " << r;
      EXPECT_NEAR(std::min(least, 0.0L), envelope.maxNegative, 1e-12L) << nodes << " nodes, reaction " << r;
    }
  }
}

// The Warren girder of sides 2 (nodes at x = 0, 1, ..., 4; pin 1, roller
// 5), a crane of two wheels of 80 at 1.0 on the bottom chord's nodes 1, 3,
// 5. Top chord 2-4 (bar 4): ordinates 0, -1/√3, 0 at x = 0, 2, 4, a
// triangle: the wheels anywhere on x = 2..3 (head leading towards +x) or
// 1..2 (towards -x) give 80 (1/√3 + 1/(2√3)) = 120/√3 of compression, first
// met with the head at 2 moving towards +x. Bottom chord 1-3 (bar 2):
// ordinates 0, 1/(2√3), 0: 60/√3 of tension. The roller: x/4, both wheels
// at its end: 80 (1 + 3/4) = 140, the head at 4 moving towards +x.
TEST(TrainEnvelopeTest, TwoWheelCraneOnAWarrenGirderByHand) {
  const TrussModel<long double> girder =
      MakeTruss<long double>({{0, 0}, {1, kSqrt3}, {2, 0}, {3, kSqrt3}, {4, 0}}, 1, 5);
  const std::vector<int32_t> deckNodes = {5, 1, 3};  // sorted by the deck
  const TrainDeck<long double> deck = MakeTrainDeck(girder, deckNodes);
  ASSERT_EQ(deck.nodes, (std::vector<int32_t>{1, 3, 5}));
  ASSERT_EQ(deck.sameX[0], 0);
  for (const long double factor : {1.0L, 1.25L}) {
    const auto crane = Train({80, 80}, {1.0L}, factor);
    for (int workers : {1, 2}) {
      const TrainResults<long double> r = ComputeTrainEnvelope(girder, deck, crane, workers);
      const TrainEnvelope<long double>& top = r.bars[4];
      EXPECT_EQ(top.tension.direction, 0);
      EXPECT_NEAR(top.compression.value, -120 / kSqrt3 * factor, 1e-15L);
      EXPECT_EQ(top.compression.head, 2);
      EXPECT_EQ(top.compression.direction, 1);
      const TrainEnvelope<long double>& bottom = r.bars[2];
      EXPECT_NEAR(bottom.tension.value, 60 / kSqrt3 * factor, 1e-15L);
      EXPECT_EQ(bottom.compression.direction, 0);
      const TrainEnvelope<long double>& roller = r.reactions[kRollerFy];
      EXPECT_NEAR(roller.tension.value, 140 * factor, 1e-15L);
      EXPECT_EQ(roller.tension.head, 4);
      EXPECT_EQ(roller.tension.direction, 1);
      EXPECT_EQ(roller.compression.direction, 0);
      EXPECT_EQ(r.reactions[kPinFx].tension.direction, 0);
      EXPECT_EQ(r.reactions[kPinFx].compression.direction, 0);
    }
  }
}

TEST(TrainEnvelopeTest, TwoLoadNodesAtOneXAreNamed) {
  const TrussModel<long double> girder = MakeTruss<long double>({{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1, 3);
  const std::vector<int32_t> deckNodes = {1, 2, 3, 4};
  const TrainDeck<long double> deck = MakeTrainDeck(girder, deckNodes);
  EXPECT_EQ(deck.sameX[0], 1);
  EXPECT_EQ(deck.sameX[1], 2);
}

// The effect of the train with its head at `head` moving in `direction`,
// from the unit-load ordinates of one line at the deck's nodes, a load
// within a billionth of a node taken as standing on it; `side` -1 takes a
// load on the deck's first node as not yet on it, +1 a load on its last
// node as already off.
long double ScannedEffect(const TrainDeck<long double>& deck, const LoadTrain<long double>& train,
                          const std::vector<long double>& eta, long double head, int direction, int side = 0) {
  long double sum = 0;
  for (std::size_t i = 0; i < train.loads.size(); ++i) {
    const long double x = head - direction * train.offsets[i];
    long double reached = 0;
    for (std::size_t m = 0; m < deck.x.size(); ++m) {
      if (std::fabs(x - deck.x[m]) < 1e-9L) {
        const bool off = (side < 0 && m == 0) || (side > 0 && m + 1 == deck.x.size());
        reached = off ? 0 : eta[m];
        break;
      }
      if (m + 1 < deck.x.size() && x > deck.x[m] && x < deck.x[m + 1]) {
        const long double w = (x - deck.x[m]) / (deck.x[m + 1] - deck.x[m]);
        reached = (1 - w) * eta[m] + w * eta[m + 1];
      }
    }
    sum += train.loads[i] * reached;
  }
  return sum * train.factor;
}

struct ScanCase {
  int32_t nodes;
  unsigned seed;
  long double wobble;
  bool bottomChordOnly;
  std::vector<long double> loads, spacings;
  long double factor;
};

TEST(TrainEnvelopeTest, NoScannedPositionGoesBeyondTheEnvelopeWhichIsReachedWhereItIsSaid) {
  const std::vector<ScanCase> cases = {
      {9, 3, 0.3L, true, {80, 80}, {2.0L}, 1.25L},
      {12, 4, 0.3L, false, {60, 120, 120}, {3.2L, 1.4L}, 1},
      {15, 5, 0.3L, true, {50, 100, 100, 70}, {0.7L, 4.1L, 0.3L}, 1.1L},
      {7, 6, 0.3L, false, {100, 100, 100}, {6.5L, 6.5L}, 1},  // longer than the girder
      {10, 7, 0.3L, true, {40}, {}, 1},
      {14, 8, 0.9L, false, {70, 30}, {1.3L}, 1},  // nodes out of order along x
      {13, 11, 0.9L, false, {20, 90, 90}, {0.4L, 2.2L}, 1},
  };
  for (const ScanCase& c : cases) {
    const TrussModel<long double> girder = RandomGirder(c.nodes, c.seed, c.wobble);
    ASSERT_EQ(FindUnsolvableCause(girder).kind, UnsolvableKind::kNone);
    std::vector<int32_t> loadNodes;
    for (int32_t j = 1; j <= c.nodes; ++j) {
      if (!c.bottomChordOnly || j % 2 == 1) loadNodes.push_back(j);
    }
    const TrainDeck<long double> deck = MakeTrainDeck(girder, loadNodes);
    ASSERT_EQ(deck.sameX[0], 0);
    const auto train = Train(c.loads, c.spacings, c.factor);
    const TrainResults<long double> results = ComputeTrainEnvelope(girder, deck, train, 2);
    if (c.wobble > 0.5L) {
      bool outOfOrder = false;
      for (std::size_t m = 1; m < deck.nodes.size(); ++m) outOfOrder = outOfOrder || deck.nodes[m] < deck.nodes[m - 1];
      ASSERT_TRUE(outOfOrder) << "seed " << c.seed;
    }
    const std::vector<int32_t> bars = Numbers(BarCountOf(c.nodes));
    const auto unit = ComputeInfluence<long double>(girder, deck.nodes, bars, 1);
    const long double panel = (deck.x.back() - deck.x.front()) / static_cast<long double>(deck.x.size() - 1);
    const long double step = panel / 1000;
    const long double reach = train.offsets.back();
    for (int32_t k : bars) {
      std::vector<long double> eta(deck.nodes.size());
      for (std::size_t m = 0; m < eta.size(); ++m) eta[m] = unit.ordinates[m * bars.size() + static_cast<std::size_t>(k - 1)];
      const TrainEnvelope<long double>& e = results.bars[static_cast<std::size_t>(k)];
      long double scale = 1e-9L;
      for (long double v : eta) scale = std::max(scale, std::fabs(v) * 1e-9L * 400);
      long double most = 0, least = 0;
      for (int direction : {1, -1}) {
        const long double from = deck.x.front() - reach - step, to = deck.x.back() + reach + step;
        for (long double head = from; head <= to; head += step) {
          const long double effect = ScannedEffect(deck, train, eta, head, direction);
          most = std::max(most, effect);
          least = std::min(least, effect);
        }
      }
      const auto label = ::testing::Message() << c.nodes << " nodes, seed " << c.seed << ", bar " << k;
      EXPECT_LE(most, e.tension.value + scale) << label;
      EXPECT_GE(least, e.compression.value - scale) << label;
      // The scan comes within a thousandth of a panel's change of the extreme.
      EXPECT_GE(most, e.tension.value - 0.01L * (e.tension.value - e.compression.value) - scale) << label;
      EXPECT_LE(least, e.compression.value + 0.01L * (e.tension.value - e.compression.value) + scale) << label;
      // Reached at the head's position said, or as a load steps onto the
      // deck's first node or off its last one there.
      for (const TrainExtreme<long double>* x : {&e.tension, &e.compression}) {
        if (x->direction == 0) continue;
        long double nearest = INFINITY;
        for (int side : {-1, 0, 1}) {
          const long double effect = ScannedEffect(deck, train, eta, x->head, x->direction, side);
          nearest = std::min(nearest, std::fabs(effect - x->value));
        }
        EXPECT_LE(nearest, scale) << label;
      }
      EXPECT_EQ(e.tension.direction == 0, e.tension.value == 0) << label;
      EXPECT_EQ(e.compression.direction == 0, e.compression.value == 0) << label;
    }
  }
}

}  // namespace
