/*
 * Computes bar k's end nodes from the truncated real product (k + 1) * 0.5.
 */
#include "core/truss_model.h"

#include <cmath>

#include "core/real_types.h"

BarEnds BarEndNodes(int32_t k) {
  const WideReal half = 0.5L;
  // For k = 3: trunc(4 * 0.5) = 2, so the ends are nodes 2 and 3.
  const auto a = static_cast<int32_t>(std::trunc((static_cast<WideReal>(k) + 1) * half));
  return {a, k - a + 2};
}
