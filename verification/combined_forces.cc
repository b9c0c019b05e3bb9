/*
 * Solves every load case on the girder and envelopes the results per limit state. SolveCases fills
 * out.solutions and out.reactions, three reactions per case at 3c+quantity. FillMobileCases then
 * overwrites each moving action's two zero-load cases with the train's extreme effects.
 * CombineCases envelopes only the first limit state; CombineServiceStates must follow it to fill
 * the others, and it skips any state already marked computed. The work is split in two halves, run
 * on two threads when the work is large enough.
 */
#include "verification/combined_forces.h"

#include <algorithm>

#include "core/load_set_solver.h"
#include "core/train_envelope.h"
#include "core/workers.h"

namespace verification {

namespace {

// Two threads share a girder's work when it is large enough, each on its
// own cases or quantities: the results are the same bits either way.
bool TwoThreads(const CombinedForces& forces, int workers) {
  // The work is measured as cases × bars. With fewer than two workers it always stays on one
  // thread.
  return workers >= 2 && forces.solutions.size() * static_cast<std::size_t>(forces.barCount) >= core::kWorkForTwoThreads;
}

void SolveCases(const core::TrussModel<long double>& girder, std::span<const core::LoadSet<long double>> cases,
                int workers, CombinedForces& out) {
  const core::GirderGeometry<long double> geometry(girder);
  // Solutions are reused only when the case count and node capacity both match. Otherwise all of
  // them are rebuilt for this girder.
  if (out.solutions.size() != cases.size() ||
      (!out.solutions.empty() && out.solutions.front().capacity != girder.nodeCount)) {
    out.solutions.clear();
    for (std::size_t c = 0; c < cases.size(); ++c) out.solutions.emplace_back(girder.nodeCount);
  }
  out.reactions.resize(3 * cases.size());
  const auto solve = [&](std::size_t from, std::size_t to) {
    for (std::size_t c = from; c < to; ++c) {
      core::TrussSolution<long double>& solution = out.solutions[c];
      core::SolveLoadSet(girder, geometry, cases[c], solution);
      out.reactions[3 * c + kPinFx] = solution.reactions.pinFx;
      out.reactions[3 * c + kPinFy] = solution.reactions.pinFy;
      out.reactions[3 * c + kRollerFy] = solution.reactions.rollerFy;
    }
  };
  // The halves are [0, half) and [half, n): 5 cases split 0..2 and 2..5. They write disjoint
  // solutions and reaction slots.
  const std::size_t half = cases.size() / 2;
  core::InTwoHalves(TwoThreads(out, workers), [&] { solve(0, half); }, [&] { solve(half, cases.size()); });
}

// The bars' envelopes straight from the cases' tables of bar forces, in
// two halves, then the reactions'.
void Envelope(CombinedForces& forces, int workers, StateEnvelope& state) {
  const combination::EnvelopeRule rule(forces.groups, forces.code, state.state);
  const auto bars = static_cast<std::size_t>(forces.barCount);
  const auto caseCount = static_cast<std::size_t>(forces.caseCount);
  // The first bars entries hold bars 1..barCount and the last 3 hold the reactions.
  state.largest.resize(bars + 3);
  state.smallest.resize(bars + 3);
  const auto combine = [&](std::size_t from, std::size_t to) {
    const long double* cases[combination::kMaxCases];
    // Bar forces are indexed from 1, so the + 1 skips index 0. caseCount must not exceed
    // kMaxCases, the size of the cases array.
    for (std::size_t c = 0; c < caseCount; ++c) cases[c] = forces.solutions[c].barForce.data() + 1 + from;
    rule.Of(std::span(cases, caseCount), to - from, std::span(state.largest).subspan(from, to - from),
            std::span(state.smallest).subspan(from, to - from));
  };
  const std::size_t half = bars / 2;
  core::InTwoHalves(TwoThreads(forces, workers), [&] { combine(0, half); }, [&] { combine(half, bars); });
  const long double* cases[combination::kMaxCases];
  for (std::size_t c = 0; c < caseCount; ++c) cases[c] = forces.reactions.data() + 3 * c;
  rule.Of(std::span(cases, caseCount), 3, std::span(state.largest).subspan(bars), std::span(state.smallest).subspan(bars));
  // Marks the state so that CombineServiceStates skips it.
  state.computed = true;
}

// A moving action's two cases: each bar's and reaction's largest effect
// under the train (its tension, or upwards), then its smallest (nought
// where the train never gives that sign).
void FillMobileCases(const core::TrussModel<long double>& girder, const MobileCase& mobile, int workers,
                     CombinedForces& out) {
  const core::TrainResults<long double> train = core::ComputeTrainEnvelope(girder, mobile.deck, mobile.train, workers);
  const auto first = static_cast<std::size_t>(mobile.firstCase);
  // Must run after SolveCases, which also solves these cases with their zero loads and would
  // otherwise overwrite the train's values.
  core::TrussSolution<long double>& most = out.solutions[first];
  core::TrussSolution<long double>& least = out.solutions[first + 1];
  for (int32_t k = 1; k <= out.barCount; ++k) {
    const core::TrainEnvelope<long double>& e = train.bars[static_cast<std::size_t>(k)];
    most.barForce[static_cast<std::size_t>(k)] = e.tension.value;
    least.barForce[static_cast<std::size_t>(k)] = e.compression.value;
  }
  const std::pair<ReactionQuantity, core::ReactionIndex> reactions[] = {
      {kPinFx, core::kPinFx}, {kPinFy, core::kPinFy}, {kRollerFy, core::kRollerFy}};
  for (const auto& [quantity, index] : reactions) {
    out.reactions[3 * first + quantity] = train.reactions[static_cast<std::size_t>(index)].tension.value;
    out.reactions[3 * (first + 1) + quantity] = train.reactions[static_cast<std::size_t>(index)].compression.value;
  }
}

}  // namespace

std::vector<combination::ActionGroup> GroupsOf(const VerificationPlan& plan) {
  std::vector<combination::ActionGroup> groups;
  int cases = 0;
  for (const LoadCaseLine& line : plan.cases) {
    const int files = static_cast<int>(line.files.size());
    // Each caso line becomes one group, with its first case index and its file count. Lines of 1,
    // 2 and 1 files start at 0, 1 and 3.
    groups.push_back({line.category, line.psi, cases, files});
    cases += files;
  }
  return groups;
}

void CombineCases(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                  std::span<const core::LoadSet<long double>> cases, CombinedForces& out, int workers,
                  std::span<const MobileCase> mobiles) {
  out.code = plan.code == DesignCode::kEc3 ? combination::Code::kEc3 : combination::Code::kNtc2018;
  out.groups = GroupsOf(plan);
  out.caseCount = static_cast<int32_t>(cases.size());
  out.barCount = core::BarCountOf(girder.nodeCount);
  SolveCases(girder, cases, workers, out);
  out.mobiles.assign(mobiles.begin(), mobiles.end());
  for (const MobileCase& mobile : mobiles) FillMobileCases(girder, mobile, workers, out);
  for (int s = 0; s < kLimitStateCount; ++s) {
    out.states[s].state = kLimitStates[s];
    // Clearing every flag keeps states left from an earlier call on the same CombinedForces from
    // being taken as computed.
    out.states[s].computed = false;
  }
  // Only state 0 is enveloped here. The service states wait for CombineServiceStates.
  Envelope(out, workers, out.states[0]);
}

void CombineServiceStates(CombinedForces& forces, int workers) {
  for (int s = 1; s < kLimitStateCount; ++s) {
    if (!forces.states[s].computed) Envelope(forces, workers, forces.states[s]);
  }
}

}  // namespace verification
