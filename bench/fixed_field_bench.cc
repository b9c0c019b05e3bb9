// Micro-benchmarks of FixedField: the time to write one value, for both real
// types, over a mix of values like the ones the programs print. One
// iteration formats one value, so the Time column is the time per value.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "text/fixed_field.h"
#include "core/solver.h"

using namespace text;
using namespace core;

namespace {

constexpr std::size_t kMixSize = 4096;  // a power of two: the index wraps with a mask

// What the reports print, in rough proportions: typed coordinates and loads
// (short decimals, whose binary values have long exact expansions), zeros
// (unloaded nodes), results rounded to thousandths, and a few large values
// that widen the field.
template <class Real>
std::vector<Real> RealisticMix() {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int64_t> thousandths(-10'000'000, 10'000'000);
  std::uniform_real_distribution<double> force(-1e5, 1e5);
  std::uniform_real_distribution<double> large(1e6, 1e9);
  std::vector<Real> values;
  values.reserve(kMixSize);
  while (values.size() < kMixSize) {
    const int k = kind(random);
    if (k < 3) {
      char text[32];
      std::snprintf(text, sizeof text, "%.3f", static_cast<double>(thousandths(random)) / 1000);
      values.push_back(static_cast<Real>(std::strtold(text, nullptr)));
    } else if (k < 4) {
      values.push_back(0);
    } else if (k < 9) {
      values.push_back(RoundTo3(static_cast<Real>(force(random)) / 3));
    } else {
      values.push_back(static_cast<Real>(large(random)) / 7);
    }
  }
  return values;
}

// Values that still need all their significant digits: the unrounded
// results, which the check of the rounding rules looks at the longest.
template <class Real>
std::vector<Real> UnroundedMix() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> force(-1e5, 1e5);
  std::vector<Real> values;
  values.reserve(kMixSize);
  while (values.size() < kMixSize) values.push_back(static_cast<Real>(force(random)) / 3);
  return values;
}

// Values near the top of the extended range: from 10^(e-1) to 10^e, each
// written out in e digits.
std::vector<long double> HugeMix(int e) {
  std::mt19937_64 random(static_cast<uint64_t>(e));
  std::uniform_real_distribution<double> mantissa(1.0, 9.999);
  std::vector<long double> values;
  values.reserve(kMixSize);
  while (values.size() < kMixSize) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3fe%d", mantissa(random), e - 1);
    values.push_back(std::strtold(text, nullptr));
  }
  return values;
}

template <class Real>
void FormatEach(benchmark::State& state, const std::vector<Real>& values, int decimals = 3) {
  std::size_t i = 0;
  for (auto _ : state) {
    FixedField field(values[i], 9, decimals);
    auto text = field.view();
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(text.size());
    i = (i + 1) & (kMixSize - 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_FixedField_Extended_RealisticMix(benchmark::State& state) {
  static const auto values = RealisticMix<long double>();
  FormatEach(state, values);
}
void BM_FixedField_Double_RealisticMix(benchmark::State& state) {
  static const auto values = RealisticMix<double>();
  FormatEach(state, values);
}
void BM_FixedField_Extended_Unrounded(benchmark::State& state) {
  static const auto values = UnroundedMix<long double>();
  FormatEach(state, values);
}
void BM_FixedField_Double_Unrounded(benchmark::State& state) {
  static const auto values = UnroundedMix<double>();
  FormatEach(state, values);
}

// The same mix with four decimals: it misses the three-decimals route and
// takes the one that scales by a power of ten and cuts with a reciprocal.
void BM_FixedField_Extended_RealisticMix_FourDecimals(benchmark::State& state) {
  static const auto values = RealisticMix<long double>();
  FormatEach(state, values, 4);
}
void BM_FixedField_Double_RealisticMix_FourDecimals(benchmark::State& state) {
  static const auto values = RealisticMix<double>();
  FormatEach(state, values, 4);
}
void BM_FixedField_Extended_Huge(benchmark::State& state) {
  static const auto values4000 = HugeMix(4000);
  static const auto values4932 = HugeMix(4932);
  FormatEach(state, state.range(0) == 4000 ? values4000 : values4932);
}

BENCHMARK(BM_FixedField_Extended_RealisticMix);
BENCHMARK(BM_FixedField_Extended_RealisticMix_FourDecimals);
BENCHMARK(BM_FixedField_Double_RealisticMix_FourDecimals);
BENCHMARK(BM_FixedField_Extended_Huge)->Arg(4000)->Arg(4932);
BENCHMARK(BM_FixedField_Double_RealisticMix);
BENCHMARK(BM_FixedField_Extended_Unrounded);
BENCHMARK(BM_FixedField_Double_Unrounded);

}  // namespace
