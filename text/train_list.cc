/*
 * Parses the --treno and --fattore values into one shared TrainOptions. ParseTrainList splits the
 * text at its first '@' into a comma list of loads and a comma list of spacings. Each list is read
 * by ReadItems, which passes every item through FiniteNumber and a per-list check. Each Take
 * function returns a fault text, empty on success, and the options may come in any order;
 * FactorWithoutTrain is the check left for when all of them have been taken.
 */
#include "text/train_list.h"

#include <cmath>

#include "text/real_token.h"

namespace text {

namespace {

std::optional<long double> FiniteNumber(std::string_view item) {
  long double value = 0;
  // An empty item, as in "80,,80" or after a trailing comma, is refused before ParseRealToken sees
  // it; infinities and NaN are refused after parsing.
  if (item.empty() || !ParseRealToken(item, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The items of a comma-separated list into `values`, each checked by
// `fits` (which names what is wrong, or returns nothing).
template <class Check>
bool ReadItems(std::string_view list, std::vector<long double>& values, std::string* fault, Check fits) {
  // Each pass takes the text up to the next comma, or all of it when none is left, so n commas
  // give n+1 items. The first bad item ends the reading, with a fault that names it.
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::optional<long double> value = FiniteNumber(item);
    std::string why = value ? fits(*value) : std::string("non e' un numero");
    if (!why.empty()) {
      if (fault != nullptr) *fault = "'" + std::string(item) + "' " + why;
      return false;
    }
    values.push_back(*value);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<TrainList> ParseTrainList(std::string_view text, std::string* fault) {
  TrainList train;
  // Only the first '@' splits the text. With none, the whole text is loads and no spacings are
  // read.
  const std::size_t at = text.find('@');
  const std::string_view loads = text.substr(0, at);
  if (loads.empty()) {
    if (fault != nullptr) *fault = "il treno non ha carichi";
    return std::nullopt;
  }
  const auto load = [](long double v) {
    return v > 0 ? std::string() : std::string("non e' un carico: deve essere maggiore di zero");
  };
  const auto spacing = [](long double v) {
    return v >= 0 ? std::string() : std::string("non e' un passo: non puo' essere negativo");
  };
  if (!ReadItems(loads, train.loads, fault, load)) return std::nullopt;
  if (at != std::string_view::npos && !ReadItems(text.substr(at + 1), train.spacings, fault, spacing)) {
    return std::nullopt;
  }
  // Checked once both lists have parsed: "80,80" gives 2 loads and 0 spacings and is refused,
  // while "80" gives 1 and 0 and passes. loads is never empty here, so size() - 1 cannot wrap.
  if (train.spacings.size() + 1 != train.loads.size()) {
    if (fault != nullptr) {
      *fault = std::to_string(train.loads.size()) + " carichi vogliono " + std::to_string(train.loads.size() - 1) +
               " passi dopo '@', non " + std::to_string(train.spacings.size());
    }
    return std::nullopt;
  }
  return train;
}

std::optional<long double> ParsePositiveReal(std::string_view text) {
  const std::optional<long double> value = FiniteNumber(text);
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

std::string TrainOptions::Described() const {
  return factorText.empty() ? trainText : trainText + ", fattore " + factorText;
}

std::string TakeTrainOption(std::string_view value, TrainOptions& options) {
  // A second --treno is refused before its value is parsed. A --treno that failed leaves train
  // empty, so a later one is still taken.
  if (options.train) return "il treno e' indicato due volte";
  std::string fault;
  options.train = ParseTrainList(value, &fault);
  if (!options.train) return "--treno=" + std::string(value) + ": " + fault;
  options.trainText = std::string(value);
  return {};
}

std::string TakeFactorOption(std::string_view value, TrainOptions& options) {
  const std::optional<long double> factor = ParsePositiveReal(value);
  // The value is checked before the repetition, so a bad second --fattore reports its number
  // rather than the duplicate.
  if (!factor) return "--fattore=" + std::string(value) + ": il fattore deve essere un numero maggiore di zero";
  if (!options.factorText.empty()) return "il fattore e' indicato due volte";
  options.factor = *factor;
  options.factorText = std::string(value);
  return {};
}

std::string FactorWithoutTrain(const TrainOptions& options) {
  // factorText, not factor, tells whether --fattore was given, because factor keeps its default of
  // 1 otherwise.
  return !options.factorText.empty() && !options.train ? "--fattore vale solo con --treno" : std::string();
}

}  // namespace text
