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
#include <span>
#include <vector>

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
