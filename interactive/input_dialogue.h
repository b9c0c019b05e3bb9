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

// What the dialogue hands on as each answer is taken: the girder as typed,
// in the 80-bit values the answers read as (the model keeps them rounded
// to doubles). A node goes on once its four values are in.
class TypedGirder {
 public:
  virtual ~TypedGirder() = default;
  virtual void NodeCount(int32_t count) = 0;
  virtual void Node(int32_t node, long double x, long double y, long double px, long double py) = 0;
  virtual void Supports(int32_t pin, int32_t roller) = 0;
};

// Fills the model from the console, and hands each answer to `typed`
// when there is one.
void ReadTrussFromConsole(PromptModel& m, TypedGirder* typed = nullptr);

// Clears the screen and shows the data as typed, then waits for a key.
void ShowInputSummary(const PromptModel& m);

}  // namespace interactive
