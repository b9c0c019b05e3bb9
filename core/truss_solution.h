// TrussSolution: what the solver makes of one girder under one load set: the
// three support reactions, the force of every bar (tension positive) and the
// residual of the nodal equations. The solver works on the solution's own
// table of forces left at the nodes (it starts as the loads and ends as what
// the bars did not take), so the girder's loads are never written. Tables
// are indexed from 1 and sized once for the largest girder the solution
// serves; solving allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/truss_model.h"
#include "core/zeroed_allocator.h"

namespace core {

template <class Real>
struct SupportReactions {
  Real rollerFy;
  Real pinFx;
  Real pinFy;
};

// The loads of one load set: Px and Py of nodes 1..N (entry 0 unused).
template <class Real>
struct LoadSet {
  std::span<const Real> px;
  std::span<const Real> py;
};

// The loads the girder was read with.
template <class Real>
LoadSet<Real> LoadsOf(const TrussModel<Real>& girder) {
  const auto slots = static_cast<std::size_t>(girder.nodeCount > 0 ? girder.nodeCount : 0) + 1;
  return {std::span<const Real>(girder.px.data(), slots), std::span<const Real>(girder.py.data(), slots)};
}

template <class Real>
struct TrussSolution {
  using Table = std::vector<Real, ZeroedAllocator<Real>>;

  explicit TrussSolution(int32_t capacityNodes)
      : capacity(capacityNodes),
        restX(capacityNodes + 1),
        restY(capacityNodes + 1),
        barForce(BarCountOf(capacityNodes) + 1) {}

  int32_t capacity;  // largest node count the tables hold
  SupportReactions<Real> reactions{};
  Table restX, restY;  // the forces left at nodes 1..N: the loads at the start
  Table barForce;      // entries 1..2N-3
  int32_t barCount = 0;
  Real residual = 0;  // the sum of the forces left at the nodes, when asked for
};

}  // namespace core
