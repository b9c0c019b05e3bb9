// What the picture shows besides the geometry: the loads as read, and, when
// the truss is solved, the reactions, the bar forces and the residual. The
// truss is solved exactly as the report solves it (the same check, the same
// solver on the same 80-bit model), so the two always agree; it is not
// solved with option INP or when the solvability check refuses it, and the
// picture then says why.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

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
  // The loads of the data file, nodes 1..nodeCount: the solver overwrites
  // the model's own.
  std::vector<long double> loadX, loadY;
  core::SupportReactions<long double> reactions{};
  long double residual = 0;
  bool verified = false;
  char causeLine[core::kCauseLineCapacity] = {};
  std::size_t causeLength = 0;

  std::string_view CauseLine() const { return {causeLine, causeLength}; }
};

// Solves `input.model` in place unless `option` is INP or the truss is
// refused; the model's bar forces are valid only in state kSolved.
void SolveForPicture(datafile::BatchInput& input, datafile::ReportOption option, PictureForces& forces);

}  // namespace draw
