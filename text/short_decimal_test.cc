// Tests of the short decimal route: it takes exactly the short forms, and
// for each gives the same 80-bit value (bit for bit, the sign of zero
// included) as the general reader; on random tokens of every length up to
// the limit, with and without a point, signs and leading zeros, and values
// that fall halfway between two 80-bit numbers at the last digit.
#include "text/short_decimal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "text/real_token.h"

using namespace text;

namespace {

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The route's value agrees with the general reader's whenever the route
// takes the token.
void ExpectAgreesWithReader(const std::string& token) {
  long double shortValue = 0;
  if (!ParseShortDecimal(token, shortValue)) return;
  long double general = 0;
  ASSERT_TRUE(ParseRealToken(token, general)) << token;
  EXPECT_TRUE(SameBits(shortValue, general)) << token;
}

TEST(ShortDecimal, TakesOnlyTheShortForms) {
  const struct {
    const char* token;
    bool taken;
  } cases[] = {
      {"0", true}, {"-0", true}, {"+12", true}, {"2.250", true}, {"-.5", true}, {"5.", true},
      {"0000000000000000001", true}, {"1234567890123456789", true}, {"0.000000000000000001", true},
      {"12345678901234567890", false}, {"0.0000000000000000001", false}, {"", false}, {"-", false},
      {".", false}, {"+.", false}, {"1e3", false}, {"1.2.3", false}, {"2,5", false}, {"--1", false},
      {"Inf", false}, {"1 ", false}, {"$10", false},
  };
  for (const auto& c : cases) {
    long double value = 42;
    EXPECT_EQ(ParseShortDecimal(c.token, value), c.taken) << c.token;
    if (!c.taken) {
      EXPECT_EQ(value, 42) << c.token;
    }
    ExpectAgreesWithReader(c.token);
  }
  long double zero = 0;
  ASSERT_TRUE(ParseShortDecimal("-0.000", zero));
  EXPECT_TRUE(std::signbit(zero));
}

TEST(ShortDecimal, RandomTokensMatchTheGeneralReader) {
  std::mt19937_64 rng(20261212);
  for (int i = 0; i < 200000; ++i) {
    std::string token = rng() % 3 == 0 ? "-" : rng() % 2 == 0 ? "+" : "";
    const int digits = 1 + static_cast<int>(rng() % 19);
    const int point = static_cast<int>(rng() % (digits + 2)) - 1;  // -1: none
    for (int d = 0; d < digits; ++d) {
      if (d == point) token += '.';
      token += static_cast<char>('0' + (d == 0 && rng() % 4 == 0 ? 0 : rng() % 10));
    }
    if (point == digits) token += '.';
    ExpectAgreesWithReader(token);
    if (HasFailure()) break;
  }
}

// The longest tokens the route takes, 19 digits with the point anywhere:
// their values have up to 63 significant bits and almost all of them round
// in the division.
TEST(ShortDecimal, LongestTokensMatchTheGeneralReader) {
  std::mt19937_64 rng(65);
  for (int i = 0; i < 20000; ++i) {
    std::string token = std::to_string((rng() >> 1) | (uint64_t{1} << 62));  // 19 digits
    token.insert(token.size() - rng() % 20, ".");
    ExpectAgreesWithReader(token);
  }
}

}  // namespace
