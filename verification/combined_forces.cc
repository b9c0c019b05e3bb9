#include "verification/combined_forces.h"

#include <unordered_map>

#include "core/load_set_solver.h"

namespace verification {

namespace {

struct CombinationHash {
  std::size_t operator()(const combination::Combination& c) const {
    std::size_t hash = static_cast<std::size_t>(c.unfavourable * 0x9E3779B97F4A7C15ull);
    hash ^= static_cast<std::size_t>(c.present + 0x632BE59BD9B4E019ull + (hash << 6) + (hash >> 2));
    return hash * 31u + static_cast<std::size_t>(c.leadingGroup + 1);
  }
};

// The combinations of one limit state, each kept once.
class CombinationTable {
 public:
  explicit CombinationTable(std::vector<combination::Combination>& table) : table_(table) { table_.clear(); }

  int32_t IndexOf(const combination::Combination& combination) {
    const auto [it, added] = index_.try_emplace(combination, static_cast<int32_t>(table_.size()));
    if (added) table_.push_back(combination);
    return it->second;
  }

 private:
  std::vector<combination::Combination>& table_;
  std::unordered_map<combination::Combination, int32_t, CombinationHash> index_;
};

void SolveCases(const core::TrussModel<long double>& girder, std::span<const core::LoadSet<long double>> cases,
                CombinedForces& out) {
  const core::GirderGeometry<long double> geometry(girder);
  core::LoadSetSolver<long double> solver(girder, geometry);
  const auto stride = static_cast<std::size_t>(out.caseCount);
  out.effects.assign(stride * (static_cast<std::size_t>(out.barCount) + 3), 0);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    solver.Solve(cases[c]);
    const core::TrussSolution<long double>& solution = solver.solution();
    long double* effect = out.effects.data() + c;
    for (int32_t k = 1; k <= out.barCount; ++k, effect += stride) *effect = solution.barForce[static_cast<std::size_t>(k)];
    effect[0] = solution.reactions.pinFx;
    effect[stride] = solution.reactions.pinFy;
    effect[2 * stride] = solution.reactions.rollerFy;
  }
}

void Envelope(const CombinedForces& forces, StateEnvelope& state) {
  CombinationTable table(state.combinations);
  const std::size_t quantities = static_cast<std::size_t>(forces.barCount) + 3;
  const auto stride = static_cast<std::size_t>(forces.caseCount);
  state.quantities.resize(quantities);
  for (std::size_t q = 0; q < quantities; ++q) {
    const std::span<const long double> effects(forces.effects.data() + q * stride, stride);
    const combination::Envelope envelope = combination::EnvelopeOf(effects, forces.groups, forces.code, state.state);
    state.quantities[q] = {envelope.largest.value, envelope.smallest.value,
                           table.IndexOf(envelope.largest.combination), table.IndexOf(envelope.smallest.combination)};
  }
}

}  // namespace

std::vector<combination::ActionGroup> GroupsOf(const VerificationPlan& plan) {
  std::vector<combination::ActionGroup> groups;
  int cases = 0;
  for (const LoadCaseLine& line : plan.cases) {
    const int files = static_cast<int>(line.files.size());
    groups.push_back({line.category, line.psi, cases, files});
    cases += files;
  }
  return groups;
}

void CombineCases(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                  std::span<const core::LoadSet<long double>> cases, CombinedForces& out) {
  out.code = plan.code == DesignCode::kEc3 ? combination::Code::kEc3 : combination::Code::kNtc2018;
  out.groups = GroupsOf(plan);
  out.caseCount = static_cast<int32_t>(cases.size());
  out.barCount = core::BarCountOf(girder.nodeCount);
  SolveCases(girder, cases, out);
  for (int s = 0; s < kLimitStateCount; ++s) {
    out.states[s].state = kLimitStates[s];
    Envelope(out, out.states[s]);
  }
}

}  // namespace verification
