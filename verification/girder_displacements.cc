#include "verification/girder_displacements.h"

#include <algorithm>
#include <cmath>

#include "core/load_set_solver.h"
#include "core/train_envelope.h"
#include "core/workers.h"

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

// A moving action's effect on the displacements: every node's largest and
// smallest v, each with the train where it gives it. By Maxwell's rule
// node j's v under a unit load at deck node i is node i's v under a unit
// load at node j, so one solve a node gives node j's influence line. The
// nodes fall in two halves, two threads when there are two workers.
struct MobileDisplacements {
  std::vector<long double> most, least;                // nodes 1..N at 1..N
  std::vector<core::TrainEnvelope<long double>> where;  // the same, with the positions
};

MobileDisplacements DisplacementsUnderTrain(const core::TrussModel<long double>& girder,
                                            const core::GirderGeometry<long double>& geometry,
                                            const std::vector<long double>& flexibility, const MobileCase& mobile,
                                            int workers) {
  const int32_t n = girder.nodeCount;
  MobileDisplacements out;
  out.most.assign(static_cast<std::size_t>(n) + 1, 0);
  out.least.assign(static_cast<std::size_t>(n) + 1, 0);
  out.where.resize(static_cast<std::size_t>(n) + 1);
  const auto nodes = [&](int32_t first, int32_t last) {
    core::LoadSetSolver<long double> solver(girder, geometry);
    core::Displacements<long double> unit(n);
    core::TrainSweep<long double> sweep(mobile.deck, mobile.train);
    std::vector<long double> line(mobile.deck.nodes.size());
    for (int32_t j = first; j <= last; ++j) {
      solver.SolveUnitLoad(j);
      core::ComputeDisplacements<long double>(girder, geometry, solver.solution().barForce, flexibility, unit);
      for (std::size_t m = 0; m < line.size(); ++m) {
        long double u = 0;
        core::DisplacementOf(girder, unit, mobile.deck.nodes[m], u, line[m]);
      }
      const core::TrainEnvelope<long double> e = sweep.Envelope(std::span<const long double>(line));
      out.most[static_cast<std::size_t>(j)] = e.tension.value;
      out.least[static_cast<std::size_t>(j)] = e.compression.value;
      out.where[static_cast<std::size_t>(j)] = e;
    }
  };
  const bool two = workers >= 2 && static_cast<std::size_t>(n) * static_cast<std::size_t>(n) >= core::kWorkForTwoThreads;
  core::InTwoHalves(two, [&] { nodes(1, n / 2); }, [&] { nodes(n / 2 + 1, n); });
  return out;
}

// The displacements under the train standing with its head at `at`: each
// load shared by the two load nodes of its stringer.
void DisplacementsOfTrainAt(const core::TrussModel<long double>& girder, const core::GirderGeometry<long double>& geometry,
                            const std::vector<long double>& flexibility, const MobileCase& mobile,
                            const core::TrainExtreme<long double>& at, core::Displacements<long double>& out) {
  const auto slots = static_cast<std::size_t>(girder.nodeCount) + 1;
  std::vector<long double> px(slots, 0), py(slots, 0);
  for (std::size_t i = 0; i < mobile.train.loads.size() && at.direction != 0; ++i) {
    const std::optional<core::Stringer> s =
        core::StringerAt(mobile.deck, core::LoadPosition(mobile.train, i, at.head, at.direction));
    if (!s) continue;
    const long double load = mobile.train.loads[i] * mobile.train.factor;
    py[static_cast<std::size_t>(mobile.deck.nodes[s->first])] -= load * (1 - s->share);
    py[static_cast<std::size_t>(mobile.deck.nodes[s->second])] -= load * s->share;
  }
  core::TrussSolution<long double> solution(girder.nodeCount);
  core::SolveLoadSet(girder, geometry, core::LoadSet<long double>{px, py}, solution);
  out = core::Displacements<long double>(girder.nodeCount);
  core::ComputeDisplacements<long double>(girder, geometry, solution.barForce, flexibility, out);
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
  // The envelope takes each case's true vertical displacements; a moving
  // action's two cases each node's largest and smallest under the train.
  std::vector<std::vector<long double>> trueV(caseCount, std::vector<long double>(static_cast<std::size_t>(n) + 1));
  for (std::size_t c = 0; c < caseCount; ++c) {
    core::TrueVerticalDisplacements<long double>(girder, cases[c], trueV[c]);
    rows[c] = trueV[c].data() + 1;
  }
  std::vector<MobileDisplacements> mobiles;
  for (const MobileCase& mobile : forces.mobiles) {
    mobiles.push_back(DisplacementsUnderTrain(girder, geometry, flexibility, mobile, core::Workers()));
    trueV[static_cast<std::size_t>(mobile.firstCase)] = mobiles.back().most;
    trueV[static_cast<std::size_t>(mobile.firstCase) + 1] = mobiles.back().least;
    rows[mobile.firstCase] = trueV[static_cast<std::size_t>(mobile.firstCase)].data() + 1;
    rows[mobile.firstCase + 1] = trueV[static_cast<std::size_t>(mobile.firstCase) + 1].data() + 1;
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
  // A moving action in it: the train where it gives that node's extreme.
  for (std::size_t k = 0; k < forces.mobiles.size() && total.node != 0; ++k) {
    const MobileCase& mobile = forces.mobiles[k];
    const core::TrainEnvelope<long double>& where = mobiles[k].where[static_cast<std::size_t>(total.node)];
    for (int side = 0; side < 2; ++side) {
      const auto c = static_cast<std::size_t>(mobile.firstCase + side);
      if (factor[c] != 0) {
        DisplacementsOfTrainAt(girder, geometry, flexibility, mobile, side == 0 ? where.tension : where.compression, cases[c]);
      }
    }
  }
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
