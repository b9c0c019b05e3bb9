// Micro-benchmarks of the shortest decimal of an 80-bit value, as
// trussexport writes its numbers: the project's own routine against the
// standard library's std::to_chars, which writes the same text. Values:
// typed decimals (coordinates and loads) and unrounded results (forces and
// lengths), half each. One iteration writes one value.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "text/shortest_decimal.h"

namespace {

constexpr std::size_t kMixSize = 4096;  // a power of two: the index wraps with a mask

std::vector<long double> ExportMix() {
  std::mt19937_64 random(20261212);
  std::uniform_int_distribution<int64_t> tenThousandths(-100'000'000, 100'000'000);
  std::uniform_real_distribution<double> force(-1e5, 1e5);
  std::vector<long double> values;
  values.reserve(kMixSize);
  while (values.size() < kMixSize) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(tenThousandths(random)) / 10000);
    values.push_back(std::strtold(text, nullptr));
    values.push_back(static_cast<long double>(force(random)) / 3);
  }
  return values;
}

void BM_ShortestDecimal_Own(benchmark::State& state) {
  const std::vector<long double> values = ExportMix();
  char out[text::kShortestDecimalCapacity];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(text::WriteShortestDecimal(values[i++ & (kMixSize - 1)], out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShortestDecimal_Own);

void BM_ShortestDecimal_ToChars(benchmark::State& state) {
  const std::vector<long double> values = ExportMix();
  char out[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(out, out + sizeof out, values[i++ & (kMixSize - 1)]).ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShortestDecimal_ToChars);

}  // namespace
