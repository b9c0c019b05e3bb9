// The verification of every bar of the 9999-node girder (a section on every
// bar, two profile families), against the solve alone (BM_SolveTruss_Extended
// in solver_bench.cc): the goal is at most as much again, so the pair
// BM_SolveAndVerify_Extended / BM_SolveTruss_Extended stays within 2.0
// (bench/run_benchmarks.sh prints the ratio).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/solver.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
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

}  // namespace
