// A train of loads (crane wheels, a vehicle's axles) moving along the deck
// of a girder, and the deck it moves on. The deck is the load nodes in
// ascending x joined by stringers: a load between two load nodes reaches
// them in proportion to its distance from each, a load exactly over a load
// node reaches that node alone, a load beyond the first or the last load
// node reaches none. The train moves in either direction; its head leads,
// so moving towards +x load i stands offset[i] behind the head (at
// head - offset[i]) and moving towards -x at head + offset[i]. As the head
// advances every load advances with it: a load's effect on a bar is
// linear between the positions where some load stands over a load node,
// the train's stops.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/real_types.h"
#include "core/truss_model.h"

namespace core {

template <class Real>
struct LoadTrain {
  std::vector<Real> loads;    // downwards, each > 0
  std::vector<Real> offsets;  // from the head: offsets[0] = 0, ascending
  Real factor = 1;            // the dynamic factor, on every load
};

// The load nodes sorted by x, or the first two that share an x (the deck
// would have a stringer of no length: a position would reach both).
template <class Real>
struct TrainDeck {
  std::vector<int32_t> nodes;
  std::vector<Real> x;
  int32_t sameX[2] = {0, 0};  // set when two load nodes share an x
};

// Where load i stands with the head at `head` moving in `direction`.
template <class Real>
Real LoadPosition(const LoadTrain<Real>& train, std::size_t i, Real head, int direction) {
  return static_cast<Real>(WideReal(head) - direction * WideReal(train.offsets[i]));
}

// The stringer a load at x stands on: its two deck nodes (indices) and the
// share of the load the second one takes; none beyond the deck's ends.
struct Stringer {
  std::size_t first = 0, second = 0;
  long double share = 0;
};

template <class Real>
std::optional<Stringer> StringerAt(const TrainDeck<Real>& deck, Real x) {
  const std::vector<Real>& at = deck.x;
  if (at.empty() || !(x >= at.front() && x <= at.back())) return std::nullopt;
  Stringer s;
  s.first = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), x) - at.begin()) - 1;
  if (s.first + 1 == at.size() && s.first > 0) --s.first;  // over the last node: the last stringer's end
  s.second = std::min(s.first + 1, at.size() - 1);
  if (s.second != s.first) s.share = (WideReal(x) - at[s.first]) / (WideReal(at[s.second]) - at[s.first]);
  return s;
}

template <class Real>
TrainDeck<Real> MakeTrainDeck(const TrussModel<Real>& girder, std::span<const int32_t> loadNodes) {
  TrainDeck<Real> deck;
  deck.nodes.assign(loadNodes.begin(), loadNodes.end());
  std::stable_sort(deck.nodes.begin(), deck.nodes.end(),
                   [&](int32_t a, int32_t b) { return girder.x[a] < girder.x[b]; });
  deck.x.reserve(deck.nodes.size());
  for (int32_t node : deck.nodes) deck.x.push_back(girder.x[node]);
  for (std::size_t m = 1; m < deck.nodes.size(); ++m) {
    if (deck.x[m] == deck.x[m - 1]) {
      deck.sameX[0] = std::min(deck.nodes[m - 1], deck.nodes[m]);
      deck.sameX[1] = std::max(deck.nodes[m - 1], deck.nodes[m]);
      break;
    }
  }
  return deck;
}

}  // namespace core
