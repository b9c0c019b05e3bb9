#include "text/number_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::ExpandNumberList;
using text::NumberOrder;
using text::ParseNumberList;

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

TEST(NumberListTest, TheFirstNumberOutsideIsNamed) {
  std::vector<int32_t> numbers = {42};
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("1,12,0"), 10, NumberOrder::kAsGiven, numbers), 12);
  EXPECT_TRUE(numbers.empty());
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("0"), 10, NumberOrder::kAsGiven, numbers), 0);
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("5-999999999"), 10, NumberOrder::kAsGiven, numbers), 999999999);
  EXPECT_EQ(ExpandNumberList(*ParseNumberList("0-3"), 10, NumberOrder::kAsGiven, numbers), 0);
}

}  // namespace
