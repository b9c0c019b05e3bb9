// The two rounding rules of a written real on their own: ties to even at the
// P-th digit, and the second rounding's outcomes around half a unit and in
// the 4-then-9s band, with the string that runs to the frame's end, ends
// early after an exact value, or ends at a carry.
#include "text/fixed_rounding.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace text {
namespace {

TEST(FixedRoundingTest, FirstRoundingTiesGoToTheEvenDigit) {
  EXPECT_TRUE(SignificantRoundsUp(uint64_t{51}, uint64_t{50}, false));
  EXPECT_FALSE(SignificantRoundsUp(uint64_t{49}, uint64_t{50}, true));
  EXPECT_TRUE(SignificantRoundsUp(uint64_t{50}, uint64_t{50}, true));
  EXPECT_FALSE(SignificantRoundsUp(uint64_t{50}, uint64_t{50}, false));
}

TEST(FixedRoundingTest, SecondRoundingAtTheLastDecimal) {
  struct Case {
    uint64_t dropped;
    int digits;
    bool exact;
    bool firstUp;
    uint64_t expected;  // for a whole part of 7
  };
  const Case cases[] = {
      {0, 3, true, false, 7},
      {5, 1, false, false, 8},       // a 5: half away from zero
      {4, 1, false, true, 8},        // a 4 that the first rounding makes a 5
      {499, 3, false, false, 7},     // too short for the 4-then-9s rule
      {4999, 4, false, false, 8},    // 4, 9, 9, and the last digit
      {4989, 4, false, false, 8},    // an 8 before the last digit
      {4979, 4, false, false, 7},    // a 7 before it
      {4980, 4, false, false, 8},    // all P digits: the zero is the last digit
      {49800, 5, true, false, 7},    // an exact value ends at 498: too short
      {4999000, 7, true, false, 8},  // an exact value ends at 4999
      {4999000, 7, false, false, 7}, // all digits: 4, 999, then a 0
      {4997999, 7, false, true, 8},  // the carry makes 4998, where the string ends
      {4997999, 7, false, false, 7},
      {9999, 4, false, true, 8},     // the carry reaches the last decimal
      {4899999, 7, false, false, 7}, // an 8 among the 9s
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundAtLastDecimal(uint64_t{7}, c.dropped, c.digits, c.exact, c.firstUp), c.expected)
        << c.dropped << " (" << c.digits << " digits) exact " << c.exact << " first up " << c.firstUp;
  }
}

// Frames past 19 digits take wide integers: the bound of the 4-then-9s rule
// is 5 * 10^20 - 20 for 21 dropped digits.
TEST(FixedRoundingTest, SecondRoundingInAWideFrame) {
  const Uint128 half = 5 * WidePow10(20);
  EXPECT_EQ(RoundAtLastDecimal(uint64_t{7}, half - 20, 21, false, false), 8u);
  EXPECT_EQ(RoundAtLastDecimal(uint64_t{7}, half - 21, 21, false, false), 7u);
  EXPECT_EQ(RoundAtLastDecimal(uint64_t{7}, half - 1, 21, false, true), 8u);
  EXPECT_EQ(RoundAtLastDecimal(uint64_t{7}, WidePow10(21) - 1, 21, false, true), 8u);
}

}  // namespace
}  // namespace text
