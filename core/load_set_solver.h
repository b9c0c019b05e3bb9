// The many-load-set engine: one girder solved under any number of load sets
// (the unit loads of an influence line, the load cases of a verification).
// The joints' geometry, which the loads do not change, is measured once;
// each load set is then solved with the solver's own functions on the same
// values, so its results are bit for bit those of SolveTruss for a girder
// read with those loads. Solving a load set allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/solver.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"

namespace core {

// The geometry of a girder that every load set shares.
template <class Real>
struct GirderGeometry {
  explicit GirderGeometry(const TrussModel<Real>& girder) {
    joints.reserve(static_cast<std::size_t>(std::max(girder.nodeCount - 2, 0)) + 1);
    joints.emplace_back();  // entry 0 unused
    for (int32_t i = 1; i <= girder.nodeCount - 2; ++i) joints.push_back(MeasureJoint(girder, i));
    closing = MeasureBar(girder, girder.nodeCount - 1, girder.nodeCount);
  }
  std::vector<JointGeometry<Real>> joints;
  BarGeometry<Real> closing;
};

// Solves `girder` (which must have passed FindUnsolvableCause) under one
// load set into `out`, whose tables must hold the girder: several load
// sets' results can then be kept side by side.
template <class Real>
void SolveLoadSet(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry, LoadSet<Real> loads,
                  TrussSolution<Real>& out, bool withResidual = false) {
  out.reactions = ComputeReactions(girder, loads);
  StartFromLoads(girder, loads, out);
  for (int32_t i = 1; i <= girder.nodeCount - 2; ++i) SolveJoint(out, i, geometry.joints[i]);
  SolveClosingBar(out, girder.nodeCount, geometry.closing);
  out.residual = withResidual ? ResidualSum(out, girder.nodeCount) : Real{0};
}

// Solves `girder` (which must have passed FindUnsolvableCause) under one
// load set after another, into a solution of its own. The girder and the
// geometry must outlive the solver.
template <class Real>
class LoadSetSolver {
 public:
  LoadSetSolver(const TrussModel<Real>& girder, const GirderGeometry<Real>& geometry)
      : girder_(girder),
        geometry_(geometry),
        solution_(girder.nodeCount),
        unitPx_(static_cast<std::size_t>(girder.nodeCount) + 1),
        unitPy_(static_cast<std::size_t>(girder.nodeCount) + 1) {}

  // Reactions and bar forces of `loads` (nodes 1..N); the residual too
  // when asked, since a long run of load sets seldom needs it.
  void Solve(LoadSet<Real> loads, bool withResidual = false) {
    SolveLoadSet(girder_, geometry_, loads, solution_, withResidual);
  }

  // The unit load Py = -1 at `node`, every other load zero.
  void SolveUnitLoad(int32_t node) {
    unitPy_[static_cast<std::size_t>(node)] = Real{-1};
    Solve({unitPx_, unitPy_});
    unitPy_[static_cast<std::size_t>(node)] = Real{0};
  }

  const TrussSolution<Real>& solution() const { return solution_; }
  const TrussModel<Real>& girder() const { return girder_; }

 private:
  const TrussModel<Real>& girder_;
  const GirderGeometry<Real>& geometry_;
  TrussSolution<Real> solution_;
  std::vector<Real> unitPx_, unitPy_;  // zeros but for the unit load while it is solved
};

}  // namespace core
