// Micro-benchmarks of the solver on the largest trusses the programs take:
// 9999 nodes in extended precision (trussreport) and 100000 nodes in double
// (trussprompt). The solver only reads the girder and its loads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/displacements.h"
#include "core/load_set_solver.h"
#include "core/solvability.h"
#include "core/solver.h"
#include "core/truss_model.h"

using namespace core;

namespace {

constexpr int32_t kReportNodes = 9999;
constexpr int32_t kPromptNodes = 100000;

// A girder of triangles: odd nodes on the bottom chord, even nodes on the
// top one, a vertical load on every node, pin at the first node and roller
// at the last.
template <class Real>
TrussModel<Real> Girder(int32_t nodes) {
  TrussModel<Real> m(nodes);
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> load(-100, 0);
  m.nodeCount = nodes;
  for (int32_t i = 1; i <= nodes; ++i) {
    m.x[i] = static_cast<Real>(1.5L * (i - 1));
    m.y[i] = i % 2 == 0 ? static_cast<Real>(2.25L) : Real(0);
    m.px[i] = i % 7 == 0 ? Real(5) : Real(0);
    m.py[i] = static_cast<Real>(load(random));
  }
  m.pinNode = 1;
  m.rollerNode = nodes;
  return m;
}

void SetNodeCountLabel(benchmark::State& state, int32_t nodes) {
  state.SetLabel(std::to_string(nodes) + " nodes");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * nodes);
}

template <class Real>
void ComputeReactionsOnGirder(benchmark::State& state, int32_t nodes) {
  const TrussModel<Real> m = Girder<Real>(nodes);
  for (auto _ : state) {
    SupportReactions<Real> r = ComputeReactions(m);
    benchmark::DoNotOptimize(r);
  }
  SetNodeCountLabel(state, nodes);
}

// The whole solve as the programs run it: reactions, bars, residual. The
// loads are only read, so one pass follows another with nothing put back.
template <class Real>
void SolveTrussOnGirder(benchmark::State& state, int32_t nodes) {
  const TrussModel<Real> m = Girder<Real>(nodes);
  TrussSolution<Real> solution(nodes);
  for (auto _ : state) {
    SolveTruss(m, solution);
    benchmark::DoNotOptimize(solution.barForce.data());
    benchmark::ClobberMemory();
  }
  SetNodeCountLabel(state, nodes);
}

// One load set solved by the many-load-set engine, as the influence lines
// and the load cases solve each of theirs: the reactions, then the bars,
// no residual. The influence lines of the girder cost at most as many of
// these as it has load nodes (bench/run_benchmarks.sh holds them to it).
template <class Real>
void SingleSolveOnGirder(benchmark::State& state, int32_t nodes) {
  const TrussModel<Real> m = Girder<Real>(nodes);
  const GirderGeometry<Real> geometry(m);
  LoadSetSolver<Real> solver(m, geometry);
  for (auto _ : state) {
    solver.Solve(LoadsOf(m));
    benchmark::DoNotOptimize(solver.solution().barForce.data());
    benchmark::ClobberMemory();
  }
  SetNodeCountLabel(state, nodes);
}

template <class Real>
void ResidualSumOnGirder(benchmark::State& state, int32_t nodes) {
  const TrussModel<Real> m = Girder<Real>(nodes);
  TrussSolution<Real> solution(nodes);
  SolveTruss(m, solution);
  for (auto _ : state) {
    Real residual = ResidualSum(solution, nodes);
    benchmark::DoNotOptimize(residual);
  }
  SetNodeCountLabel(state, nodes);
}

template <class Real>
void FindUnsolvableCauseOnGirder(benchmark::State& state, int32_t nodes) {
  const TrussModel<Real> m = Girder<Real>(nodes);
  for (auto _ : state) {
    UnsolvableCause cause = FindUnsolvableCause(m);
    benchmark::DoNotOptimize(cause);
    if (cause.kind != UnsolvableKind::kNone) state.SkipWithError("girder refused");
  }
  SetNodeCountLabel(state, nodes);
}

// The joint displacements of the solved girder (every bar's flexibility
// given), against the solve: the goal is half a solve at most
// (BM_Displacements_Extended / BM_SolveTruss_Extended <= 0.5).
void DisplacementsOnGirder(benchmark::State& state, int32_t nodes) {
  const TrussModel<long double> m = Girder<long double>(nodes);
  const GirderGeometry<long double> geometry(m);
  TrussSolution<long double> solution(nodes);
  SolveTruss(m, solution);
  std::vector<long double> flexibility(static_cast<std::size_t>(BarCountOf(nodes)) + 1);
  for (int32_t k = 1; k <= BarCountOf(nodes); ++k) flexibility[static_cast<std::size_t>(k)] = BarLength(m, k) / 4e5L;
  Displacements<long double> d(nodes);
  for (auto _ : state) {
    ComputeDisplacements<long double>(m, geometry, solution.barForce, flexibility, d);
    benchmark::DoNotOptimize(d.williotV.data());
    benchmark::DoNotOptimize(d.rotation);
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(nodes) + " nodes");
}

void BM_ComputeReactions_Extended(benchmark::State& s) { ComputeReactionsOnGirder<long double>(s, kReportNodes); }
void BM_ComputeReactions_Double(benchmark::State& s) { ComputeReactionsOnGirder<double>(s, kPromptNodes); }
void BM_SolveTruss_Extended(benchmark::State& s) { SolveTrussOnGirder<long double>(s, kReportNodes); }
void BM_SolveTruss_Double(benchmark::State& s) { SolveTrussOnGirder<double>(s, kPromptNodes); }
void BM_SingleSolve_Extended(benchmark::State& s) { SingleSolveOnGirder<long double>(s, kReportNodes); }
void BM_ResidualSum_Extended(benchmark::State& s) { ResidualSumOnGirder<long double>(s, kReportNodes); }
void BM_ResidualSum_Double(benchmark::State& s) { ResidualSumOnGirder<double>(s, kPromptNodes); }
void BM_Displacements_Extended(benchmark::State& s) { DisplacementsOnGirder(s, kReportNodes); }
void BM_FindUnsolvableCause_Extended(benchmark::State& s) {
  FindUnsolvableCauseOnGirder<long double>(s, kReportNodes);
}
void BM_FindUnsolvableCause_Double(benchmark::State& s) {
  FindUnsolvableCauseOnGirder<double>(s, kPromptNodes);
}

BENCHMARK(BM_ComputeReactions_Extended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeReactions_Double)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveTruss_Extended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveTruss_Double)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleSolve_Extended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResidualSum_Extended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResidualSum_Double)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindUnsolvableCause_Extended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Displacements_Extended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindUnsolvableCause_Double)->Unit(benchmark::kMicrosecond);

}  // namespace
