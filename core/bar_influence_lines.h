// The influence line of one bar, or of one reaction, from the girder's
// kinematics rather than from a solve per load position. Give bar k a unit
// elongation and keep every other bar's length: the nodes before the bar's
// later node b stay where they are, and the nodes from b on form a rigid
// strip (every triangle after the bar is whole), so they move together: a
// translation and a rotation, found from Williot's construction of nodes b
// and b + 1. The rigid motion about the pin then brings the supports back
// to rest. By virtual work the force in bar k under a unit load Py = -1 at
// node j is minus node j's vertical displacement in that motion: a
// straight line in x over the nodes before b and another over the nodes
// from b on. A reaction's line is the rigid motion that lifts its support
// by one and holds the other: one straight line. So a line is a handful of
// numbers, found in constant time, and any ordinate of it in constant
// time; nothing is allocated after the construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/influence.h"
#include "core/load_set_solver.h"
#include "core/real_types.h"
#include "core/truss_model.h"

namespace core {

// Ordinate(j) = -(moved(j) - pinLift + rotation (x_j - x_pin)), where
// moved(j) = 0 before node `split` and lift + turn (x_j - x_split) from it on.
template <class Real>
struct InfluenceLineForm {
  int32_t split = 0;  // beyond the last node when no node moves
  WideReal lift = 0, turn = 0, splitX = 0;
  WideReal pinLift = 0, rotation = 0, pinX = 0;
  const Real* x = nullptr;  // the girder's x, by node number

  // True when nodes a and b lie on the same straight stretch of the line.
  bool SameStretch(int32_t a, int32_t b) const { return (a < split) == (b < split); }

  // Node j's vertical displacement in the bar's own motion, before the
  // supports are brought back to rest.
  WideReal Moved(int32_t j) const { return j < split ? WideReal{0} : lift + turn * (WideReal(x[j]) - splitX); }

  WideReal Ordinate(int32_t j) const { return -(Moved(j) - pinLift + rotation * (WideReal(x[j]) - pinX)); }
};

template <class Real>
class BarInfluenceLines {
 public:
  // `girder` must have passed FindUnsolvableCause; both must outlive this.
  BarInfluenceLines(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry)
      : girder_(girder), geometry_(geometry) {}

  // The line of `bar` (1..2N-3): the force in it under a unit load Py = -1.
  InfluenceLineForm<Real> BarForm(int32_t bar) const {
    const int32_t n = girder_.nodeCount;
    // Bars 2j-4 and 2j-3 join node j to nodes j-2 and j-1; bar 1 joins 1 and 2.
    const int32_t b = bar == 1 ? 2 : (bar + 4) / 2;
    WideReal ub = 0, vb = 0;
    if (b == 2) {
      const BarGeometry<Real>& first = BarFrom(2, 1);
      ub = first.c, vb = first.s;
    } else {
      Williot(b, bar, 0, 0, 0, 0, ub, vb);
    }
    InfluenceLineForm<Real> form = Base();
    form.split = b;
    form.lift = vb;
    form.splitX = girder_.x[b];
    if (b < n) {
      // Node b + 1 from b - 1 (still) and b, no bar lengthened: the strip's turn.
      WideReal ua = 0, va = 0;
      Williot(b + 1, 0, 0, 0, ub, vb, ua, va);
      const WideReal dx = WideReal(girder_.x[b + 1]) - girder_.x[b], dy = WideReal(girder_.y[b + 1]) - girder_.y[b];
      form.turn = ((va - vb) * dx - (ua - ub) * dy) / (dx * dx + dy * dy);
    }
    const int32_t p = girder_.pinNode, r = girder_.rollerNode;
    const WideReal vPin = form.Moved(p), vRoller = form.Moved(r);
    form.pinLift = vPin;
    form.rotation = -(vRoller - vPin) / (WideReal(girder_.x[r]) - girder_.x[p]);
    return form;
  }

  // The reaction's line under a unit load Py = -1 (upwards positive; the
  // pin's horizontal one is zero under vertical loads).
  InfluenceLineForm<Real> ReactionForm(ReactionIndex reaction) const {
    InfluenceLineForm<Real> form = Base();
    const WideReal span = WideReal(girder_.x[girder_.rollerNode]) - girder_.x[girder_.pinNode];
    if (reaction == kRollerFy) form.rotation = -1 / span;
    if (reaction == kPinFy) form.pinLift = 1, form.rotation = 1 / span;
    return form;
  }

  // ordinates[m] = the line's ordinate at nodes[m].
  static void Ordinates(const InfluenceLineForm<Real>& form, std::span<const int32_t> nodes, std::span<Real> ordinates) {
    for (std::size_t m = 0; m < nodes.size(); ++m) ordinates[m] = static_cast<Real>(form.Ordinate(nodes[m]));
  }

 private:
  InfluenceLineForm<Real> Base() const {
    InfluenceLineForm<Real> form;
    form.split = girder_.nodeCount + 1;
    form.pinX = girder_.x[girder_.pinNode];
    form.x = girder_.x.data();
    return form;
  }

  // The bar joining node j to node j - back (back 1 or 2), its cosines
  // taken towards j.
  const BarGeometry<Real>& BarFrom(int32_t j, int back) const {
    const int32_t n = girder_.nodeCount;
    if (back == 2) return geometry_.joints[static_cast<std::size_t>(j - 2)].second;
    if (j == 2) return n > 2 ? geometry_.joints[1].first : geometry_.closing;
    return j < n ? geometry_.joints[static_cast<std::size_t>(j - 1)].first : geometry_.closing;
  }

  // Node j's displacement (u, v) from those of nodes j-2 and j-1, bar
  // `stretched` lengthened by one if it is one of j's two bars.
  void Williot(int32_t j, int32_t stretched, WideReal u2, WideReal v2, WideReal u1, WideReal v1, WideReal& u,
               WideReal& v) const {
    const BarGeometry<Real>& a = BarFrom(j, 2);
    const BarGeometry<Real>& b = BarFrom(j, 1);
    const WideReal ra = (stretched == 2 * j - 4 ? 1 : 0) + a.c * u2 + a.s * v2;
    const WideReal rb = (stretched == 2 * j - 3 ? 1 : 0) + b.c * u1 + b.s * v1;
    const WideReal inverse = 1 / (WideReal(a.c) * b.s - WideReal(a.s) * b.c);
    u = (ra * b.s - rb * a.s) * inverse;
    v = (a.c * rb - b.c * ra) * inverse;
  }

  const TrussModel<Real>& girder_;
  const GirderGeometry<Real>& geometry_;
};

}  // namespace core
