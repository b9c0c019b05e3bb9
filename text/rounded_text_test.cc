// Rounding to the nearest with ties away from zero, of the exact value.
#include "text/rounded_text.h"

#include <gtest/gtest.h>

using namespace text;

namespace {

// 2.5, 0.0625 and 0.125 are exact binary ties, so they show the push away from zero, while
// -2.99951 and -2.99949 sit on either side of -2.9995.
TEST(RoundedText, NearestWithTiesAwayFromZero) {
  const struct {
    long double value;
    int decimals;
    const char* text;
  } cases[] = {
      {-3, 3, "-3.000"},          {92.505L, 3, "92.505"},    {0.0625L, 3, "0.063"},  {-0.0625L, 3, "-0.063"},
      {0.1875L, 3, "0.188"},      {2.5L, 0, "3"},            {-2.5L, 0, "-3"},       {0.125L, 2, "0.13"},
      {1.0625L, 3, "1.063"},      {-2.99951L, 3, "-3.000"},  {-2.99949L, 3, "-2.999"},
      {-0.0004L, 3, "0.000"},     {-0.0L, 1, "0.0"},         {1e20L, 1, "100000000000000000000.0"},
      {123.4567L, 1, "123.5"},
  };
  for (const auto& c : cases) {
    // The -0.0004L and -0.0L cases check that text made only of minus, zeros and the point loses
    // its minus.
    EXPECT_EQ(RoundedText(c.value, c.decimals), c.text) << static_cast<double>(c.value);
  }
  // A width of 8 puts four spaces before the four characters of "1.50".
  EXPECT_EQ(RoundedText(1.5L, 2, 8), "    1.50");
}

}  // namespace
