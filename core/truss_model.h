// TrussModel: one plane truss girder that is a strip of triangles. Tables are
// indexed from 1 and sized once for the program's largest truss; the bars are
// implicit in the node numbering (node i joins i+1 and i+2, plus the closing
// bar between the last two nodes). The loads px, py are the girder's as read:
// the solver's results go to a TrussSolution and never write them. The
// tables start as zeros without being written (ZeroedAllocator); a run fills
// entries only up to its node count, so Clear gives the next run over the
// same tables a fresh model by zeroing just those.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/zeroed_allocator.h"

namespace core {

// The number of bars of a truss of `nodes` nodes: 2N-3, none below 2 nodes.
inline int32_t BarCountOf(int32_t nodes) { return nodes >= 2 ? 2 * nodes - 3 : 0; }

template <class Real>
struct TrussModel {
  using Table = std::vector<Real, ZeroedAllocator<Real>>;

  explicit TrussModel(int32_t capacityNodes)
      : capacity(capacityNodes),
        x(capacityNodes + 1),
        y(capacityNodes + 1),
        px(capacityNodes + 1),
        py(capacityNodes + 1) {}

  // Back to the state of a freshly made model: the entries a truss of
  // nodeCount nodes can have filled are zeroed, then the scalars. A model
  // that is fresh already costs one entry per table.
  void Clear() {
    const int32_t filled = std::clamp(nodeCount, 0, capacity);
    for (Table* table : {&x, &y, &px, &py}) std::fill_n(table->begin(), filled + 1, Real{0});
    nodeCount = pinNode = rollerNode = 0;
  }

  int32_t capacity;  // largest node count the tables hold
  int32_t nodeCount = 0;
  Table x, y, px, py;  // entries 1..capacity; entry 0 unused
  int32_t pinNode = 0;
  int32_t rollerNode = 0;
};

struct BarEnds {
  int32_t a;
  int32_t b;
};

// The two end nodes of bar k (k >= 1): a = (k+1) div 2, and b = k - a + 2,
// so a < b. The truncated real product (k + 1) * 0.5 is the same number for
// every k: both are exact and cut toward zero; the integer form needs no
// trip through the floating-point unit in the loops over all bars.
inline BarEnds BarEndNodes(int32_t k) {
  const auto a = static_cast<int32_t>((int64_t{k} + 1) / 2);
  return {a, k - a + 2};
}

// The number of the bar joining nodes a and b (either order, one or two
// apart): BarEndNodes the other way round.
inline int32_t BarNumberOf(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return b - a == 1 ? 2 * a - 1 : 2 * a;
}

}  // namespace core
