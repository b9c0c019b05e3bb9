// The load cases of a girder combined: every case solved once through the
// many-load-set engine, then, by superposition of the cases' results, the
// envelope of every bar force and of the three reactions in each limit
// state (the ultimate one and the three service combinations), each extreme
// with the combination that gives it. Combinations are kept once each per
// limit state and named by their index. Nothing is written here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "combination/envelope.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "verification/verification_plan.h"

namespace verification {

inline constexpr combination::LimitState kLimitStates[] = {
    combination::LimitState::kUltimate, combination::LimitState::kCharacteristic,
    combination::LimitState::kFrequent, combination::LimitState::kQuasiPermanent};
inline constexpr int kLimitStateCount = 4;

// The three reactions follow the bars in the tables of quantities.
enum ReactionQuantity { kPinFx = 0, kPinFy = 1, kRollerFy = 2 };

struct QuantityEnvelope {
  long double largest = 0, smallest = 0;
  int32_t largestCombination = -1, smallestCombination = -1;  // into StateEnvelope::combinations
};

struct StateEnvelope {
  combination::LimitState state = combination::LimitState::kUltimate;
  std::vector<combination::Combination> combinations;  // each once, in the order first met
  std::vector<QuantityEnvelope> quantities;            // bars 1..B at 0..B-1, then the reactions
};

struct CombinedForces {
  combination::Code code = combination::Code::kNtc2018;
  std::vector<combination::ActionGroup> groups;  // one a caso line; cases numbered over the lines
  int32_t caseCount = 0, barCount = 0;
  // The effect of case c on quantity q at q * caseCount + c: the bars'
  // forces, then pin Fx, pin Fy, roller Fy.
  std::vector<long double> effects;
  StateEnvelope states[kLimitStateCount];

  const StateEnvelope& Ultimate() const { return states[0]; }
  const QuantityEnvelope& Bar(const StateEnvelope& state, int32_t bar) const {
    return state.quantities[static_cast<std::size_t>(bar - 1)];
  }
  const QuantityEnvelope& Reaction(const StateEnvelope& state, ReactionQuantity reaction) const {
    return state.quantities[static_cast<std::size_t>(barCount + reaction)];
  }
};

// The action groups of the plan's caso lines.
std::vector<combination::ActionGroup> GroupsOf(const VerificationPlan& plan);

// Solves `girder` under each load set (one a case, in the order of the
// groups' cases) and combines the results. `girder` must have passed the
// solvability check.
void CombineCases(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                  std::span<const core::LoadSet<long double>> cases, CombinedForces& out);

}  // namespace verification
