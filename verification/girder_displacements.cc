#include "verification/girder_displacements.h"

#include <algorithm>
#include <cmath>

#include "core/load_set_solver.h"

namespace verification {

namespace {

// mm of elongation a unit of the data file's force makes in each bar:
// L / (E A), L in mm, A the gross area in mm^2, E in MPa.
std::vector<long double> Flexibility(const VerificationPlan& plan, const GirderVerification& verification) {
  std::vector<long double> flexibility(verification.bars.size() + 1);
  for (const BarResult& bar : verification.bars) {
    const MemberSetting& setting = verification.SettingOf(bar);
    const long double area = verification.sections[static_cast<std::size_t>(setting.section)].properties.area;
    flexibility[static_cast<std::size_t>(bar.bar)] =
        setting.length * plan.length.factor * plan.force.factor / (plan.youngModulus * area);
  }
  return flexibility;
}

bool BetweenSupports(const core::TrussModel<long double>& girder, int32_t i) {
  const long double a = girder.x[girder.pinNode], b = girder.x[girder.rollerNode];
  return girder.x[i] >= std::min(a, b) && girder.x[i] <= std::max(a, b);
}

// The largest v, the small-displacement flag and, without load cases, the
// deflection, from the shape.
void Summarise(const VerificationPlan& plan, const core::TrussModel<long double>& girder, DisplacementCheck& out) {
  const long double limit = out.SpanMm(plan.length.factor) / 100;
  for (int32_t i = 1; i <= girder.nodeCount; ++i) {
    long double u = 0, v = 0;
    core::DisplacementOf(girder, out.shape, i, u, v);
    if (std::fabs(v) > std::fabs(out.maxV)) out.maxV = v, out.maxVNode = i;
    if (out.maxVNode == 0) out.maxVNode = i;
    out.beyondSmallDisplacements = out.beyondSmallDisplacements || std::fabs(u) > limit || std::fabs(v) > limit;
    if (!out.fromCases && BetweenSupports(girder, i) && (out.deflectionNode == 0 || std::fabs(v) > out.deflection)) {
      out.deflection = std::fabs(v);
      out.deflectionNode = i;
    }
  }
}

// The node between the supports whose v is largest in size under some
// combination, with that combination.
struct Largest {
  long double size = 0;
  int32_t node = 0;
  combination::Combination combination;
};

Largest LargestDeflection(const core::TrussModel<long double>& girder, const std::vector<combination::Extreme>& up,
                          const std::vector<combination::Extreme>& down) {
  Largest largest;
  for (int32_t i = 1; i <= girder.nodeCount; ++i) {
    if (!BetweenSupports(girder, i)) continue;
    const auto q = static_cast<std::size_t>(i - 1);
    const bool downwards = -down[q].value >= up[q].value;
    const long double size = downwards ? -down[q].value : up[q].value;
    if (largest.node == 0 || size > largest.size) largest = {size, i, downwards ? down[q].combination : up[q].combination};
  }
  return largest;
}

void FromCases(const core::TrussModel<long double>& girder,
               const std::vector<long double>& flexibility, const CombinedForces& forces, DisplacementCheck& out) {
  const core::GirderGeometry<long double> geometry(girder);
  const int32_t n = girder.nodeCount;
  const auto caseCount = static_cast<std::size_t>(forces.caseCount);
  std::vector<core::Displacements<long double>> cases;
  const long double* rows[combination::kMaxCases];
  for (std::size_t c = 0; c < caseCount; ++c) {
    cases.emplace_back(n);
    core::ComputeDisplacements<long double>(girder, geometry, forces.solutions[c].barForce, flexibility, cases.back());
  }
  // The envelope takes each case's true vertical displacements.
  std::vector<std::vector<long double>> trueV(caseCount, std::vector<long double>(static_cast<std::size_t>(n) + 1));
  for (std::size_t c = 0; c < caseCount; ++c) {
    core::TrueVerticalDisplacements<long double>(girder, cases[c], trueV[c]);
    rows[c] = trueV[c].data() + 1;
  }
  const auto state = combination::LimitState::kCharacteristic;
  out.vLargest.resize(static_cast<std::size_t>(n));
  out.vSmallest.resize(static_cast<std::size_t>(n));
  combination::EnvelopeRule(forces.groups, forces.code, state)
      .Of(std::span(rows, caseCount), static_cast<std::size_t>(n), out.vLargest, out.vSmallest);
  const Largest total = LargestDeflection(girder, out.vLargest, out.vSmallest);
  out.deflection = total.size;
  out.deflectionNode = total.node;
  out.combination = total.combination;
  // The variable actions alone: the same rule without the permanent groups.
  std::vector<combination::ActionGroup> variable;
  for (const combination::ActionGroup& group : forces.groups) {
    if (!combination::IsPermanent(group.category)) variable.push_back(group);
  }
  std::vector<combination::Extreme> up(static_cast<std::size_t>(n)), down(static_cast<std::size_t>(n));
  combination::EnvelopeRule(variable, forces.code, state).Of(std::span(rows, caseCount), static_cast<std::size_t>(n), up, down);
  const Largest variablePart = LargestDeflection(girder, up, down);
  out.deflectionVariable = variablePart.size;
  out.deflectionVariableNode = variablePart.node;
  // The shape under the combination of the largest deflection, summed in
  // the cases' order.
  std::vector<long double> factor(caseCount);
  combination::FactorsOf(total.combination, forces.groups, forces.code, state, factor);
  out.shape = core::Displacements<long double>(n);
  for (std::size_t c = 0; c < caseCount; ++c) {
    if (factor[c] == 0) continue;
    for (int32_t i = 1; i <= n; ++i) {
      out.shape.williotU[static_cast<std::size_t>(i)] += factor[c] * cases[c].williotU[static_cast<std::size_t>(i)];
      out.shape.williotV[static_cast<std::size_t>(i)] += factor[c] * cases[c].williotV[static_cast<std::size_t>(i)];
    }
    out.shape.shiftX += factor[c] * cases[c].shiftX;
    out.shape.shiftY += factor[c] * cases[c].shiftY;
    out.shape.rotation += factor[c] * cases[c].rotation;
  }
}

}  // namespace

void CheckDisplacements(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                        const GirderVerification& verification, const core::TrussSolution<long double>* solution,
                        const CombinedForces* forces, DisplacementCheck& out) {
  out = DisplacementCheck{};
  out.span = std::fabs(girder.x[girder.rollerNode] - girder.x[girder.pinNode]);
  const std::vector<long double> flexibility = Flexibility(plan, verification);
  if (forces != nullptr) {
    out.fromCases = true;
    FromCases(girder, flexibility, *forces, out);
  } else {
    const core::GirderGeometry<long double> geometry(girder);
    out.shape = core::Displacements<long double>(girder.nodeCount);
    core::ComputeDisplacements<long double>(girder, geometry, solution->barForce, flexibility, out.shape);
  }
  Summarise(plan, girder, out);
  const long double spanMm = out.SpanMm(plan.length.factor);
  // Without load cases the data file's loads stand for the variable part
  // too: the whole deflection is compared with both limits.
  const long double variablePart = out.deflectionVariable.value_or(out.deflection);
  if (plan.deflectionLimitTotal) out.totalHolds = out.deflection <= spanMm / *plan.deflectionLimitTotal;
  if (plan.deflectionLimitVariable) out.variableHolds = variablePart <= spanMm / *plan.deflectionLimitVariable;
  out.verified = out.totalHolds.value_or(true) && out.variableHolds.value_or(true);
}

}  // namespace verification
