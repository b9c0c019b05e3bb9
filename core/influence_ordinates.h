// The ordinates of chosen bars for a run of load cases, solved block by
// block so that an output can go out as it is computed: a table of the
// whole influence of many bars (load cases x bars) would not fit in
// memory for a long girder. Each ordinate is solved by the same unit-load
// solve as ComputeInfluence (influence.h), so it is the same bits. A block
// falls in two halves, solved by two threads when there are two workers.
// Everything is allocated when the solver is made: a block allocates
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/load_set_solver.h"
#include "core/truss_model.h"
#include "core/workers.h"

namespace core {

// Ordinates held at once by an output that streams them: 2^21 values,
// 32 MB of 80-bit numbers.
inline constexpr std::size_t kOrdinateBlockValues = std::size_t{1} << 21;

template <class Real>
class OrdinateSolver {
 public:
  // `girder` must have passed FindUnsolvableCause and outlive the solver.
  OrdinateSolver(const TrussModel<Real>& girder, int workers)
      : geometry_(girder), first_(girder, geometry_), second_(girder, geometry_), workers_(workers) {}
  OrdinateSolver(const OrdinateSolver&) = delete;
  OrdinateSolver& operator=(const OrdinateSolver&) = delete;

  // The unit load at loadNodes[first..last): row c - first of `table` gets
  // the forces of `bars` (numbers 1..2N-3), one column each, in order.
  // `table` holds (last - first) * bars.size() values.
  void Solve(std::span<const int32_t> loadNodes, std::size_t first, std::size_t last,
             std::span<const int32_t> bars, std::span<Real> table) {
    const std::size_t middle = first + (last - first) / 2;
    const std::size_t barSlots = static_cast<std::size_t>(BarCountOf(first_.girder().nodeCount)) + 1;
    const bool two = workers_ >= 2 && (last - first) * barSlots >= kWorkForTwoThreads;
    InTwoHalves(
        two, [&] { Rows(first_, loadNodes, first, middle, first, bars, table); },
        [&] { Rows(second_, loadNodes, middle, last, first, bars, table); });
  }

 private:
  static void Rows(LoadSetSolver<Real>& solver, std::span<const int32_t> loadNodes, std::size_t from,
                   std::size_t to, std::size_t tableFirst, std::span<const int32_t> bars, std::span<Real> table) {
    for (std::size_t c = from; c < to; ++c) {
      solver.SolveUnitLoad(loadNodes[c]);
      const auto& force = solver.solution().barForce;
      Real* row = table.data() + (c - tableFirst) * bars.size();
      for (std::size_t b = 0; b < bars.size(); ++b) row[b] = force[static_cast<std::size_t>(bars[b])];
    }
  }

  const GirderGeometry<Real> geometry_;
  LoadSetSolver<Real> first_, second_;
  int workers_;
};

}  // namespace core
