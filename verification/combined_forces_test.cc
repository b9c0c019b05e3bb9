/*
 * Checks the combination of load cases against brute force. Random strip girders, with random
 * nodal loads in each case, are combined through CombineCases. Their ultimate envelope is then
 * compared, bar by bar and for the roller reaction, with direct solves of the girder under the
 * summed loads of every hand-listed combination. A second test solves one large girder with one
 * worker and with two, through both the ultimate and the service envelopes, and requires identical
 * values and combinations. The helpers build the girder, the case load tables and the ultimate
 * factor sets, and the tests share no state.
 */
#include "verification/combined_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/solver.h"

namespace verification {
namespace {

using combination::Category;
using combination::LimitState;

// A strip of random shape with random loads in each case.
core::TrussModel<long double> RandomGirder(int32_t nodes, std::mt19937& random) {
  // Each coordinate moves by up to 0.3 units, so odd nodes stay near y = 0 and even ones near 1.5,
  // keeping a zigzag strip of triangles.
  std::uniform_real_distribution<long double> wobble(-0.3L, 0.3L);
  core::TrussModel<long double> m(nodes);
  m.nodeCount = nodes;
  for (int32_t i = 1; i <= nodes; ++i) {
    m.x[i] = (i - 1) + wobble(random);
    m.y[i] = (i % 2 == 0 ? 1.5L : 0) + wobble(random);
  }
  m.pinNode = 1;
  // With 5 nodes, for example, the pin is at node 1 and the roller at node 4, so node 5
  // cantilevers beyond the supports.
  m.rollerNode = nodes - 1;  // an overhang: some bars change sign
  return m;
}

struct CaseTables {
  std::vector<std::vector<long double>> px, py;
  std::vector<core::LoadSet<long double>> sets;
};

CaseTables RandomCases(int32_t nodes, int count, std::mt19937& random) {
  std::uniform_real_distribution<long double> load(-20, 20);
  CaseTables t;
  for (int c = 0; c < count; ++c) {
    // Nodes are indexed from 1, so each table has nodes + 1 slots and slot 0 stays zero.
    t.px.emplace_back(static_cast<std::size_t>(nodes) + 1, 0);
    t.py.emplace_back(static_cast<std::size_t>(nodes) + 1, 0);
    for (int32_t i = 1; i <= nodes; ++i) {
      // About one node in three gets a horizontal load and one in two a vertical one, so the cases
      // differ in pattern and some nodes carry nothing.
      if (random() % 3 == 0) t.px.back()[static_cast<std::size_t>(i)] = load(random);
      if (random() % 2 == 0) t.py.back()[static_cast<std::size_t>(i)] = load(random);
    }
  }
  // Set c pairs case c's px and py tables, and CombineCases takes the sets in this order as cases
  // 0..count-1.
  for (int c = 0; c < count; ++c) t.sets.push_back({t.px[static_cast<std::size_t>(c)], t.py[static_cast<std::size_t>(c)]});
  return t;
}

// The factor of each case in a combination listed by hand: permanent
// gamma_sup or gamma_inf (NTC 2018: G1 1.3/1.0, G2 1.5/0.8), the leading
// variable 1.5, the others 1.5 psi0.
struct Listed {
  std::vector<long double> factors;
};

// Every ultimate combination of: G1 (case 0), G2 (case 1), snow (case 2),
// wind from the left or the right (cases 3, 4).
std::vector<Listed> EveryUltimateCombination() {
  // These must agree with what DefaultPsi gives the plan's snow and wind groups, or the direct
  // solves cannot match the envelope.
  const long double snowPsi0 = 0.5L, windPsi0 = 0.6L;
  std::vector<Listed> all;
  for (const long double g1 : {1.3L, 1.0L}) {
    for (const long double g2 : {1.5L, 0.8L}) {
      for (int snow = 0; snow < 2; ++snow) {
        for (int wind = 0; wind < 3; ++wind) {  // none, left, right
          // This counts the variable groups present, from 0 to 2.
          const int present = snow + (wind > 0);
          // With both snow and wind present, each takes a turn as the leading action, giving two
          // combinations; otherwise there is one.
          for (int leading = 0; leading < (present == 0 ? 1 : 2); ++leading) {
            // leading 0: snow leads when present, else wind; leading 1: wind leads.
            if (present == 1 && leading == 1) continue;
            const bool snowLeads = snow == 1 && leading == 0;
            std::vector<long double> f = {g1, g2, 0, 0, 0};
            // With snow, left wind and leading 0, f is {g1, g2, 1.5, 0.9, 0}; with leading 1 it is
            // {g1, g2, 0.75, 1.5, 0}. Over all loops this gives 4 × 8 = 32 combinations.
            if (snow == 1) f[2] = snowLeads ? 1.5L : 1.5L * snowPsi0;
            // Left wind goes to slot 3 and right wind to slot 4; only one of them is ever set,
            // since both are cases of one group.
            if (wind > 0) f[static_cast<std::size_t>(2 + wind)] = snowLeads ? 1.5L * windPsi0 : 1.5L;
            all.push_back({f});
          }
        }
      }
    }
  }
  return all;
}

// The girder solved directly under the combined loads of every listed
// combination gives the same extremes as the cases combined by
// superposition (to rounding), and the combination each extreme names
// gives its value when solved directly.
TEST(CombineCases, UltimateEnvelopeIsTheWorstDirectSolveOfEveryCombination) {
  // A fixed seed makes the girders and loads the same on every run.
  std::mt19937 random(31);
  VerificationPlan plan;
  // The cases, numbered over these lines, are g1 0, g2 1, snow 2, left 3 and right 4: the order of
  // the listed factors.
  plan.cases = {{Category::kG1, {}, {}, {{"g1", "g1", {}}}, {}},
                {Category::kG2, {}, {}, {{"g2", "g2", {}}}, {}},
                {Category::kSnow, combination::DefaultPsi(Category::kSnow), {}, {{"n", "n", {}}}, {}},
                {Category::kWind, combination::DefaultPsi(Category::kWind), {}, {{"l", "l", {}}, {"r", "r", {}}}, {}}};
  const std::vector<Listed> listed = EveryUltimateCombination();
  for (const int32_t nodes : {5, 8, 13}) {
    const core::TrussModel<long double> girder = RandomGirder(nodes, random);
    const CaseTables cases = RandomCases(nodes, 5, random);
    CombinedForces combined;
    CombineCases(plan, girder, cases.sets, combined);
    const int32_t bars = core::BarCountOf(nodes);

    // Direct solves of every combination.
    core::TrussModel<long double> loaded = girder;
    core::TrussSolution<long double> solution(nodes);
    // Bars are indexed from 1. The ±1e300 starts let the first combination set every extreme.
    std::vector<long double> largest(static_cast<std::size_t>(bars) + 1, -1e300L);
    std::vector<long double> smallest(static_cast<std::size_t>(bars) + 1, 1e300L);
    long double largestRoller = -1e300L, smallestRoller = 1e300L;
    const auto solveCombined = [&](const std::vector<long double>& factors) {
      for (int32_t i = 1; i <= nodes; ++i) {
        // `loaded` is reused across combinations, so every node's load is reset before the
        // factored cases are summed.
        loaded.px[i] = loaded.py[i] = 0;
        for (std::size_t c = 0; c < factors.size(); ++c) {
          loaded.px[i] += factors[c] * cases.px[c][static_cast<std::size_t>(i)];
          loaded.py[i] += factors[c] * cases.py[c][static_cast<std::size_t>(i)];
        }
      }
      // Each call overwrites `solution`, so its forces must be read before the next call.
      core::SolveTruss(loaded, solution);
    };
    for (const Listed& combination : listed) {
      solveCombined(combination.factors);
      for (int32_t k = 1; k <= bars; ++k) {
        largest[static_cast<std::size_t>(k)] = std::max(largest[static_cast<std::size_t>(k)], solution.barForce[static_cast<std::size_t>(k)]);
        smallest[static_cast<std::size_t>(k)] = std::min(smallest[static_cast<std::size_t>(k)], solution.barForce[static_cast<std::size_t>(k)]);
      }
      largestRoller = std::max(largestRoller, solution.reactions.rollerFy);
      smallestRoller = std::min(smallestRoller, solution.reactions.rollerFy);
    }
    const StateEnvelope& ultimate = combined.Ultimate();
    // The tolerance is relative with 1 added, so values near zero compare absolutely: b = 0 allows
    // 1e-12, b = 1000 about 1e-9.
    const auto near = [](long double a, long double b) { return std::fabs(a - b) <= 1e-12L * (1 + std::fabs(b)); };
    for (int32_t k = 1; k <= bars; ++k) {
      const std::size_t q = CombinedForces::QuantityOfBar(k);
      EXPECT_TRUE(near(ultimate.largest[q].value, largest[static_cast<std::size_t>(k)])) << nodes << " nodes, bar " << k;
      EXPECT_TRUE(near(ultimate.smallest[q].value, smallest[static_cast<std::size_t>(k)])) << nodes << " nodes, bar " << k;
      // The named combination, solved directly.
      const combination::Combination& named = ultimate.smallest[q].combination;
      std::vector<long double> factors;
      // FactorOf, taken group by group and case by case, rebuilds the factors in case order 0..4,
      // the order solveCombined multiplies them in.
      for (std::size_t g = 0; g < combined.groups.size(); ++g) {
        for (int c = combined.groups[g].firstCase; c < combined.groups[g].firstCase + combined.groups[g].caseCount; ++c) {
          factors.push_back(combination::FactorOf(named, combined.groups, static_cast<int>(g), c, combined.code,
                                                  LimitState::kUltimate));
        }
      }
      solveCombined(factors);
      EXPECT_TRUE(near(solution.barForce[static_cast<std::size_t>(k)], ultimate.smallest[q].value)) << nodes << " nodes, bar " << k;
    }
    // The reactions follow the bars in the quantity tables, reached through QuantityOf rather than
    // a bar index.
    EXPECT_TRUE(near(ultimate.largest[combined.QuantityOf(kRollerFy)].value, largestRoller));
    EXPECT_TRUE(near(ultimate.smallest[combined.QuantityOf(kRollerFy)].value, smallestRoller));
  }
}

// A girder large enough for two threads: the same bits with one.
TEST(CombineCases, TwoThreadsGiveTheBitsOfOne) {
  std::mt19937 random(8);
  VerificationPlan plan;
  plan.cases = {{Category::kG1, {}, {}, {{"g1", "g1", {}}}, {}},
                {Category::kSnow, combination::DefaultPsi(Category::kSnow), {}, {{"n", "n", {}}}, {}},
                {Category::kWind, combination::DefaultPsi(Category::kWind), {}, {{"l", "l", {}}, {"r", "r", {}}}, {}}};
  const int32_t nodes = 9001;
  const core::TrussModel<long double> girder = RandomGirder(nodes, random);
  const CaseTables cases = RandomCases(nodes, 4, random);
  CombinedForces one, two;
  // The worker count is passed explicitly, so each run does not depend on the machine's default.
  CombineCases(plan, girder, cases.sets, one, 1);
  CombineServiceStates(one, 1);
  CombineCases(plan, girder, cases.sets, two, 2);
  CombineServiceStates(two, 2);
  for (int s = 0; s < kLimitStateCount; ++s) {
    ASSERT_EQ(one.states[s].largest.size(), two.states[s].largest.size());
    for (std::size_t q = 0; q < one.states[s].largest.size(); ++q) {
      // The comparison is exact, with no tolerance: any difference in rounding order between the
      // threaded and serial paths would fail here.
      ASSERT_EQ(one.states[s].largest[q].value, two.states[s].largest[q].value) << s << " " << q;
      ASSERT_EQ(one.states[s].largest[q].combination, two.states[s].largest[q].combination) << s << " " << q;
      ASSERT_EQ(one.states[s].smallest[q].value, two.states[s].smallest[q].value) << s << " " << q;
      ASSERT_EQ(one.states[s].smallest[q].combination, two.states[s].smallest[q].combination) << s << " " << q;
    }
  }
}

}  // namespace
}  // namespace verification
