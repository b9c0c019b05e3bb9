// MapModelPages: the pages of a model's tables that a truss of `nodes`
// nodes writes, mapped in one call per table once the node count is known,
// before the input and the solver fill them. The tables are sized for the
// program's largest truss and start as untouched zero memory, so without it
// each page of them costs a page fault at its first write; mapped ahead,
// they cost about half as much, which is felt where the machine is virtual.
// Only the part a run uses is mapped: a small truss maps a few pages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "posix/memory_pages.h"

namespace core {

template <class Real>
void MapModelPages(TrussModel<Real>& model, int32_t nodes) {
  const int32_t used = std::clamp(nodes, 0, model.capacity);
  if (used == 0) return;
  const auto nodeBytes = static_cast<std::size_t>(used) * sizeof(Real);
  // A kernel that cannot map ahead leaves the pages to their faults, as
  // before: nothing to tell.
  for (auto* table : {&model.x, &model.y, &model.px, &model.py}) {
    static_cast<void>(posix::MapPagesForWriting(table->data() + 1, nodeBytes));
  }
}

// The same for a solution's tables, before the solver fills them.
template <class Real>
void MapSolutionPages(TrussSolution<Real>& solution, int32_t nodes) {
  const int32_t used = std::clamp(nodes, 0, solution.capacity);
  if (used == 0) return;
  const auto nodeBytes = static_cast<std::size_t>(used) * sizeof(Real);
  for (auto* table : {&solution.restX, &solution.restY}) {
    static_cast<void>(posix::MapPagesForWriting(table->data() + 1, nodeBytes));
  }
  static_cast<void>(posix::MapPagesForWriting(solution.barForce.data() + 1,
                                              static_cast<std::size_t>(BarCountOf(used)) * sizeof(Real)));
}

}  // namespace core
