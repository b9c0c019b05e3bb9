// The check that keeps the solver away from a zero divisor and from entries
// outside the tables. It walks the truss with the solver's own formulas and
// in the solver's order, so it refuses exactly the data on which the solver
// would divide by zero, and reports the first cause met.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/solver.h"
#include "core/truss_model.h"

namespace core {

enum class UnsolvableKind {
  kNone,
  kTooFewNodes,          // fewer than 2 nodes
  kTooManyNodes,         // more nodes than the tables hold (`second` is the capacity)
  kSupportOutsideTruss,  // a support number outside 1..N
  kNonFiniteNode,        // node `first` has a coordinate or load that is not finite
  kSameAbscissa,         // pin `first` and roller `second` share x
  kCoincidentNodes,      // bar first-second has zero length
  kDistanceTooLarge,     // bar first-second has a length that overflows
  kCollinearNodes,       // nodes first, first+1, first+2 are collinear
};

struct UnsolvableCause {
  UnsolvableKind kind = UnsolvableKind::kNone;
  int32_t first = 0;
  int32_t second = 0;
};

namespace solvability_detail {

// Length zero or not finite, reported for the bar i-k.
template <class Real>
UnsolvableCause CheckBarLength(const BarGeometry<Real>& bar, int32_t i, int32_t k) {
  if (bar.length == 0) return {UnsolvableKind::kCoincidentNodes, i, k};
  if (!std::isfinite(bar.length)) return {UnsolvableKind::kDistanceTooLarge, i, k};
  return {};
}

template <class Real>
bool NodeIsFinite(const TrussModel<Real>& m, int32_t i) {
  return std::isfinite(m.x[i]) && std::isfinite(m.y[i]) && std::isfinite(m.px[i]) &&
         std::isfinite(m.py[i]);
}

template <class Real>
UnsolvableCause ScanBarsInSolverOrder(const TrussModel<Real>& m) {
  for (int32_t i = 1; i <= m.nodeCount - 2; ++i) {
    const BarGeometry<Real> b1 = MeasureBar(m, i, i + 1);
    if (auto cause = CheckBarLength(b1, i, i + 1); cause.kind != UnsolvableKind::kNone) return cause;
    const BarGeometry<Real> b2 = MeasureBar(m, i, i + 2);
    if (auto cause = CheckBarLength(b2, i, i + 2); cause.kind != UnsolvableKind::kNone) return cause;
    if (JointDeterminant(b1, b2) == 0) return {UnsolvableKind::kCollinearNodes, i, 0};
  }
  const int32_t n = m.nodeCount;
  return CheckBarLength(MeasureBar(m, n - 1, n), n - 1, n);
}

}  // namespace solvability_detail

template <class Real>
UnsolvableCause FindUnsolvableCause(const TrussModel<Real>& m) {
  using namespace solvability_detail;
  const int32_t n = m.nodeCount;
  if (n < 2) return {UnsolvableKind::kTooFewNodes, 0, 0};
  // The input stages refuse both of these causes before the check runs, so
  // no program shows their lines; they keep the scan inside the tables.
  if (n > m.capacity) return {UnsolvableKind::kTooManyNodes, n, m.capacity};
  if (m.pinNode < 1 || m.pinNode > n || m.rollerNode < 1 || m.rollerNode > n) {
    return {UnsolvableKind::kSupportOutsideTruss, m.pinNode, m.rollerNode};
  }
  for (int32_t i = 1; i <= n; ++i) {
    if (!NodeIsFinite(m, i)) return {UnsolvableKind::kNonFiniteNode, i, 0};
  }
  if (m.x[m.rollerNode] == m.x[m.pinNode]) {
    return {UnsolvableKind::kSameAbscissa, m.pinNode, m.rollerNode};
  }
  return ScanBarsInSolverOrder(m);
}

}  // namespace core
