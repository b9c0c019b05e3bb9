#include "text/number_list.h"

#include <algorithm>

namespace text {

namespace {

constexpr std::size_t kMostDigits = 9;

std::optional<int32_t> ParseListNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  int32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<NumberRange> ParseItem(std::string_view item) {
  const std::size_t dash = item.find('-');
  const std::optional<int32_t> first = ParseListNumber(item.substr(0, dash));
  if (!first) return std::nullopt;
  if (dash == std::string_view::npos) return NumberRange{*first, *first};
  const std::optional<int32_t> last = ParseListNumber(item.substr(dash + 1));
  if (!last || *last < *first) return std::nullopt;
  return NumberRange{*first, *last};
}

}  // namespace

std::optional<NumberList> ParseNumberList(std::string_view text) {
  NumberList list;
  if (text == "all") return list;
  if (text == "odd" || text == "even") {
    list.kind = text == "odd" ? NumberList::Kind::kOdd : NumberList::Kind::kEven;
    return list;
  }
  list.kind = NumberList::Kind::kListed;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::optional<NumberRange> range = ParseItem(text.substr(0, comma));
    if (!range) return std::nullopt;
    list.ranges.push_back(*range);
    if (comma == std::string_view::npos) return list;
    text.remove_prefix(comma + 1);
  }
}

std::optional<int32_t> ExpandNumberList(const NumberList& list, int32_t largest, NumberOrder order, std::vector<int32_t>& numbers) {
  numbers.clear();
  if (list.kind != NumberList::Kind::kListed) {
    const int32_t start = list.kind == NumberList::Kind::kEven ? 2 : 1;
    const int32_t step = list.kind == NumberList::Kind::kAll ? 1 : 2;
    for (int32_t n = start; n <= largest; n += step) numbers.push_back(n);
    return std::nullopt;
  }
  for (const NumberRange& range : list.ranges) {
    if (range.first < 1 || range.first > largest) return range.first;
    if (range.last > largest) return range.last;
  }
  std::vector<bool> seen(static_cast<std::size_t>(largest) + 1);
  for (const NumberRange& range : list.ranges) {
    for (int32_t n = range.first; n <= range.last; ++n) {
      if (!seen[static_cast<std::size_t>(n)]) numbers.push_back(n);
      seen[static_cast<std::size_t>(n)] = true;
    }
  }
  if (order == NumberOrder::kAscending) std::sort(numbers.begin(), numbers.end());
  return std::nullopt;
}

std::string ListText(const std::vector<int32_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!text.empty()) text += ",";
    text += std::to_string(numbers[i]);
    if (j > i) {
      text += '-';
      text += std::to_string(numbers[j]);
    }
    i = j + 1;
  }
  return text;
}

}  // namespace text
