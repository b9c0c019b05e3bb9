// The joint displacements of a solved girder, the Williot–Mohr way done in
// numbers. Each bar lengthens by N L / (E A) (the caller's units: the
// displacements come out in the unit of the elongations). The strip is statically determinate: node 1 is held, node 2
// moves along bar 1-2 by that bar's elongation, and every later node
// follows from the two before it (its two bars' elongations, small
// displacements): Williot's diagram. The rigid motion that brings the pin
// to rest and the roller's vertical displacement to zero is then added:
// Mohr's correction, a translation and a rotation about the pin. Linear in
// the node count; nothing is allocated but the result's tables, once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/truss_model.h"

namespace core {

template <class Real>
struct Displacements {
  explicit Displacements(int32_t capacityNodes)
      : u(static_cast<std::size_t>(capacityNodes) + 1), v(static_cast<std::size_t>(capacityNodes) + 1) {}

  std::vector<Real> u, v;  // nodes 1..N: the true displacements
  // The rigid motion added to Williot's displacements: the translation and
  // the rotation about the pin (counter-clockwise positive), whose motion
  // of node i is (shiftX - rotation (y_i - y_pin), shiftY + rotation (x_i - x_pin)).
  Real shiftX = 0, shiftY = 0, rotation = 0;
};

// The rigid motion of node i in `d`.
template <class Real>
void RigidMotionOf(const TrussModel<Real>& girder, const Displacements<Real>& d, int32_t i, Real& du, Real& dv) {
  const int32_t p = girder.pinNode;
  du = d.shiftX - d.rotation * (girder.y[i] - girder.y[p]);
  dv = d.shiftY + d.rotation * (girder.x[i] - girder.x[p]);
}

// Williot's point of node i (the displacement before the rigid motion);
// Mohr's point is minus the rigid motion, so that the true displacement is
// the vector from Mohr's point to Williot's.
template <class Real>
void WilliotPointOf(const TrussModel<Real>& girder, const Displacements<Real>& d, int32_t i, Real& x, Real& y) {
  Real du = 0, dv = 0;
  RigidMotionOf(girder, d, i, du, dv);
  x = d.u[static_cast<std::size_t>(i)] - du;
  y = d.v[static_cast<std::size_t>(i)] - dv;
}

// Displacements of `girder` (which must have passed FindUnsolvableCause)
// whose bar k carries force[k] and lengthens by force[k] * compliance[k] *
// its length (compliance: 1 / (E A) in the caller's units; k = 1..2N-3),
// into `out`, sized for it. Only the coordinates are read: a bar's
// direction enters unnormalised (its elongation times its length is
// N * compliance * length^2), so no square root is taken.
template <class Real>
void ComputeDisplacements(const TrussModel<Real>& girder, std::span<const Real> force,
                          std::span<const Real> compliance, Displacements<Real>& out) {
  const int32_t n = girder.nodeCount;
  const Real* const x = girder.x.data();
  const Real* const y = girder.y.data();
  Real* const u = out.u.data();
  Real* const v = out.v.data();
  // Bar k's elongation times its length, from its projections.
  const auto stretch = [&](int32_t k, Real dx, Real dy) {
    return force[static_cast<std::size_t>(k)] * compliance[static_cast<std::size_t>(k)] * (dx * dx + dy * dy);
  };
  // Node 2 moves along bar 1-2 by its elongation: (N c L) (dx, dy) / L.
  const Real k1 = force[1] * compliance[1];
  u[1] = v[1] = 0;
  u[2] = k1 * (x[2] - x[1]);
  v[2] = k1 * (y[2] - y[1]);
  // The two nodes before j, kept at hand: each node is worked out from them
  // and stored, never read back.
  Real uBefore = 0, vBefore = 0, uLast = u[2], vLast = v[2];
  for (int32_t j = 3; j <= n; ++j) {
    // The bars from j-2 and from j-1, towards j: a bar's projections times
    // j's displacement are its elongation times its length plus the same
    // of its near node.
    const Real ax = x[j] - x[j - 2], ay = y[j] - y[j - 2];
    const Real bx = x[j] - x[j - 1], by = y[j] - y[j - 1];
    const Real ra = stretch(2 * j - 4, ax, ay) + ax * uBefore + ay * vBefore;
    const Real rb = stretch(2 * j - 3, bx, by) + bx * uLast + by * vLast;
    const Real inverse = 1 / (ax * by - ay * bx);
    const Real uj = (ra * by - rb * ay) * inverse;
    const Real vj = (ax * rb - bx * ra) * inverse;
    u[j] = uj;
    v[j] = vj;
    uBefore = uLast, vBefore = vLast;
    uLast = uj, vLast = vj;
  }
  const int32_t p = girder.pinNode, r = girder.rollerNode;
  out.rotation = -(v[r] - v[p]) / (x[r] - x[p]);
  out.shiftX = -u[p];
  out.shiftY = -v[p];
  // The rigid motion of every node, its terms kept at hand (the stores to
  // the tables could otherwise be taken to change them).
  const Real shiftX = out.shiftX, shiftY = out.shiftY, rotation = out.rotation;
  const Real atOriginX = shiftX + rotation * y[p], atOriginY = shiftY - rotation * x[p];
  for (int32_t i = 1; i <= n; ++i) {
    u[i] += atOriginX - rotation * y[i];
    v[i] += atOriginY + rotation * x[i];
  }
}

}  // namespace core
