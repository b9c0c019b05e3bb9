// The truss solver: support reactions by global equilibrium, bar forces by the
// method of joints along the strip, and the residual of the nodal equations.
// Written once over the model's real type. Every expression is evaluated in
// WideReal (64-bit significand) and rounded to Real only where it is assigned,
// which for the extended type is no rounding at all; the order of every
// operation is fixed, because the printed digits depend on it.
// The girder and its loads are only read: the solver works on a
// TrussSolution, whose table of forces left at the nodes starts as a copy
// of the loads. The solver checks nothing: FindUnsolvableCause must have
// passed first.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/real_types.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"

namespace core {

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
SupportReactions<Real> ComputeReactions(const TrussModel<Real>& m, LoadSet<Real> loads) {
  using W = WideReal;
  const int32_t p = m.pinNode;
  const int32_t r = m.rollerNode;
  Real sumPx = 0, sumPy = 0, momentPy = 0, momentPx = 0;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    sumPx = static_cast<Real>(W(sumPx) + W(loads.px[i]));
    sumPy = static_cast<Real>(W(sumPy) + W(loads.py[i]));
    momentPy = static_cast<Real>((W(m.x[p]) - W(m.x[i])) * W(loads.py[i]) + W(momentPy));
    momentPx = static_cast<Real>((W(m.y[i]) - W(m.y[p])) * W(loads.px[i]) + W(momentPx));
  }
  SupportReactions<Real> reactions;
  reactions.rollerFy = static_cast<Real>((W(momentPy) + W(momentPx)) / (W(m.x[r]) - W(m.x[p])));
  reactions.pinFx = static_cast<Real>(-W(sumPx));
  reactions.pinFy = static_cast<Real>((-W(sumPy)) - W(reactions.rollerFy));
  return reactions;
}

template <class Real>
SupportReactions<Real> ComputeReactions(const TrussModel<Real>& m) {
  return ComputeReactions(m, LoadsOf(m));
}

// Stores force f of the bar from node i to node k and passes its pull on:
// the far node loses it, the near node gains it.
template <class Real>
void StoreBarForce(TrussSolution<Real>& out, int32_t i, int32_t k, Real f, Real c, Real s) {
  using W = WideReal;
  out.barCount = out.barCount + 1;
  out.barForce[out.barCount] = f;
  const Real tx = static_cast<Real>(W(f) * W(c));
  const Real ty = static_cast<Real>(W(f) * W(s));
  out.restX[k] = static_cast<Real>(W(out.restX[k]) - W(tx));
  out.restX[i] = static_cast<Real>(W(out.restX[i]) + W(tx));
  out.restY[k] = static_cast<Real>(W(out.restY[k]) - W(ty));
  out.restY[i] = static_cast<Real>(W(out.restY[i]) + W(ty));
}

// The geometry of the joint at node i: its two forward bars and the
// determinant of their 2x2 system. It depends on the coordinates only, so a
// run that solves one girder under many load sets measures it once.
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
void SolveJoint(TrussSolution<Real>& out, int32_t i, const JointGeometry<Real>& joint) {
  using W = WideReal;
  const BarGeometry<Real>& b1 = joint.first;
  const BarGeometry<Real>& b2 = joint.second;
  const Real fx = out.restX[i];
  const Real fy = out.restY[i];
  const Real f1 = static_cast<Real>((W(fy) * W(b2.c) - W(fx) * W(b2.s)) / W(joint.det));
  const Real f2 = static_cast<Real>((W(fx) * W(b1.s) - W(fy) * W(b1.c)) / W(joint.det));
  StoreBarForce(out, i, i + 1, f1, b1.c, b1.s);
  StoreBarForce(out, i, i + 2, f2, b2.c, b2.s);
}

// The closing bar N-1..N takes the equation along x at node N-1, or the one
// along y when the bar is exactly parallel to y.
template <class Real>
void SolveClosingBar(TrussSolution<Real>& out, int32_t nodeCount, const BarGeometry<Real>& bar) {
  using W = WideReal;
  const int32_t i = nodeCount - 1;
  const int32_t k = nodeCount;
  const Real fx = out.restX[i];
  const Real fy = out.restY[i];
  const Real f = bar.c == 0 ? static_cast<Real>(-(W(fy) / W(bar.s)))
                            : static_cast<Real>(-(W(fx) / W(bar.c)));
  StoreBarForce(out, i, k, f, bar.c, bar.s);
}

// The work table starts as the loads, then the reactions are added at the
// supports.
template <class Real>
void StartFromLoads(const TrussModel<Real>& m, LoadSet<Real> loads, TrussSolution<Real>& out) {
  using W = WideReal;
  const auto slots = static_cast<std::size_t>(m.nodeCount) + 1;
  std::copy_n(loads.px.begin(), slots, out.restX.begin());
  std::copy_n(loads.py.begin(), slots, out.restY.begin());
  const int32_t p = m.pinNode;
  const int32_t r = m.rollerNode;
  const SupportReactions<Real>& reactions = out.reactions;
  out.restX[p] = static_cast<Real>(W(out.restX[p]) + W(reactions.pinFx));
  out.restY[p] = static_cast<Real>(W(out.restY[p]) + W(reactions.pinFy));
  out.restY[r] = static_cast<Real>(W(out.restY[r]) + W(reactions.rollerFy));
  out.barCount = 0;
}

template <class Real>
Real ResidualSum(const TrussSolution<Real>& out, int32_t nodeCount) {
  using W = WideReal;
  Real residual = 0;
  for (int32_t i = 1; i <= nodeCount; ++i) {
    residual = static_cast<Real>(
        std::sqrt(W(out.restX[i]) * W(out.restX[i]) + W(out.restY[i]) * W(out.restY[i])) + W(residual));
  }
  return residual;
}

// The whole solve of girder `m` (which must have passed FindUnsolvableCause
// and fit in `out`) under `loads`: reactions, every bar along the strip, the
// residual. The girder and the loads are left as they were.
template <class Real>
void SolveTruss(const TrussModel<Real>& m, LoadSet<Real> loads, TrussSolution<Real>& out) {
  out.reactions = ComputeReactions(m, loads);
  StartFromLoads(m, loads, out);
  for (int32_t i = 1; i <= m.nodeCount - 2; ++i) SolveJoint(out, i, MeasureJoint(m, i));
  SolveClosingBar(out, m.nodeCount, MeasureBar(m, m.nodeCount - 1, m.nodeCount));
  out.residual = ResidualSum(out, m.nodeCount);
}

// The girder under the loads it was read with.
template <class Real>
void SolveTruss(const TrussModel<Real>& m, TrussSolution<Real>& out) {
  SolveTruss(m, LoadsOf(m), out);
}

// The length of bar k as the solver measures it.
template <class Real>
Real BarLength(const TrussModel<Real>& m, int32_t bar) {
  const BarEnds ends = BarEndNodes(bar);
  return MeasureBar(m, ends.a, ends.b).length;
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
