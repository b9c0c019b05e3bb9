// The influence line of one bar, or of one reaction, over chosen load
// nodes, from the girder's kinematics rather than from a solve per load
// position. Give bar k a unit elongation and keep every other bar's
// length: nodes before the bar's later node stay where they are, the later
// ones follow Williot's construction, and the rigid motion about the pin
// brings the supports back to rest. By virtual work the force in bar k
// under a unit load Py = -1 at node j is minus node j's vertical
// displacement in that motion. A reaction's line is the rigid motion that
// lifts its support by one and holds the other. One line costs one pass
// over the nodes after the bar, so every bar's line costs about what the
// unit-load solves cost, without a table of them; nothing is allocated
// after the construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/influence.h"
#include "core/load_set_solver.h"
#include "core/real_types.h"
#include "core/truss_model.h"

namespace core {

template <class Real>
class BarInfluenceLines {
 public:
  // `girder` must have passed FindUnsolvableCause; both must outlive this.
  BarInfluenceLines(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry)
      : girder_(girder),
        geometry_(geometry),
        inverse_(static_cast<std::size_t>(girder.nodeCount) + 1),
        v_(static_cast<std::size_t>(girder.nodeCount) + 1) {
    for (int32_t j = 3; j <= girder.nodeCount; ++j) {
      const BarGeometry<Real>& a = BarFrom(j, 2);
      const BarGeometry<Real>& b = BarFrom(j, 1);
      inverse_[static_cast<std::size_t>(j)] = 1 / (WideReal(a.c) * b.s - WideReal(a.s) * b.c);
    }
  }
  BarInfluenceLines(const BarInfluenceLines&) = delete;
  BarInfluenceLines& operator=(const BarInfluenceLines&) = delete;

  // ordinates[m]: the force in `bar` (1..2N-3) under a unit load Py = -1
  // at nodes[m].
  void BarLine(int32_t bar, std::span<const int32_t> nodes, std::span<Real> ordinates) {
    const int32_t later = MoveNodesAfter(bar);
    const int32_t p = girder_.pinNode, r = girder_.rollerNode;
    const WideReal vPin = VerticalOf(p, later), vRoller = VerticalOf(r, later);
    const WideReal rotation = -(vRoller - vPin) / (WideReal(girder_.x[r]) - girder_.x[p]);
    for (std::size_t m = 0; m < nodes.size(); ++m) {
      const int32_t j = nodes[m];
      const WideReal v = VerticalOf(j, later) - vPin + rotation * (WideReal(girder_.x[j]) - girder_.x[p]);
      ordinates[m] = static_cast<Real>(-v);
    }
  }

  // ordinates[m]: the reaction under a unit load Py = -1 at nodes[m]
  // (upwards positive; the pin's horizontal one is zero under vertical loads).
  void ReactionLine(ReactionIndex reaction, std::span<const int32_t> nodes, std::span<Real> ordinates) const {
    const WideReal xp = girder_.x[girder_.pinNode], xr = girder_.x[girder_.rollerNode];
    for (std::size_t m = 0; m < nodes.size(); ++m) {
      const WideReal x = girder_.x[nodes[m]];
      WideReal value = 0;
      if (reaction == kRollerFy) value = (x - xp) / (xr - xp);
      if (reaction == kPinFy) value = (xr - x) / (xr - xp);
      ordinates[m] = static_cast<Real>(value);
    }
  }

 private:
  // The bar joining node j to node j - back (back 1 or 2), its cosines
  // taken towards j.
  const BarGeometry<Real>& BarFrom(int32_t j, int back) const {
    const int32_t n = girder_.nodeCount;
    if (back == 2) return geometry_.joints[static_cast<std::size_t>(j - 2)].second;
    if (j == 2) return n > 2 ? geometry_.joints[1].first : geometry_.closing;
    return j < n ? geometry_.joints[static_cast<std::size_t>(j - 1)].first : geometry_.closing;
  }

  // Williot's vertical displacements of the nodes from the bar's later
  // node on; returns that node (the ones before it do not move).
  int32_t MoveNodesAfter(int32_t bar) {
    const int32_t n = girder_.nodeCount;
    // Bars 2j-4 and 2j-3 join node j to nodes j-2 and j-1; bar 1 joins 1 and 2.
    const int32_t later = bar == 1 ? 2 : (bar + 4) / 2;
    WideReal uBefore = 0, vBefore = 0, uLast = 0, vLast = 0;
    if (later == 2) {
      const BarGeometry<Real>& first = BarFrom(2, 1);
      uLast = first.c, vLast = first.s;
      v_[2] = first.s;
    }
    for (int32_t j = later == 2 ? 3 : later; j <= n; ++j) {
      const BarGeometry<Real>& a = BarFrom(j, 2);
      const BarGeometry<Real>& b = BarFrom(j, 1);
      const WideReal ra = (bar == 2 * j - 4 ? 1 : 0) + a.c * uBefore + a.s * vBefore;
      const WideReal rb = (bar == 2 * j - 3 ? 1 : 0) + b.c * uLast + b.s * vLast;
      const WideReal inverse = inverse_[static_cast<std::size_t>(j)];
      const WideReal uj = (ra * b.s - rb * a.s) * inverse;
      const WideReal vj = (a.c * rb - b.c * ra) * inverse;
      v_[static_cast<std::size_t>(j)] = vj;
      uBefore = uLast, vBefore = vLast;
      uLast = uj, vLast = vj;
    }
    return later;
  }

  WideReal VerticalOf(int32_t node, int32_t later) const {
    return node < later ? WideReal{0} : v_[static_cast<std::size_t>(node)];
  }

  const TrussModel<Real>& girder_;
  const GirderGeometry<Real>& geometry_;
  std::vector<WideReal> inverse_;  // 1 / the determinant of node j's two bars
  std::vector<WideReal> v_;        // Williot's vertical displacements
};

}  // namespace core
