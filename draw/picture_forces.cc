// The solver runs here in the report's order: reactions, bars, residual.
// The loads are copied first because SolveBars replaces them with the
// forces left over at the nodes.
#include "draw/picture_forces.h"

using namespace core;
using namespace datafile;

namespace draw {

void SolveForPicture(BatchInput& input, ReportOption option, PictureForces& forces) {
  TrussModel<long double>& model = input.model;
  const std::size_t slots = static_cast<std::size_t>(model.nodeCount > 0 ? model.nodeCount : 0) + 1;
  forces.loadX.assign(model.px.begin(), model.px.begin() + static_cast<std::ptrdiff_t>(slots));
  forces.loadY.assign(model.py.begin(), model.py.begin() + static_cast<std::ptrdiff_t>(slots));
  forces.causeLength = 0;
  if (option == ReportOption::kInp) {
    forces.state = ForceState::kInputOnly;
    return;
  }
  const UnsolvableCause cause = FindUnsolvableCause(model);
  if (cause.kind != UnsolvableKind::kNone) {
    forces.state = ForceState::kUnsolvable;
    forces.causeLength = UnsolvableCauseLine(cause, model.nodeCount, forces.causeLine).size();
    return;
  }
  forces.state = ForceState::kSolved;
  forces.reactions = ComputeReactions(model);
  SolveBars(model, forces.reactions);
  forces.residual = ResidualSum(model);
  forces.verified = EquilibriumVerified(forces.residual);
}

}  // namespace draw
