// The envelope of a load train over every bar and reaction: each one's
// largest tension and compression under the train and the head's position
// and direction of travel that give it. Between two stops of the train
// (load_train.h) every load stays on one stringer, so the effect is linear
// there and its extremes lie at the stops: a sweep over the stops in
// ascending head position carries the effect and its slope from stop to
// stop, and the position found is evaluated again directly, load by load,
// so the value given is that of the position. Where a load steps onto the
// deck's first node or off its last one the effect jumps; both sides of the
// jump are weighed (a load that has just left the deck is off it). The
// influence lines come from the bars' kinematics (bar_influence_lines.h),
// one at a time; the bars fall in two halves, two threads when there are
// two workers, and the results do not depend on the number of workers.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/bar_influence_lines.h"
#include "core/influence.h"
#include "core/load_set_solver.h"
#include "core/load_train.h"
#include "core/real_types.h"
#include "core/truss_model.h"
#include "core/workers.h"

namespace core {

// One extreme: direction 0 when the train never gives that sign.
template <class Real>
struct TrainExtreme {
  Real value = 0;
  Real head = 0;
  int direction = 0;  // +1 moving towards +x, -1 towards -x
};

template <class Real>
struct TrainEnvelope {
  TrainExtreme<Real> tension, compression;  // largest positive, most negative
};

template <class Real>
struct TrainResults {
  std::vector<TrainEnvelope<Real>> bars;  // entries 1..barCount; entry 0 unused
  std::array<TrainEnvelope<Real>, 3> reactions;  // by ReactionIndex
};

// What a load standing exactly over the deck's end nodes counts at a stop:
// on the deck, or (just before the stop) not yet on the first node, or
// (just after) already off the last one.
enum class StopSide { kAt, kBefore, kAfter };

// The deck, the train and its stops in both directions: everything the
// envelope of one influence line needs besides the line.
template <class Real>
class TrainSweep {
 public:
  TrainSweep(const TrainDeck<Real>& deck, const LoadTrain<Real>& train)
      : deck_(deck), train_(train), stops_{ListTrainStops(deck, train, 1), ListTrainStops(deck, train, -1)} {
    inverseLength_.resize(deck.x.size());
    for (std::size_t m = 0; m + 1 < deck.x.size(); ++m) {
      inverseLength_[m] = 1 / (WideReal(deck.x[m + 1]) - deck.x[m]);
    }
    kink_.resize(deck.x.size());
  }

  // The envelope of the line with ordinates[m] at deck node m.
  TrainEnvelope<Real> Envelope(std::span<const Real> ordinates) {
    SetKinks(ordinates);
    Best most{}, least{};
    for (std::size_t d = 0; d < stops_.size(); ++d) Sweep(d, ordinates, most, least);
    TrainEnvelope<Real> envelope;
    envelope.tension = ExtremeOf(most, ordinates);
    envelope.compression = ExtremeOf(least, ordinates);
    return envelope;
  }

  // The effect with the head at group `group` of direction index d (0 for
  // +x, 1 for -x), load by load, the factor included.
  WideReal EffectAt(std::size_t d, std::size_t group, StopSide side, std::span<const Real> ordinates) const {
    const TrainStops<Real>& list = stops_[d];
    const Real head = list.stops[list.groupStart[group]].head;
    const std::size_t last = deck_.x.size() - 1;
    WideReal sum = 0;
    for (std::size_t i = 0; i < train_.loads.size(); ++i) {
      int32_t over = -1;  // the deck node the load stands over at this stop
      for (std::size_t t = list.groupStart[group]; t < list.groupStart[group + 1]; ++t) {
        if (list.stops[t].loadIndex == static_cast<int32_t>(i)) over = list.stops[t].node;
      }
      WideReal ordinate = 0;
      if (over >= 0) {
        const bool off = (side == StopSide::kBefore && over == 0) ||
                         (side == StopSide::kAfter && static_cast<std::size_t>(over) == last);
        ordinate = off ? WideReal{0} : WideReal(ordinates[static_cast<std::size_t>(over)]);
      } else {
        ordinate = Interpolated(WideReal(head) - list.direction * WideReal(train_.offsets[i]), ordinates);
      }
      sum += train_.loads[i] * ordinate;
    }
    return sum * train_.factor;
  }

  const TrainStops<Real>& Stops(std::size_t d) const { return stops_[d]; }

 private:
  struct Best {
    WideReal value = 0;
    std::size_t direction = 0, group = 0;
    StopSide side = StopSide::kAt;
    bool found = false;
  };

  // The change of slope as a load crosses deck node m towards +x.
  void SetKinks(std::span<const Real> eta) {
    const std::size_t count = eta.size();
    WideReal slopeBefore = 0;
    for (std::size_t m = 0; m < count; ++m) {
      const WideReal slopeAfter = m + 1 < count ? (WideReal(eta[m + 1]) - eta[m]) * inverseLength_[m] : WideReal{0};
      kink_[m] = slopeAfter - slopeBefore;
      slopeBefore = slopeAfter;
    }
  }

  static void Weigh(WideReal value, std::size_t d, std::size_t group, StopSide side, Best& most, Best& least) {
    if (value > most.value) most = {value, d, group, side, true};
    if (value < least.value) least = {value, d, group, side, true};
  }

  void Sweep(std::size_t d, std::span<const Real> eta, Best& most, Best& least) const {
    const TrainStops<Real>& list = stops_[d];
    const std::size_t last = eta.size() - 1;
    const WideReal first = eta[0], end = eta[last];
    WideReal effect = 0, slope = 0, head = 0;
    std::size_t onDeck = 0;  // loads on the deck after the last stop
    for (std::size_t g = 0; g + 1 < list.groupStart.size(); ++g) {
      const std::size_t from = list.groupStart[g], to = list.groupStart[g + 1];
      const WideReal at = list.stops[from].head;
      effect += slope * (at - head);
      head = at;
      WideReal stepOn = 0, stepOff = 0;
      bool on = false, off = false;
      for (std::size_t t = from; t < to; ++t) {
        const TrainStop<Real>& stop = list.stops[t];
        const auto m = static_cast<std::size_t>(stop.node);
        slope += stop.load * kink_[m];
        if (m == 0) stepOn += stop.load * first, on = true, ++onDeck;
        if (m == last) stepOff += stop.load * end, off = true, --onDeck;
      }
      if (on) Weigh(effect * train_.factor, d, g, StopSide::kBefore, most, least);
      effect += stepOn;
      Weigh(effect * train_.factor, d, g, StopSide::kAt, most, least);
      effect -= stepOff;
      if (off) Weigh(effect * train_.factor, d, g, StopSide::kAfter, most, least);
      // With the deck empty the effect is nought, whatever the sums' rounding left.
      if (onDeck == 0) effect = slope = 0;
    }
  }

  TrainExtreme<Real> ExtremeOf(const Best& best, std::span<const Real> ordinates) const {
    TrainExtreme<Real> extreme;
    if (!best.found) return extreme;
    const TrainStops<Real>& list = stops_[best.direction];
    const WideReal value = EffectAt(best.direction, best.group, best.side, ordinates);
    // A sign the direct sum does not confirm was the running sum's rounding.
    if ((value > 0) != (best.value > 0) || value == 0) return extreme;
    extreme.value = static_cast<Real>(value);
    extreme.head = list.stops[list.groupStart[best.group]].head;
    extreme.direction = list.direction;
    return extreme;
  }

  // The ordinate a load at x reaches through the stringers.
  WideReal Interpolated(WideReal x, std::span<const Real> eta) const {
    const std::vector<Real>& deckX = deck_.x;
    if (x < deckX.front() || x > deckX.back()) return 0;
    const auto after = std::upper_bound(deckX.begin(), deckX.end(), x);
    if (after == deckX.end()) return eta.back();
    const auto m = static_cast<std::size_t>(after - deckX.begin()) - 1;
    if (x == WideReal(deckX[m])) return eta[m];
    return eta[m] + (WideReal(eta[m + 1]) - eta[m]) * (x - deckX[m]) * inverseLength_[m];
  }

  const TrainDeck<Real>& deck_;
  const LoadTrain<Real>& train_;
  std::array<TrainStops<Real>, 2> stops_;
  std::vector<WideReal> inverseLength_;  // of each stringer
  std::vector<WideReal> kink_;
};

namespace train_detail {

template <class Real>
void BarEnvelopes(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry, const TrainDeck<Real>& deck,
                  const LoadTrain<Real>& train, int32_t firstBar, int32_t lastBar, TrainResults<Real>& out) {
  BarInfluenceLines<Real> lines(girder, geometry);
  TrainSweep<Real> sweep(deck, train);
  std::vector<Real> ordinates(deck.nodes.size());
  for (int32_t k = firstBar; k <= lastBar; ++k) {
    lines.BarLine(k, deck.nodes, ordinates);
    out.bars[static_cast<std::size_t>(k)] = sweep.Envelope(ordinates);
  }
}

}  // namespace train_detail

// The train's envelope of every bar and reaction of `girder` (which must
// have passed FindUnsolvableCause; its own loads are not used) on `deck`
// (no two nodes at one x, at least one node). `workers` is 1 or 2.
template <class Real>
TrainResults<Real> ComputeTrainEnvelope(const TrussModel<Real>& girder, const TrainDeck<Real>& deck,
                                        const LoadTrain<Real>& train, int workers) {
  const int32_t bars = BarCountOf(girder.nodeCount);
  TrainResults<Real> results;
  results.bars.resize(static_cast<std::size_t>(bars) + 1);
  const GirderGeometry<Real> geometry(girder);
  const int32_t half = bars / 2;
  const std::size_t work = deck.nodes.size() * train.loads.size() * static_cast<std::size_t>(bars);
  InTwoHalves(
      workers >= 2 && work >= kWorkForTwoThreads,
      [&] { train_detail::BarEnvelopes(girder, geometry, deck, train, 1, half, results); },
      [&] { train_detail::BarEnvelopes(girder, geometry, deck, train, half + 1, bars, results); });
  BarInfluenceLines<Real> lines(girder, geometry);
  TrainSweep<Real> sweep(deck, train);
  std::vector<Real> ordinates(deck.nodes.size());
  for (ReactionIndex r : {kRollerFy, kPinFx, kPinFy}) {
    lines.ReactionLine(r, deck.nodes, ordinates);
    results.reactions[static_cast<std::size_t>(r)] = sweep.Envelope(ordinates);
  }
  return results;
}

}  // namespace core
