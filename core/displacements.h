// The joint displacements of a solved girder, the Williot–Mohr way done in
// numbers. Each bar lengthens by its force times its flexibility L / (E A)
// (the caller's units: the displacements come out in the unit of the
// elongations). The strip is statically determinate: node 1 is held, node 2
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

#include "core/load_set_solver.h"
#include "core/solver.h"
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

// Displacements of `girder` (which must have passed FindUnsolvableCause;
// `geometry` its measured joints) whose bar k carries force[k] and has
// flexibility[k] (k = 1..2N-3), into `out`, sized for it.
template <class Real>
void ComputeDisplacements(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry,
                          std::span<const Real> force, std::span<const Real> flexibility, Displacements<Real>& out) {
  const int32_t n = girder.nodeCount;
  // Raw pointers: a store to one table could otherwise be taken to change
  // where the others are.
  Real* const u = out.u.data();
  Real* const v = out.v.data();
  // Bar k's elongation: bars 2j-4 and 2j-3 join node j to nodes j-2 and j-1.
  const auto elongation = [&](int32_t k) {
    return force[static_cast<std::size_t>(k)] * flexibility[static_cast<std::size_t>(k)];
  };
  u[1] = v[1] = 0;
  const BarGeometry<Real>& first = n > 2 ? geometry.joints[1].first : geometry.closing;
  const Real stretch = elongation(1);
  u[2] = stretch * first.c;
  v[2] = stretch * first.s;
  // The two nodes before j, kept at hand: each node is worked out from them
  // and stored, never read back.
  Real uBefore = 0, vBefore = 0, uLast = u[2], vLast = v[2];
  const JointGeometry<Real>* const joints = geometry.joints.data();
  for (int32_t j = 3; j <= n; ++j) {
    // The bars from j-2 and from j-1, their cosines taken towards j: each
    // gives the component of j's displacement along it.
    const BarGeometry<Real>& a = joints[j - 2].second;
    const BarGeometry<Real>& b = j < n ? joints[j - 1].first : geometry.closing;
    const Real ra = elongation(2 * j - 4) + a.c * uBefore + a.s * vBefore;
    const Real rb = elongation(2 * j - 3) + b.c * uLast + b.s * vLast;
    const Real inverse = 1 / (a.c * b.s - a.s * b.c);
    const Real uj = (ra * b.s - rb * a.s) * inverse;
    const Real vj = (a.c * rb - b.c * ra) * inverse;
    u[j] = uj;
    v[j] = vj;
    uBefore = uLast, vBefore = vLast;
    uLast = uj, vLast = vj;
  }
  const int32_t p = girder.pinNode, r = girder.rollerNode;
  out.rotation = -(v[r] - v[p]) / (girder.x[r] - girder.x[p]);
  out.shiftX = -u[p];
  out.shiftY = -v[p];
  // The rigid motion of every node, its terms kept at hand (the stores to
  // the tables could otherwise be taken to change them).
  const Real shiftX = out.shiftX, shiftY = out.shiftY, rotation = out.rotation;
  const Real xPin = girder.x[p], yPin = girder.y[p];
  const Real* const x = girder.x.data();
  const Real* const y = girder.y.data();
  const Real atOriginX = shiftX + rotation * yPin, atOriginY = shiftY - rotation * xPin;
  for (int32_t i = 1; i <= n; ++i) {
    u[i] += atOriginX - rotation * y[i];
    v[i] += atOriginY + rotation * x[i];
  }
}

}  // namespace core
