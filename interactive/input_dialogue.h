// The input dialogue of trussprompt: banner, node count (asked again while
// outside 2..100000), four values per node, the two support nodes (asked
// again while outside the truss, or for a roller on the pin's abscissa),
// then the input summary on a cleared screen and the pause. Answers cannot
// be corrected once entered.
#pragma once

#include "core/truss_model.h"
#include "core/truss_solution.h"

namespace interactive {

inline constexpr int32_t kMaxPromptNodes = 100000;

using PromptModel = core::TrussModel<double>;
using PromptSolution = core::TrussSolution<double>;

// Fills the model from the console.
void ReadTrussFromConsole(PromptModel& m);

// Clears the screen and shows the data as typed, then waits for a key.
void ShowInputSummary(const PromptModel& m);

}  // namespace interactive
