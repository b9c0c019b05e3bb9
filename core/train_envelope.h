// The envelope of a load train over every bar and reaction: each one's
// largest tension and compression under the train and the head's position
// and direction of travel that give it. Between two stops of the train
// (load_train.h) every load stays on one stringer, so the effect is linear
// there and its extremes lie at the stops: a sweep over the stops in
// ascending head position carries the slope of the effect, and the effect
// is evaluated directly, load by load, where it can have an extreme. Where
// a load steps onto the deck's first node or off its last one the effect
// jumps; both sides of the jump are weighed (a load that has just left the
// deck is off it). A bar's influence line is two straight stretches
// (bar_influence_lines.h), so along the deck it bends only at the load
// nodes where the stretches meet and at the deck's ends: only the stops
// over those nodes count, a handful a bar whatever the girder's length.
// The bars fall in two halves, two threads when there are two workers, and
// the results do not depend on the number of workers.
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

// The envelope of one influence line after another under one train on one
// deck. A line is given by its ordinates at its breaks: the deck nodes
// (ascending, the first and the last among them) between which it is
// straight. The sweep carries only the slope of the effect from stop to
// stop and evaluates the effect directly where the slope turns from rising
// to level or falling (a largest value) or from falling to level or rising
// (a smallest one), and where a load steps onto or off the deck. A slope
// within rounding of level counts as level, so that of a stretch of equal
// effect the first position met is given. The tables grow to the largest
// line met and are then reused; the stops of a line given at every deck
// node are the same for every such line, listed and sorted once.
template <class Real>
class TrainSweep {
 public:
  TrainSweep(const TrainDeck<Real>& deck, const LoadTrain<Real>& train)
      : deck_(deck), train_(train), overNode_(train.loads.size(), -1) {
    for (const Real load : train.loads) totalLoad_ += load;
    breaks_.reserve(deck.nodes.size());
    ordinate_.reserve(deck.nodes.size());
  }

  // The envelope of `form` on the deck.
  TrainEnvelope<Real> Envelope(const InfluenceLineForm<Real>& form) {
    FindBreaks(form);
    for (int32_t m : breaks_) ordinate_.push_back(form.Ordinate(deck_.nodes[static_cast<std::size_t>(m)]));
    for (int d = 0; d < 2; ++d) ListStops(d == 0 ? 1 : -1, stops_[d]);
    return SweepBoth(stops_);
  }

  // The envelope of a line given at every deck node.
  TrainEnvelope<Real> Envelope(std::span<const Real> ordinates) {
    breaks_.clear();
    ordinate_.clear();
    for (std::size_t m = 0; m < ordinates.size(); ++m) {
      breaks_.push_back(static_cast<int32_t>(m));
      ordinate_.push_back(ordinates[m]);
    }
    if (everyNodeStops_[0].empty()) {
      for (int d = 0; d < 2; ++d) ListStops(d == 0 ? 1 : -1, everyNodeStops_[d]);
    }
    return SweepBoth(everyNodeStops_);
  }

 private:
  struct Stop {
    WideReal head;
    int32_t load;
    int32_t breakIndex;
  };
  struct Best {
    WideReal value = 0;
    WideReal head = 0;
    int direction = 0;
  };

  // The deck nodes where the line's two stretches meet, and the ends.
  void FindBreaks(const InfluenceLineForm<Real>& form) {
    breaks_.clear();
    ordinate_.clear();
    const std::vector<int32_t>& nodes = deck_.nodes;
    const std::size_t count = nodes.size();
    breaks_.push_back(0);
    for (std::size_t m = 0; m + 1 < count; ++m) {
      if (form.SameStretch(nodes[m], nodes[m + 1])) continue;
      if (breaks_.back() != static_cast<int32_t>(m)) breaks_.push_back(static_cast<int32_t>(m));
      breaks_.push_back(static_cast<int32_t>(m + 1));
    }
    if (breaks_.back() != static_cast<int32_t>(count - 1)) breaks_.push_back(static_cast<int32_t>(count - 1));
  }

  WideReal BreakX(std::size_t q) const { return deck_.x[static_cast<std::size_t>(breaks_[q])]; }

  // The slope of the line after break q (none after the last).
  WideReal SlopeAfter(std::size_t q) const {
    if (q + 1 >= breaks_.size()) return 0;
    return (ordinate_[q + 1] - ordinate_[q]) / (BreakX(q + 1) - BreakX(q));
  }

  // The line's change of slope at each break, and the steepest slope.
  WideReal SetKinks() {
    kink_.resize(breaks_.size());
    WideReal before = 0, steepest = 0;
    for (std::size_t q = 0; q < breaks_.size(); ++q) {
      const WideReal after = SlopeAfter(q);
      kink_[q] = after - before;
      before = after;
      steepest = std::max(steepest, after < 0 ? -after : after);
    }
    return steepest;
  }

  TrainEnvelope<Real> SweepBoth(const std::array<std::vector<Stop>, 2>& stops) {
    const WideReal level = SetKinks() * totalLoad_ * 1e-12L;
    Best most, least;
    for (int d = 0; d < 2; ++d) Sweep(stops[d], d == 0 ? 1 : -1, level, most, least);
    TrainEnvelope<Real> envelope;
    envelope.tension = ExtremeOf(most);
    envelope.compression = ExtremeOf(least);
    return envelope;
  }

  // Every load over every break, in ascending head position.
  void ListStops(int direction, std::vector<Stop>& stops) const {
    stops.clear();
    for (std::size_t q = 0; q < breaks_.size(); ++q) {
      for (std::size_t i = 0; i < train_.loads.size(); ++i) {
        const WideReal head = BreakX(q) + direction * WideReal(train_.offsets[i]);
        stops.push_back({head, static_cast<int32_t>(i), static_cast<int32_t>(q)});
      }
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.head < b.head; });
  }

  static int Trend(WideReal slope, WideReal level) { return slope > level ? 1 : (slope < -level ? -1 : 0); }

  void Sweep(const std::vector<Stop>& stops, int direction, WideReal level, Best& most, Best& least) {
    const auto last = static_cast<int32_t>(breaks_.size()) - 1;
    WideReal slope = 0;
    int trend = 0;
    for (std::size_t t = 0; t < stops.size();) {
      const std::size_t from = t;
      bool on = false, off = false;
      for (; t < stops.size() && stops[t].head == stops[from].head; ++t) {
        const Stop& stop = stops[t];
        slope += train_.loads[static_cast<std::size_t>(stop.load)] * kink_[static_cast<std::size_t>(stop.breakIndex)];
        on = on || stops[t].breakIndex == 0;
        off = off || stops[t].breakIndex == last;
      }
      const int before = trend;
      trend = Trend(slope, level);
      const bool turns = (before > 0 && trend <= 0) || (before < 0 && trend >= 0);
      if (on || off || turns) WeighStop(stops, from, t, direction, on, off, most, least);
    }
  }

  // The effect at the stop of stops[from, to), on each side of a load
  // stepping onto or off the deck.
  void WeighStop(const std::vector<Stop>& stops, std::size_t from, std::size_t to, int direction, bool on, bool off,
                 Best& most, Best& least) {
    for (std::size_t t = from; t < to; ++t) overNode_[static_cast<std::size_t>(stops[t].load)] = stops[t].breakIndex;
    const WideReal head = stops[from].head;
    if (on) Weigh(EffectAt(head, direction, StopSide::kBefore), head, direction, most, least);
    Weigh(EffectAt(head, direction, StopSide::kAt), head, direction, most, least);
    if (off) Weigh(EffectAt(head, direction, StopSide::kAfter), head, direction, most, least);
    for (std::size_t t = from; t < to; ++t) overNode_[static_cast<std::size_t>(stops[t].load)] = -1;
  }

  // Ties within rounding keep the position met first.
  static void Weigh(WideReal value, WideReal head, int direction, Best& most, Best& least) {
    const WideReal margin = (value < 0 ? -value : value) * 1e-15L;
    if (value > most.value + margin) most = {value, head, direction};
    if (value < least.value - margin) least = {value, head, direction};
  }

  // The effect with the head at `head`, load by load, the factor included:
  // a load over a break of this stop (overNode_) takes the break's
  // ordinate, any other one the point of its straight stretch.
  WideReal EffectAt(WideReal head, int direction, StopSide side) const {
    const auto last = static_cast<int32_t>(breaks_.size()) - 1;
    WideReal sum = 0;
    for (std::size_t i = 0; i < train_.loads.size(); ++i) {
      const int32_t over = overNode_[i];
      WideReal ordinate = 0;
      if (over >= 0) {
        const bool away = (side == StopSide::kBefore && over == 0) || (side == StopSide::kAfter && over == last);
        ordinate = away ? WideReal{0} : ordinate_[static_cast<std::size_t>(over)];
      } else {
        ordinate = Interpolated(head - direction * WideReal(train_.offsets[i]));
      }
      sum += train_.loads[i] * ordinate;
    }
    return sum * train_.factor;
  }

  // The ordinate a load at x, over no break, reaches.
  WideReal Interpolated(WideReal x) const {
    if (!(x > BreakX(0) && x < BreakX(breaks_.size() - 1))) return 0;
    std::size_t low = 0, high = breaks_.size() - 1;  // BreakX(low) < x < BreakX(high)
    while (high - low > 1) {
      const std::size_t middle = (low + high) / 2;
      (BreakX(middle) <= x ? low : high) = middle;
    }
    return ordinate_[low] + (ordinate_[high] - ordinate_[low]) * (x - BreakX(low)) / (BreakX(high) - BreakX(low));
  }

  static TrainExtreme<Real> ExtremeOf(const Best& best) {
    TrainExtreme<Real> extreme;
    if (best.value == 0) return extreme;
    extreme.value = static_cast<Real>(best.value);
    extreme.head = static_cast<Real>(best.head);
    extreme.direction = best.direction;
    return extreme;
  }

  const TrainDeck<Real>& deck_;
  const LoadTrain<Real>& train_;
  WideReal totalLoad_ = 0;
  std::vector<int32_t> breaks_;      // deck indices
  std::vector<WideReal> ordinate_;   // the line's ordinate at each break
  std::vector<WideReal> kink_;       // the line's change of slope at each break
  std::array<std::vector<Stop>, 2> stops_;           // of the line swept, towards +x and -x
  std::array<std::vector<Stop>, 2> everyNodeStops_;  // of a line given at every deck node
  std::vector<int32_t> overNode_;    // per load: the break it stands over at the stop weighed, or -1
};

namespace train_detail {

template <class Real>
void BarEnvelopes(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry, const TrainDeck<Real>& deck,
                  const LoadTrain<Real>& train, int32_t firstBar, int32_t lastBar, TrainResults<Real>& out) {
  const BarInfluenceLines<Real> lines(girder, geometry);
  TrainSweep<Real> sweep(deck, train);
  for (int32_t k = firstBar; k <= lastBar; ++k) out.bars[static_cast<std::size_t>(k)] = sweep.Envelope(lines.BarForm(k));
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
  const std::size_t work = deck.nodes.size() * static_cast<std::size_t>(bars);
  InTwoHalves(
      workers >= 2 && work >= kWorkForTwoThreads,
      [&] { train_detail::BarEnvelopes(girder, geometry, deck, train, 1, half, results); },
      [&] { train_detail::BarEnvelopes(girder, geometry, deck, train, half + 1, bars, results); });
  const BarInfluenceLines<Real> lines(girder, geometry);
  TrainSweep<Real> sweep(deck, train);
  for (ReactionIndex r : {kRollerFy, kPinFx, kPinFy}) {
    results.reactions[static_cast<std::size_t>(r)] = sweep.Envelope(lines.ReactionForm(r));
  }
  return results;
}

}  // namespace core
