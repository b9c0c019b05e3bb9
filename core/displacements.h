// The joint displacements of a solved girder, the Williot–Mohr way done in
// numbers. Each bar lengthens by its force times its flexibility L / (E A)
// (the caller's units: the displacements come out in the unit of the
// elongations). The strip is statically determinate: node 1 is held, node 2
// moves along bar 1-2 by that bar's elongation, and every later node
// follows from the two before it (its two bars' elongations, small
// displacements): Williot's diagram. The rigid motion that brings the pin
// to rest and the roller's vertical displacement to zero is then added:
// Mohr's correction, a translation and a rotation about the pin. The
// result holds Williot's displacements and that rigid motion, and gives a
// node's true displacement as their sum when it is asked for: a separate
// pass over every node to add them would cost a third of the work. Linear
// in the node count; nothing is allocated but the result's tables, once.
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
      : williotU(static_cast<std::size_t>(capacityNodes) + 1), williotV(static_cast<std::size_t>(capacityNodes) + 1) {}

  // Nodes 1..N: Williot's displacements, node 1 held and node 2 moved
  // along bar 1-2 (DisplacementOf gives the true ones).
  std::vector<Real> williotU, williotV;
  // The rigid motion added to Williot's displacements: the translation and
  // the rotation about the pin (counter-clockwise positive), whose motion
  // of node i is (shiftX - rotation (y_i - y_pin), shiftY + rotation (x_i - x_pin)).
  Real shiftX = 0, shiftY = 0, rotation = 0;
};

// The true displacement of node i: Williot's and the rigid motion.
template <class Real>
void DisplacementOf(const TrussModel<Real>& girder, const Displacements<Real>& d, int32_t i, Real& u, Real& v) {
  const auto at = static_cast<std::size_t>(i);
  const int32_t p = girder.pinNode;
  const Real atOriginX = d.shiftX + d.rotation * girder.y[p], atOriginY = d.shiftY - d.rotation * girder.x[p];
  u = d.williotU[at] + (atOriginX - d.rotation * girder.y[at]);
  v = d.williotV[at] + (atOriginY + d.rotation * girder.x[at]);
}

// The true vertical displacements of nodes 1..N into v[1..N] (v holds N+1).
template <class Real>
void TrueVerticalDisplacements(const TrussModel<Real>& girder, const Displacements<Real>& d, std::span<Real> v) {
  const int32_t p = girder.pinNode;
  const Real atOriginY = d.shiftY - d.rotation * girder.x[p], rotation = d.rotation;
  const Real* const x = girder.x.data();
  const Real* const williotV = d.williotV.data();
  for (int32_t i = 1; i <= girder.nodeCount; ++i) v[static_cast<std::size_t>(i)] = williotV[i] + (atOriginY + rotation * x[i]);
}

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
void WilliotPointOf(const Displacements<Real>& d, int32_t i, Real& x, Real& y) {
  x = d.williotU[static_cast<std::size_t>(i)];
  y = d.williotV[static_cast<std::size_t>(i)];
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
  Real* const u = out.williotU.data();
  Real* const v = out.williotV.data();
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
}

}  // namespace core
