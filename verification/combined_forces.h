// The load cases of a girder combined: every case solved once through the
// many-load-set engine, then, by superposition of the cases' results, the
// envelope of every bar force and of the three reactions in each limit
// state (the ultimate one and the three service combinations), each extreme
// with the combination that gives it. Nothing is written here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "combination/envelope.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "core/workers.h"
#include "verification/mobile_case.h"
#include "verification/verification_plan.h"

namespace verification {

inline constexpr combination::LimitState kLimitStates[] = {
    combination::LimitState::kUltimate, combination::LimitState::kCharacteristic,
    combination::LimitState::kFrequent, combination::LimitState::kQuasiPermanent};
inline constexpr int kLimitStateCount = 4;

// The three reactions follow the bars in the tables of quantities.
enum ReactionQuantity { kPinFx = 0, kPinFy = 1, kRollerFy = 2 };

struct StateEnvelope {
  combination::LimitState state = combination::LimitState::kUltimate;
  bool computed = false;
  // Each quantity's largest and smallest value with its combination:
  // bars 1..B at 0..B-1, then the reactions.
  std::vector<combination::Extreme> largest, smallest;
};

struct CombinedForces {
  combination::Code code = combination::Code::kNtc2018;
  std::vector<combination::ActionGroup> groups;  // one a caso line; cases numbered over the lines
  int32_t caseCount = 0, barCount = 0;
  // Each case's solution (its bar forces are the effects on the bars) and
  // its reactions, pin Fx, pin Fy, roller Fy of case c at 3c.
  std::vector<core::TrussSolution<long double>> solutions;
  std::vector<long double> reactions;
  // The moving actions: each one's two cases hold the train's largest and
  // smallest effect on every bar and reaction, each at its own position.
  std::vector<MobileCase> mobiles;
  StateEnvelope states[kLimitStateCount];

  const StateEnvelope& Ultimate() const { return states[0]; }
  static std::size_t QuantityOfBar(int32_t bar) { return static_cast<std::size_t>(bar - 1); }
  std::size_t QuantityOf(ReactionQuantity reaction) const { return static_cast<std::size_t>(barCount + reaction); }
};

// The action groups of the plan's caso lines.
std::vector<combination::ActionGroup> GroupsOf(const VerificationPlan& plan);

// Solves `girder` under each load set (one a case, in the order of the
// groups' cases; a moving action's two cases from its train's envelope)
// and combines the results in the ultimate limit state.
// `girder` must have passed the solvability check. `workers` is 1 or 2
// (core::Workers()): the results are the same bits either way.
void CombineCases(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                  std::span<const core::LoadSet<long double>> cases, CombinedForces& out,
                  int workers = core::Workers(), std::span<const MobileCase> mobiles = {});

// The envelopes of the three service combinations too, from the same
// cases' results (the JSON and the exports show them; the report does not).
void CombineServiceStates(CombinedForces& forces, int workers = core::Workers());

}  // namespace verification
