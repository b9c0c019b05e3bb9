// Influence lines: the force in each bar, and the three reactions, as a
// unit load (Py = -1, every other load zero) stands at one node after the
// other, each a load set of the many-load-set engine (load_set_solver.h),
// so an ordinate is the very force the solver gives for a data file
// holding that single load.
// The envelope of a bar keeps its extremes and the sums of its positive
// and negative ordinates, not the ordinates, so memory does not grow with
// the number of load cases; the ordinates of the bars asked for are kept.
// The load cases fall into two fixed halves, solved by two threads when
// there are two workers: the sums are added half by half either way, so
// the results do not depend on the number of workers.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/real_types.h"
#include "core/load_set_solver.h"
#include "core/solver.h"
#include "core/truss_model.h"
#include "core/workers.h"

namespace core {

// The extremes and sums of one influence line. A node of 0 means that no
// ordinate lies on that side; ties keep the first load node met.
template <class Real>
struct InfluenceEnvelope {
  Real maxPositive = 0;
  int32_t maxPositiveNode = 0;
  Real maxNegative = 0;
  int32_t maxNegativeNode = 0;
  Real sumPositive = 0;
  Real sumNegative = 0;

  void Add(Real ordinate, int32_t node) {
    using W = WideReal;
    if (ordinate > 0) {
      if (ordinate > maxPositive) {
        maxPositive = ordinate;
        maxPositiveNode = node;
      }
      sumPositive = static_cast<Real>(W(sumPositive) + W(ordinate));
    } else if (ordinate < 0) {
      if (ordinate < maxNegative) {
        maxNegative = ordinate;
        maxNegativeNode = node;
      }
      sumNegative = static_cast<Real>(W(sumNegative) + W(ordinate));
    }
  }

  // Takes in the envelope of the load cases that follow this one's.
  void Merge(const InfluenceEnvelope& later) {
    using W = WideReal;
    if (later.maxPositive > maxPositive) {
      maxPositive = later.maxPositive;
      maxPositiveNode = later.maxPositiveNode;
    }
    if (later.maxNegative < maxNegative) {
      maxNegative = later.maxNegative;
      maxNegativeNode = later.maxNegativeNode;
    }
    sumPositive = static_cast<Real>(W(sumPositive) + W(later.sumPositive));
    sumNegative = static_cast<Real>(W(sumNegative) + W(later.sumNegative));
  }
};

enum ReactionIndex { kRollerFy = 0, kPinFx = 1, kPinFy = 2 };

template <class Real>
struct InfluenceResults {
  std::vector<InfluenceEnvelope<Real>> bars;  // entries 1..barCount; entry 0 unused
  std::array<InfluenceEnvelope<Real>, 3> reactions;  // by ReactionIndex
  // The ordinates of the listed bars: one row per load node, one column per
  // listed bar, in the order they were asked for.
  std::vector<Real> ordinates;
};

namespace influence_detail {

// The load cases first..last of the list into `results` (envelopes from
// scratch, ordinates into their rows of the shared table). Everything is
// allocated before: a thread allocates nothing.
template <class Real>
void SolveLoadCases(LoadSetSolver<Real>& solver, std::span<const int32_t> loadNodes, std::size_t first,
                    std::size_t last, std::span<const int32_t> listedBars, InfluenceResults<Real>& results,
                    std::vector<Real>& ordinates) {
  const int32_t bars = BarCountOf(solver.girder().nodeCount);
  for (std::size_t c = first; c < last; ++c) {
    const int32_t node = loadNodes[c];
    solver.SolveUnitLoad(node);
    const auto& force = solver.solution().barForce;
    for (int32_t k = 1; k <= bars; ++k) results.bars[k].Add(force[k], node);
    const SupportReactions<Real>& r = solver.solution().reactions;
    results.reactions[kRollerFy].Add(r.rollerFy, node);
    results.reactions[kPinFx].Add(r.pinFx, node);
    results.reactions[kPinFy].Add(r.pinFy, node);
    for (std::size_t b = 0; b < listedBars.size(); ++b) {
      ordinates[c * listedBars.size() + b] = force[listedBars[b]];
    }
  }
}

}  // namespace influence_detail

// The workers this machine gives the influence lines: its cores, two at
// most (the load cases fall in two halves).
inline int InfluenceWorkers() { return Workers(); }

// The influence of a unit load at each of `loadNodes` (numbers 1..N) on
// every bar and reaction of `girder`, which must have passed
// FindUnsolvableCause (its own loads are not used); the ordinates of
// `listedBars` (numbers 1..2N-3) are kept. `workers` is 1 or 2; a thread
// that cannot be started leaves its half to the calling one.
template <class Real>
InfluenceResults<Real> ComputeInfluence(const TrussModel<Real>& girder, std::span<const int32_t> loadNodes,
                                        std::span<const int32_t> listedBars, int workers) {
  using influence_detail::SolveLoadCases;
  const std::size_t barSlots = static_cast<std::size_t>(BarCountOf(girder.nodeCount)) + 1;
  const GirderGeometry<Real> geometry(girder);
  InfluenceResults<Real> first;
  InfluenceResults<Real> second;
  first.bars.resize(barSlots);
  second.bars.resize(barSlots);
  first.ordinates.resize(loadNodes.size() * listedBars.size());
  const std::size_t half = loadNodes.size() / 2;
  const bool twoThreads = workers >= 2 && loadNodes.size() * barSlots >= kWorkForTwoThreads;
  LoadSetSolver<Real> firstSolver(girder, geometry);
  LoadSetSolver<Real> secondSolver(girder, geometry);
  InTwoHalves(
      twoThreads,
      [&] { SolveLoadCases(firstSolver, loadNodes, 0, half, listedBars, first, first.ordinates); },
      [&] { SolveLoadCases(secondSolver, loadNodes, half, loadNodes.size(), listedBars, second, first.ordinates); });
  for (std::size_t k = 1; k < barSlots; ++k) first.bars[k].Merge(second.bars[k]);
  for (std::size_t r = 0; r < first.reactions.size(); ++r) first.reactions[r].Merge(second.reactions[r]);
  return first;
}

}  // namespace core
