// The truss solver: support reactions by global equilibrium, bar forces by the
// method of joints along the strip, and the residual of the nodal equations.
// Written once over the model's real type. Every expression is evaluated in
// WideReal (64-bit significand) and rounded to Real only where it is assigned,
// which for the extended type is no rounding at all; the order of every
// operation is fixed, because the printed digits depend on it.
// The solver checks nothing: FindUnsolvableCause must have passed first.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/real_types.h"
#include "core/truss_model.h"

namespace core {

template <class Real>
struct SupportReactions {
  Real rollerFy;
  Real pinFx;
  Real pinFy;
};

// The bar from near node i to far node k: its projections, length and
// direction cosines, computed as the solver and the solvability check need them.
// A bar of zero length (the check refuses it before the solver runs) gets
// zero cosines without a division.
template <class Real>
struct BarGeometry {
  Real dx, dy, length, c, s;
};

template <class Real>
BarGeometry<Real> MeasureBar(const TrussModel<Real>& m, int32_t i, int32_t k) {
  using W = WideReal;
  BarGeometry<Real> g;
  g.dx = static_cast<Real>(W(m.x[k]) - W(m.x[i]));
  g.dy = static_cast<Real>(W(m.y[k]) - W(m.y[i]));
  g.length = static_cast<Real>(std::sqrt(W(g.dx) * W(g.dx) + W(g.dy) * W(g.dy)));
  if (g.length == 0) {
    g.c = g.s = 0;
    return g;
  }
  g.c = static_cast<Real>(W(g.dx) / W(g.length));
  g.s = static_cast<Real>(W(g.dy) / W(g.length));
  return g;
}

// det of the 2x2 system at a node, from the cosines of its two forward bars.
template <class Real>
Real JointDeterminant(const BarGeometry<Real>& first, const BarGeometry<Real>& second) {
  using W = WideReal;
  return static_cast<Real>(W(first.c) * W(second.s) - W(second.c) * W(first.s));
}

template <class Real>
SupportReactions<Real> ComputeReactions(const TrussModel<Real>& m) {
  using W = WideReal;
  const int32_t p = m.pinNode;
  const int32_t r = m.rollerNode;
  Real sumPx = 0, sumPy = 0, momentPy = 0, momentPx = 0;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    sumPx = static_cast<Real>(W(sumPx) + W(m.px[i]));
    sumPy = static_cast<Real>(W(sumPy) + W(m.py[i]));
    momentPy = static_cast<Real>((W(m.x[p]) - W(m.x[i])) * W(m.py[i]) + W(momentPy));
    momentPx = static_cast<Real>((W(m.y[i]) - W(m.y[p])) * W(m.px[i]) + W(momentPx));
  }
  SupportReactions<Real> reactions;
  reactions.rollerFy = static_cast<Real>((W(momentPy) + W(momentPx)) / (W(m.x[r]) - W(m.x[p])));
  reactions.pinFx = static_cast<Real>(-W(sumPx));
  reactions.pinFy = static_cast<Real>((-W(sumPy)) - W(reactions.rollerFy));
  return reactions;
}

// Stores force f of the bar from node i to node k and passes its pull on:
// the far node loses it, the near node gains it.
template <class Real>
void StoreBarForce(TrussModel<Real>& m, int32_t i, int32_t k, Real f, Real c, Real s) {
  using W = WideReal;
  m.barCount = m.barCount + 1;
  m.barForce[m.barCount] = f;
  const Real tx = static_cast<Real>(W(f) * W(c));
  const Real ty = static_cast<Real>(W(f) * W(s));
  m.px[k] = static_cast<Real>(W(m.px[k]) - W(tx));
  m.px[i] = static_cast<Real>(W(m.px[i]) + W(tx));
  m.py[k] = static_cast<Real>(W(m.py[k]) - W(ty));
  m.py[i] = static_cast<Real>(W(m.py[i]) + W(ty));
}

// The geometry of the joint at node i: its two forward bars and the
// determinant of their 2x2 system. It depends on the coordinates only, so a
// run that solves one girder under many load cases measures it once.
template <class Real>
struct JointGeometry {
  BarGeometry<Real> first, second;  // the bars i..i+1 and i..i+2
  Real det;
};

template <class Real>
JointGeometry<Real> MeasureJoint(const TrussModel<Real>& m, int32_t i) {
  JointGeometry<Real> joint;
  joint.first = MeasureBar(m, i, i + 1);
  joint.second = MeasureBar(m, i, i + 2);
  joint.det = JointDeterminant(joint.first, joint.second);
  return joint;
}

template <class Real>
void SolveJoint(TrussModel<Real>& m, int32_t i, const JointGeometry<Real>& joint) {
  using W = WideReal;
  const BarGeometry<Real>& b1 = joint.first;
  const BarGeometry<Real>& b2 = joint.second;
  const Real fx = m.px[i];
  const Real fy = m.py[i];
  const Real f1 = static_cast<Real>((W(fy) * W(b2.c) - W(fx) * W(b2.s)) / W(joint.det));
  const Real f2 = static_cast<Real>((W(fx) * W(b1.s) - W(fy) * W(b1.c)) / W(joint.det));
  StoreBarForce(m, i, i + 1, f1, b1.c, b1.s);
  StoreBarForce(m, i, i + 2, f2, b2.c, b2.s);
}

template <class Real>
void SolveJoint(TrussModel<Real>& m, int32_t i) {
  SolveJoint(m, i, MeasureJoint(m, i));
}

// The closing bar N-1..N takes the equation along x at node N-1, or the one
// along y when the bar is exactly parallel to y.
template <class Real>
void SolveClosingBar(TrussModel<Real>& m, const BarGeometry<Real>& bar) {
  using W = WideReal;
  const int32_t i = m.nodeCount - 1;
  const int32_t k = m.nodeCount;
  const Real fx = m.px[i];
  const Real fy = m.py[i];
  const Real f = bar.c == 0 ? static_cast<Real>(-(W(fy) / W(bar.s)))
                            : static_cast<Real>(-(W(fx) / W(bar.c)));
  StoreBarForce(m, i, k, f, bar.c, bar.s);
}

template <class Real>
void SolveClosingBar(TrussModel<Real>& m) {
  SolveClosingBar(m, MeasureBar(m, m.nodeCount - 1, m.nodeCount));
}

// The forces the reactions start from at the supports.
template <class Real>
void ApplyReactions(TrussModel<Real>& m, const SupportReactions<Real>& reactions) {
  using W = WideReal;
  const int32_t p = m.pinNode;
  const int32_t r = m.rollerNode;
  m.px[p] = static_cast<Real>(W(m.px[p]) + W(reactions.pinFx));
  m.py[p] = static_cast<Real>(W(m.py[p]) + W(reactions.pinFy));
  m.py[r] = static_cast<Real>(W(m.py[r]) + W(reactions.rollerFy));
}

template <class Real>
void SolveBars(TrussModel<Real>& m, const SupportReactions<Real>& reactions) {
  ApplyReactions(m, reactions);
  m.barCount = 0;
  for (int32_t i = 1; i <= m.nodeCount - 2; ++i) SolveJoint(m, i);
  SolveClosingBar(m);
}

template <class Real>
Real ResidualSum(const TrussModel<Real>& m) {
  using W = WideReal;
  Real residual = 0;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    residual = static_cast<Real>(
        std::sqrt(W(m.px[i]) * W(m.px[i]) + W(m.py[i]) * W(m.py[i])) + W(residual));
  }
  return residual;
}

// The value as printed: t = v*1000 + 0.5 kept with a 64-bit significand,
// truncated toward zero, times the extended constant nearest to 0.001. For
// t < 0 this lands one thousandth nearer zero than rounding would
// (-2.0 gives -1.999): the printed results rely on it.
template <class Real>
Real RoundTo3(Real v) {
  const WideReal t = WideReal(v) * 1000.0L + 0.5L;
  const WideReal n = std::trunc(t);
  return static_cast<Real>(n * 0.001L);
}

template <class Real>
bool EquilibriumVerified(Real residual) {
  return RoundTo3(residual) == 0;
}

}  // namespace core
