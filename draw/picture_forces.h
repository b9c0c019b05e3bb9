// What the picture shows besides the geometry and the loads as read: when
// the truss is solved, the reactions, the bar forces and the residual. The
// truss is solved exactly as the report solves it (the same check, the same
// solver on the same 80-bit model), so the two always agree; it is not
// solved with option INP or when the solvability check refuses it, and the
// picture then says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "datafile/data_file.h"
#include "core/solvability.h"
#include "core/solver.h"

namespace draw {

enum class ForceState {
  kSolved,      // reactions, bar forces and residual are known
  kInputOnly,   // option INP: the solver did not run
  kUnsolvable,  // the solvability check refused the truss (causeLine says why)
};

struct PictureForces {
  ForceState state = ForceState::kInputOnly;
  std::unique_ptr<core::TrussSolution<long double>> solution;  // in state kSolved
  core::SupportReactions<long double> reactions{};
  long double residual = 0;
  bool verified = false;
  std::string causeLine;

  std::string_view CauseLine() const { return causeLine; }
  // The force of bar k; only in state kSolved.
  long double BarForce(int32_t k) const { return solution->barForce[static_cast<std::size_t>(k)]; }
};

// Solves `input.model` unless `option` is INP or the truss is refused.
void SolveForPicture(const datafile::BatchInput& input, datafile::ReportOption option, PictureForces& forces);

}  // namespace draw
