// Micro-benchmarks of the number reader: TextInput taking tokens from a byte
// stream as the data file (extended values, five numbers a row) and the
// prompt answers (one number a line, stored as a double) present them, and
// the token parsers alone (the prompts' answers by the short decimal route
// and by the general reader). One iteration reads one token, so the Time column
// is the time per token.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/integer_token.h"
#include "text/real_token.h"
#include "text/short_decimal.h"
#include "text/text_input.h"

using namespace text;

namespace {

// The same text over and over, so a benchmark never reaches an end; each
// Read copies a block like a file read would.
class EndlessSource final : public ByteSource {
 public:
  explicit EndlessSource(std::string text) : text_(std::move(text)) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min(capacity, text_.size() - position_);
    std::memcpy(buffer, text_.data() + position_, count);
    position_ = (position_ + count) % text_.size();
    return count;
  }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

constexpr int kRows = 20000;

// Node rows as a data file writes them: the node number, coordinates with a
// few decimals, an unloaded x and a load on y, separated by blanks.
std::string DataFileRows(bool fullPrecision) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> load(-500, 500);
  std::string text;
  char row[160];
  for (int i = 1; i <= kRows; ++i) {
    const double x = 1.5 * (i - 1);
    const double y = i % 2 == 0 ? 2.25 : 0;
    const double py = load(random);
    if (fullPrecision) {
      std::snprintf(row, sizeof row, "%d %.17g %.17g %.17g %.17g\n", i, x / 7, y / 3, py / 9, py / 11);
    } else {
      std::snprintf(row, sizeof row, "%4d  %.3f  %.3f  0.0  %.2f\n", i, x, y, py);
    }
    text += row;
  }
  return text;
}

// Answers to the prompts: one real a line.
std::string PromptAnswers() {
  std::mt19937_64 random(13);
  std::uniform_int_distribution<int64_t> thousandths(-10'000'000, 10'000'000);
  std::string text;
  char line[64];
  for (int i = 0; i < 4 * kRows; ++i) {
    const int64_t t = thousandths(random);
    if (i % 4 == 2) {
      text += "0\n";  // most nodes carry no horizontal load
    } else {
      std::snprintf(line, sizeof line, "%.3f\n", static_cast<double>(t) / 1000);
      text += line;
    }
  }
  return text;
}

// A data file row per five iterations: the node number, then four reals,
// the last one followed by the skip of the rest of its line.
void ReadDataFileTokens(benchmark::State& state, bool fullPrecision) {
  EndlessSource source(DataFileRows(fullPrecision));
  auto input = std::make_unique<TextInput>(source, EndOfTextRule::kDataFile);
  int column = 0;
  int32_t id = 0;
  long double value = 0;
  for (auto _ : state) {
    ItemStatus status;
    if (column == 0) {
      status = input->ReadInteger(id);
      benchmark::DoNotOptimize(id);
    } else {
      status = input->ReadReal(value);
      benchmark::DoNotOptimize(value);
    }
    if (status != ItemStatus::kOk) state.SkipWithError("malformed token");
    if (++column == 5) {
      input->SkipRestOfLine();
      column = 0;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_TextInput_Extended_DataFileRows(benchmark::State& state) { ReadDataFileTokens(state, false); }
void BM_TextInput_Extended_FullPrecisionRows(benchmark::State& state) {
  ReadDataFileTokens(state, true);
}

// A prompt answer per iteration, rounded to double as the prompt program stores it.
void BM_TextInput_Double_PromptAnswers(benchmark::State& state) {
  EndlessSource source(PromptAnswers());
  auto input = std::make_unique<TextInput>(source, EndOfTextRule::kConsole);
  long double value = 0;
  for (auto _ : state) {
    if (input->ReadReal(value) != ItemStatus::kOk) state.SkipWithError("malformed token");
    input->SkipRestOfLine();
    double stored = static_cast<double>(value);
    benchmark::DoNotOptimize(stored);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The tokens of a text, split at separators, to feed the parsers directly.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

void BM_ParseRealToken_DataFileReals(benchmark::State& state) {
  std::vector<std::string> reals;
  const std::vector<std::string> all = Tokens(DataFileRows(false));
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i % 5 != 0) reals.push_back(all[i]);
  }
  std::size_t i = 0;
  long double value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseRealToken(reals[i], value));
    benchmark::DoNotOptimize(value);
    if (++i == reals.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The prompt answers' tokens by the route the prompts take: the short
// decimal route, and the general reader only for what it does not take;
// then the same tokens by the general reader alone.
template <bool kShortRouteFirst>
void ParsePromptAnswers(benchmark::State& state) {
  const std::vector<std::string> answers = Tokens(PromptAnswers());
  std::size_t i = 0;
  long double value = 0;
  for (auto _ : state) {
    const std::string& token = answers[i];
    benchmark::DoNotOptimize((kShortRouteFirst && ParseShortDecimal(token, value)) || ParseRealToken(token, value));
    benchmark::DoNotOptimize(value);
    if (++i == answers.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_ParseShortDecimal_PromptAnswers(benchmark::State& state) { ParsePromptAnswers<true>(state); }
void BM_ParseRealToken_PromptAnswers(benchmark::State& state) { ParsePromptAnswers<false>(state); }

void BM_ParseIntegerToken_NodeNumbers(benchmark::State& state) {
  std::vector<std::string> numbers;
  for (int n = 1; n <= 9999; ++n) numbers.push_back(std::to_string(n));
  std::size_t i = 0;
  int32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseIntegerToken(numbers[i], value));
    benchmark::DoNotOptimize(value);
    if (++i == numbers.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_TextInput_Extended_DataFileRows);
BENCHMARK(BM_TextInput_Extended_FullPrecisionRows);
BENCHMARK(BM_TextInput_Double_PromptAnswers);
BENCHMARK(BM_ParseRealToken_DataFileReals);
BENCHMARK(BM_ParseShortDecimal_PromptAnswers);
BENCHMARK(BM_ParseRealToken_PromptAnswers);
BENCHMARK(BM_ParseIntegerToken_NodeNumbers);

}  // namespace
