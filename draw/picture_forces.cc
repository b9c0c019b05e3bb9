// The solver runs here as for the report: reactions, bars, residual.
#include "draw/picture_forces.h"

#include "datafile/unsolvable_reason.h"

using namespace core;
using namespace datafile;

namespace draw {

void SolveForPicture(const BatchInput& input, ReportOption option, PictureForces& forces) {
  const TrussModel<long double>& model = input.model;
  // Cleared first, so a reused PictureForces never keeps an earlier cause in the input-only or
  // solved state.
  forces.causeLine.clear();
  // INP returns before the solvability check, so a refused truss under INP is kInputOnly with no
  // cause.
  if (option == ReportOption::kInp) {
    forces.state = ForceState::kInputOnly;
    return;
  }
  const UnsolvableCause cause = FindUnsolvableCause(model);
  if (cause.kind != UnsolvableKind::kNone) {
    forces.state = ForceState::kUnsolvable;
    forces.causeLine = datafile::UnsolvableCauseLine(cause, model.nodeCount);
    return;
  }
  forces.state = ForceState::kSolved;
  forces.solution = std::make_unique<TrussSolution<long double>>(model.nodeCount);
  SolveTruss(model, *forces.solution);
  // Reactions and residual are copied out of the solution; `verified` follows from the residual
  // alone.
  forces.reactions = forces.solution->reactions;
  forces.residual = forces.solution->residual;
  forces.verified = EquilibriumVerified(forces.residual);
}

}  // namespace draw
