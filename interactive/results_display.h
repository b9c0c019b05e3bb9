// The result pages of trussprompt, each on a cleared screen and ended by a
// key wait: the support reactions, then the bar forces with the residual.
// The girder is solved once before the first page; every value shown passes
// through RoundTo3. No verdict is shown.
#pragma once

#include "interactive/input_dialogue.h"

namespace interactive {

// Solves `m` into `solution` (made for the largest truss) and shows it.
void ShowResults(const PromptModel& m, PromptSolution& solution);

// When the truss cannot be solved: the cause on a cleared screen, a key
// wait. Returns false then (the run ends with status 1).
bool ConfirmSolvable(const PromptModel& m);

}  // namespace interactive
