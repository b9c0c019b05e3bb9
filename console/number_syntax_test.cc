// Tests of the number token syntax: one table of tokens, each read both as
// an integer item and as a real item, covering every base prefix, the 32-bit
// limits, the words Inf and Nan, tokens without digits, decimal commas,
// exponents and reals beyond the 80-bit range.
#include "console/number_syntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

struct TokenCase {
  const char* token;
  std::optional<int32_t> asInteger;    // nullopt: malformed
  std::optional<long double> asReal;   // nullopt: malformed
};

const TokenCase kTokenCases[] = {
    // Decimal integers and their 32-bit limits.
    {"0", 0, 0.0L},
    {"123", 123, 123.0L},
    {"+7", 7, 7.0L},
    {"-7", -7, -7.0L},
    {"007", 7, 7.0L},
    {"2147483647", kInt32Max, 2147483647.0L},
    {"-2147483648", kInt32Min, -2147483648.0L},
    {"2147483648", std::nullopt, 2147483648.0L},
    {"-2147483649", std::nullopt, -2147483649.0L},
    {"99999999999999999999", std::nullopt, 99999999999999999999.0L},
    // Hexadecimal prefixes; a prefixed value may fill 32 bits.
    {"$FF", 255, std::nullopt},
    {"$ff", 255, std::nullopt},
    {"x1A", 26, std::nullopt},
    {"X1a", 26, std::nullopt},
    {"0x10", 16, std::nullopt},
    {"-$10", -16, std::nullopt},
    {"+x10", 16, std::nullopt},
    {"$7FFFFFFF", kInt32Max, std::nullopt},
    {"$80000000", kInt32Min, std::nullopt},
    {"$FFFFFFFF", -1, std::nullopt},
    {"$0000000001", 1, std::nullopt},
    {"$100000000", std::nullopt, std::nullopt},
    {"-$80000000", kInt32Min, std::nullopt},
    {"-$80000001", std::nullopt, std::nullopt},
    {"0X10", std::nullopt, std::nullopt},
    {"$", std::nullopt, std::nullopt},
    {"0x", std::nullopt, std::nullopt},
    {"$G", std::nullopt, std::nullopt},
    {"$-1", std::nullopt, std::nullopt},
    // Binary and octal.
    {"%101", 5, std::nullopt},
    {"%11111111111111111111111111111111", -1, std::nullopt},
    {"%100000000000000000000000000000000", std::nullopt, std::nullopt},
    {"%2", std::nullopt, std::nullopt},
    {"&17", 15, std::nullopt},
    {"&37777777777", -1, std::nullopt},
    {"&40000000000", std::nullopt, std::nullopt},
    {"&8", std::nullopt, std::nullopt},
    // A point or an exponent makes an integer token malformed.
    {"1.0", std::nullopt, 1.0L},
    {"1.", std::nullopt, 1.0L},
    {"1e3", std::nullopt, 1000.0L},
    // Reals: point and exponent forms.
    {".5", std::nullopt, 0.5L},
    {"-.25", std::nullopt, -0.25L},
    {"1.5E+2", std::nullopt, 150.0L},
    {"1.5e-2", std::nullopt, 0.015L},
    {"0.1", std::nullopt, 0.1L},
    {"-0", 0, -0.0L},
    // Tokens with no digit before the exponent read as a signed zero.
    {".", std::nullopt, 0.0L},
    {"-.", std::nullopt, -0.0L},
    {"-", std::nullopt, -0.0L},
    {"+", std::nullopt, 0.0L},
    {"e5", std::nullopt, 0.0L},
    {"-e5", std::nullopt, -0.0L},
    {".E-3", std::nullopt, 0.0L},
    // Malformed real shapes.
    {"1e", std::nullopt, std::nullopt},
    {"1e+", std::nullopt, std::nullopt},
    {"e", std::nullopt, std::nullopt},
    {"1..2", std::nullopt, std::nullopt},
    {"1.2.3", std::nullopt, std::nullopt},
    {"1e5.0", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"+-1", std::nullopt, std::nullopt},
    {"0x1p3", std::nullopt, std::nullopt},
    {"1f", std::nullopt, std::nullopt},
    // The comma and the semicolon belong to the token.
    {"2,5", std::nullopt, std::nullopt},
    {"2;", std::nullopt, std::nullopt},
    {"7,", std::nullopt, std::nullopt},
    // A byte above 127 is no digit (nor a separator).
    {"\xA0" "1", std::nullopt, std::nullopt},
    // Correct rounding to the 64-bit significand: 2^64 + 1 is a tie that
    // goes to the even 2^64; a hair above it goes up to 2^64 + 2.
    {"18446744073709551617", std::nullopt, 18446744073709551616.0L},
    {"18446744073709551617.0000000000000000001", std::nullopt, 18446744073709551618.0L},
    // Beyond the 80-bit range: signed infinities and signed zeros.
    {"1.18973149535723176502e+4932", std::nullopt, std::numeric_limits<long double>::max()},
    {"1e4933", std::nullopt, kInf},
    {"-1e4933", std::nullopt, -kInf},
    {"1e99999999999999999999", std::nullopt, kInf},
    {"3.64519953188247460253e-4951", std::nullopt, std::numeric_limits<long double>::denorm_min()},
    {"1e-5000", std::nullopt, 0.0L},
    {"-1e-5000", std::nullopt, -0.0L},
    {"0e99999", std::nullopt, 0.0L},
    // The words Inf and Nan in any letter case, with an optional sign.
    {"inf", std::nullopt, kInf},
    {"INF", std::nullopt, kInf},
    {"-Inf", std::nullopt, -kInf},
    {"+iNf", std::nullopt, kInf},
    {"nan", std::nullopt, kNan},
    {"NaN", std::nullopt, kNan},
    {"-nan", std::nullopt, kNan},
    {"Infinity", std::nullopt, std::nullopt},
    {"in", std::nullopt, std::nullopt},
    {"nanx", std::nullopt, std::nullopt},
};

// Same value, same sign of zero; any NaN matches a NaN.
bool SameReal(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(NumberSyntax, TokenTable) {
  for (const TokenCase& c : kTokenCases) {
    SCOPED_TRACE(std::string("token \"") + c.token + "\"");
    int32_t integer = 424242;
    bool integerOk = ParseIntegerToken(c.token, integer);
    EXPECT_EQ(integerOk, c.asInteger.has_value());
    if (c.asInteger) {
      EXPECT_EQ(integer, *c.asInteger);
    } else {
      EXPECT_EQ(integer, 424242) << "a malformed token must leave the value alone";
    }
    long double real = 4242.0L;
    bool realOk = ParseRealToken(c.token, real);
    EXPECT_EQ(realOk, c.asReal.has_value());
    if (c.asReal) {
      EXPECT_TRUE(SameReal(real, *c.asReal)) << "read " << real << ", expected " << *c.asReal;
    } else {
      EXPECT_EQ(real, 4242.0L) << "a malformed token must leave the value alone";
    }
  }
}

TEST(NumberSyntax, TokenIsTheWholeView) {
  // The parser sees exactly the view, not what may follow it in memory.
  std::string text = "12.5e";
  long double real = 0;
  ASSERT_TRUE(ParseRealToken(std::string_view(text).substr(0, 4), real));
  EXPECT_EQ(real, 12.5L);
  int32_t integer = 0;
  ASSERT_TRUE(ParseIntegerToken(std::string_view("345x").substr(0, 3), integer));
  EXPECT_EQ(integer, 345);
}

TEST(NumberSyntax, LongRealTokenIsRoundedFromAllItsDigits) {
  // 0.000...01 with the 1 at the 4001st decimal, scaled back by 10^4001.
  std::string token = "0." + std::string(4000, '0') + "1e4001";
  long double real = 0;
  ASSERT_TRUE(ParseRealToken(token, real));
  EXPECT_EQ(real, 1.0L);
}

}  // namespace

// Short tokens take a one-step exact conversion; it must give the same bits
// as the C library's correctly rounded one on every kind of short token.
TEST(NumberSyntax, ShortRealsMatchTheFullConversion) {
  std::mt19937_64 random(20261212);
  for (int i = 0; i < 200000; ++i) {
    std::string token = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 22);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) token += '.';
      token += static_cast<char>('0' + random() % 10);
    }
    if (random() % 3 == 0) token += "e" + std::to_string(static_cast<int>(random() % 80) - 40);
    long double parsed = 0;
    ASSERT_TRUE(ParseRealToken(token, parsed)) << token;
    const long double expected = std::strtold(token.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&parsed, &expected, 10), 0) << token;
  }
}
