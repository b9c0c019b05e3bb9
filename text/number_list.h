// A list of numbers as a command line gives it: numbers and ranges joined
// by commas ("1,3,5-9"), or "odd" / "even" for every odd or even number,
// or "all". Parsing checks the form only; the numbers are checked against
// the largest one allowed (the girder's node or bar count) when the list
// is expanded, and the first one outside is named.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

struct NumberRange {
  int32_t first;
  int32_t last;  // first <= last
};

struct NumberList {
  enum class Kind { kAll, kOdd, kEven, kListed };
  Kind kind = Kind::kAll;
  std::vector<NumberRange> ranges;  // kListed only
};

// Nothing for a list of another form: an empty item, a range that runs
// down, a number of more than nine digits, a word other than the three
// (or one of them among other items). Then `fault`, when given, says in a
// few Italian words which item is wrong and why.
std::optional<NumberList> ParseNumberList(std::string_view text, std::string* fault = nullptr);

enum class NumberOrder {
  kAscending,  // sorted, each number once
  kAsGiven,    // in the list's order, each number once (its first place)
};

// The numbers of the list among 1..largest into `numbers`. Returns the
// first listed number that lies outside 1..largest, if one does (and then
// `numbers` is left empty).
std::optional<int32_t> ExpandNumberList(const NumberList& list, int32_t largest, NumberOrder order, std::vector<int32_t>& numbers);

// Ascending numbers written back as a list, runs as ranges: "1-3,7".
std::string ListText(const std::vector<int32_t>& numbers);

}  // namespace text
