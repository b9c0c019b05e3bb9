// The verification of every bar of the 9999-node girder (a section on every
// bar, two profile families), against the solve alone (BM_SolveTruss_Extended
// in solver_bench.cc): the goal is at most as much again, so the pair
// BM_SolveAndVerify_Extended / BM_SolveTruss_Extended stays within 2.0
// (bench/run_benchmarks.sh prints the ratio).
// With six load cases (G1, G2, snow, wind from the left or the right, a
// category A load), the envelopes of every bar and reaction in the four
// limit states and the verification on the ultimate one
// (BM_CombineAndVerify_SixCases) against the six solves alone
// (BM_SolveSixCases): the goal is at most half as much again, 1.5.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include <vector>

#include "core/load_set_solver.h"
#include "core/solver.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "verification/combined_forces.h"
#include "verification/girder_verification.h"
#include "verification/verification_reader.h"

namespace {

constexpr int32_t kNodes = 9999;

// The girder of solver_bench.cc: odd nodes on the bottom chord, even ones on
// the top, a load on every node; lengths in m, forces in kN.
core::TrussModel<long double> Girder() {
  core::TrussModel<long double> m(kNodes);
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> load(-100, 0);
  m.nodeCount = kNodes;
  for (int32_t i = 1; i <= kNodes; ++i) {
    m.x[i] = 1.5L * (i - 1);
    m.y[i] = i % 2 == 0 ? 2.25L : 0;
    m.px[i] = i % 7 == 0 ? 5 : 0;
    m.py[i] = static_cast<long double>(load(random));
  }
  m.pinNode = 1;
  m.rollerNode = kNodes;
  return m;
}

verification::VerificationPlan Plan() {
  const verification::VerificationReading reading = verification::ReadVerificationText(
      "girder.ver",
      "dati girder.dat\nunita kN m\nacciaio S355\naste tutte 2L80x8 s=10\naste 1-6000 HEB200\n"
      "libera 1-3000 piano=0.9 fuori=1\n");
  return reading.plan;
}

void BM_SolveAndVerify_Extended(benchmark::State& state) {
  const core::TrussModel<long double> m = Girder();
  const verification::VerificationPlan plan = Plan();
  core::TrussSolution<long double> solution(kNodes);
  verification::GirderVerification result;
  for (auto _ : state) {
    core::SolveTruss(m, solution);
    const auto fault = verification::VerifyGirder(plan, m, solution, result);
    if (fault) state.SkipWithError("the plan does not fit the girder");
    benchmark::DoNotOptimize(result.bars.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(kNodes) + " nodes");
}

BENCHMARK(BM_SolveAndVerify_Extended)->Unit(benchmark::kMicrosecond);

// Six cases' loads on the girder: each node loaded in every case, a
// horizontal load in the two wind cases.
struct SixCases {
  SixCases() {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> load(-30, 30);
    for (int c = 0; c < 6; ++c) {
      px.emplace_back(kNodes + 1, 0);
      py.emplace_back(kNodes + 1, 0);
      for (int32_t i = 1; i <= kNodes; ++i) {
        py[c][static_cast<std::size_t>(i)] = static_cast<long double>(load(random));
        if (c == 3 || c == 4) px[c][static_cast<std::size_t>(i)] = c == 3 ? 2 : -2;
      }
    }
    for (int c = 0; c < 6; ++c) sets.push_back({px[c], py[c]});
  }
  std::vector<std::vector<long double>> px, py;
  std::vector<core::LoadSet<long double>> sets;
};

verification::VerificationPlan PlanWithCases() {
  const verification::VerificationReading reading = verification::ReadVerificationText(
      "girder.ver",
      "dati girder.dat\nunita kN m\nacciaio S355\naste tutte 2L80x8 s=10\naste 1-6000 HEB200\n"
      "libera 1-3000 piano=0.9 fuori=1\ncaso G1 g1.dat\ncaso G2 g2.dat\ncaso neve neve.dat\n"
      "caso vento sx.dat dx.dat\ncaso A uso.dat\n");
  return reading.plan;
}

void BM_SolveSixCases(benchmark::State& state) {
  const core::TrussModel<long double> m = Girder();
  const SixCases cases;
  for (auto _ : state) {
    const core::GirderGeometry<long double> geometry(m);
    core::LoadSetSolver<long double> solver(m, geometry);
    for (const core::LoadSet<long double>& loads : cases.sets) {
      solver.Solve(loads);
      benchmark::DoNotOptimize(solver.solution().barForce.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(kNodes) + " nodes, 6 cases");
}

void BM_CombineAndVerify_SixCases(benchmark::State& state) {
  const core::TrussModel<long double> m = Girder();
  const SixCases cases;
  const verification::VerificationPlan plan = PlanWithCases();
  verification::CombinedForces combined;
  verification::GirderVerification result;
  for (auto _ : state) {
    verification::CombineCases(plan, m, cases.sets, combined);
    const auto fault = verification::VerifyGirder(plan, m, combined, result);
    if (fault) state.SkipWithError("the plan does not fit the girder");
    benchmark::DoNotOptimize(result.bars.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(kNodes) + " nodes, 6 cases, ultimate state");
}

BENCHMARK(BM_SolveSixCases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombineAndVerify_SixCases)->Unit(benchmark::kMicrosecond);

}  // namespace
