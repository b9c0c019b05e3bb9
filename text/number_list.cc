/*
 * Parses and expands command-line number lists: ParseNumberList splits the text on commas, turns
 * each item into a range with ParseItem and explains the first bad one with ItemFault;
 * ExpandNumberList checks the ranges against 1..largest and lists each number once; ListText folds
 * ascending numbers back into ranges.
 */
#include "text/number_list.h"

#include <algorithm>

namespace text {

namespace {

// Nine digits keep every value below 10^9, so value * 10 + digit in ParseListNumber cannot
// overflow int32_t, and no sign is accepted.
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

bool IsWord(std::string_view item) { return item == "all" || item == "odd" || item == "even"; }

// Why `item` is no number nor range.
std::string ItemFault(std::string_view item, std::size_t position) {
  const std::string quoted = "'" + std::string(item) + "'";
  // The checks run in this order, so only an item whose numbers both parse yet was refused reaches
  // the last message: a range running down, such as "3-1".
  if (item.empty()) return "l'elemento " + std::to_string(position) + " della lista e' vuoto";
  if (IsWord(item)) return quoted + " va scritto da solo, non insieme ad altri elementi";
  const std::size_t dash = item.find('-');
  const std::string_view first = item.substr(0, dash);
  const std::string_view last = dash == std::string_view::npos ? std::string_view() : item.substr(dash + 1);
  if (first.size() > kMostDigits || last.size() > kMostDigits) return quoted + " ha un numero di piu' di 9 cifre";
  if (!ParseListNumber(first) || (dash != std::string_view::npos && !ParseListNumber(last))) {
    return quoted + " non e' un numero da 1 in su ne' un intervallo come 3-7";
  }
  return "l'intervallo " + quoted + " va all'indietro: si scrive dal numero minore al maggiore";
}

std::optional<NumberRange> ParseItem(std::string_view item) {
  const std::size_t dash = item.find('-');
  // With no dash, substr(0, npos) is the whole item; "1-2-3" fails because its second part "2-3"
  // is not all digits.
  const std::optional<int32_t> first = ParseListNumber(item.substr(0, dash));
  if (!first) return std::nullopt;
  if (dash == std::string_view::npos) return NumberRange{*first, *first};
  const std::optional<int32_t> last = ParseListNumber(item.substr(dash + 1));
  if (!last || *last < *first) return std::nullopt;
  return NumberRange{*first, *last};
}

}  // namespace

std::optional<NumberList> ParseNumberList(std::string_view text, std::string* fault) {
  NumberList list;
  // The three words count only as the whole text; among other items they fail ParseItem, and
  // ItemFault says they must stand alone.
  if (text == "all") return list;
  if (text == "odd" || text == "even") {
    list.kind = text == "odd" ? NumberList::Kind::kOdd : NumberList::Kind::kEven;
    return list;
  }
  list.kind = NumberList::Kind::kListed;
  for (std::size_t position = 1;; ++position) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::optional<NumberRange> range = ParseItem(item);
    if (!range) {
      if (fault != nullptr) *fault = ItemFault(item, position);
      return std::nullopt;
    }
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
    // A word never yields a number outside 1..largest; "even" with largest 1 yields nothing.
    for (int32_t n = start; n <= largest; n += step) numbers.push_back(n);
    return std::nullopt;
  }
  // Every range is checked before any is expanded, so a failure leaves numbers empty; the first
  // bound outside wins in list order, e.g. "1,12,0" with largest 10 gives 12.
  for (const NumberRange& range : list.ranges) {
    if (range.first < 1 || range.first > largest) return range.first;
    if (range.last > largest) return range.last;
  }
  // seen is indexed by the number itself, so a number repeated by overlapping items keeps only its
  // first place: "7,2-3,3,1" gives 7,2,3,1.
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
