/*
 * Tests number lists through their public calls: expansion in both orders, refusal of malformed
 * text, the exact wording of each fault and which out-of-range number ExpandNumberList reports.
 */
#include "text/number_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::ExpandNumberList;
using text::NumberOrder;
using text::ParseNumberList;

// Parses and expands a list that must be valid, and marks any parse failure or out-of-range report
// with the list's text.
std::vector<int32_t> Expanded(std::string_view list, int32_t largest, NumberOrder order = NumberOrder::kAscending) {
  const auto parsed = ParseNumberList(list);
  EXPECT_TRUE(parsed.has_value()) << list;
  std::vector<int32_t> numbers;
  EXPECT_EQ(ExpandNumberList(*parsed, largest, order, numbers), std::nullopt) << list;
  return numbers;
}

TEST(NumberListTest, ListsExpand) {
  using V = std::vector<int32_t>;
  EXPECT_EQ(Expanded("1,3,5-9", 10), (V{1, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Expanded("odd", 7), (V{1, 3, 5, 7}));
  EXPECT_EQ(Expanded("even", 7), (V{2, 4, 6}));
  EXPECT_EQ(Expanded("all", 3), (V{1, 2, 3}));
  EXPECT_EQ(Expanded("4", 4), (V{4}));
  // Duplicates and overlaps give each number once; kAscending sorts them, and kAsGiven keeps each
  // at its first place.
  EXPECT_EQ(Expanded("7,2-3,3,1", 9), (V{1, 2, 3, 7}));
  EXPECT_EQ(Expanded("7,2-3,3,1", 9, NumberOrder::kAsGiven), (V{7, 2, 3, 1}));
  EXPECT_EQ(Expanded("even", 1), V{});
}

TEST(NumberListTest, MalformedListsAreRefused) {
  for (const char* list : {"", ",", "1,", ",1", "1,,2", "3-1", "1-", "-2", "1-2-3", "x", "1.5", " 1", "1 ",
                           "ODD", "1234567890", "+1", "1;2"}) {
    EXPECT_FALSE(ParseNumberList(list).has_value()) << "'" << list << "'";
  }
}

TEST(NumberListTest, AFaultNamesTheItemAndWhy) {
  const struct {
    const char* list;
    const char* fault;
  } cases[] = {
      {"1,,2", "l'elemento 2 della lista e' vuoto"},
      {"", "l'elemento 1 della lista e' vuoto"},
      {"-1", "'-1' non e' un numero da 1 in su ne' un intervallo come 3-7"},
      {"4,3-1", "l'intervallo '3-1' va all'indietro: si scrive dal numero minore al maggiore"},
      {"odd,even", "'odd' va scritto da solo, non insieme ad altri elementi"},
      {"2,1234567890", "'1234567890' ha un numero di piu' di 9 cifre"},
      {"1.5", "'1.5' non e' un numero da 1 in su ne' un intervallo come 3-7"},
  };
  for (const auto& c : cases) {
    std::string fault;
    EXPECT_FALSE(ParseNumberList(c.list, &fault).has_value()) << c.list;
    EXPECT_EQ(fault, c.fault) << c.list;
  }
}

TEST(NumberListTest, TheFirstNumberOutsideIsNamed) {
  // numbers starts out non-empty, to show that a failed expansion clears it.
  std::vector<int32_t> numbers = {42};
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("1,12,0"), 10, NumberOrder::kAsGiven, numbers), 12);
  EXPECT_TRUE(numbers.empty());
  // Zero parses as a number but lies outside 1..largest; "0-3" names its lower bound and
  // "5-999999999" its upper one.
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("0"), 10, NumberOrder::kAsGiven, numbers), 0);
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("5-999999999"), 10, NumberOrder::kAsGiven, numbers), 999999999);
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("0-3"), 10, NumberOrder::kAsGiven, numbers), 0);
}

}  // namespace
