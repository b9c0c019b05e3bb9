// Tests of the number token syntax: one table of tokens, each read both as
// an integer item and as a real item, covering every base prefix (negated
// ones included), the 32-bit limits, the words Inf and Nan, tokens without
// digits, decimal commas, exponents, reals beyond the 80-bit range and
// tokens of any length; then correct rounding where only the last of
// thousands of digits decides it, checked against exact halfway points.
#include "text/integer_token.h"
#include "text/real_token.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace text;

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

struct TokenCase {
  std::string token;
  std::optional<int32_t> asInteger;    // nullopt: malformed
  std::optional<long double> asReal;   // nullopt: malformed
};

const TokenCase kShortTokenCases[] = {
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

// A "-" before a prefixed integer negates its 32-bit two's complement value
// with wrap-around, for every prefix; a 33rd bit is still malformed.
void AddNegatedPrefixes(std::vector<TokenCase>& cases) {
  const struct {
    const char* prefix;
    const char* allOnes;      // -> 1
    const char* aboveMinimum; // 0x80000001 -> 2147483647
    const char* minimum;      // 0x80000000 -> -2147483648
    const char* tooLong;      // 2^32: malformed
  } prefixes[] = {
      {"$", "FFFFFFFF", "80000001", "80000000", "100000000"},
      {"x", "ffffffff", "80000001", "80000000", "100000000"},
      {"X", "FFFFFFFF", "80000001", "80000000", "100000000"},
      {"0x", "FfFfFfFf", "80000001", "80000000", "100000000"},
      {"%", "11111111111111111111111111111111", "10000000000000000000000000000001",
       "10000000000000000000000000000000", "100000000000000000000000000000000"},
      {"&", "37777777777", "20000000001", "20000000000", "40000000000"},
  };
  for (const auto& p : prefixes) {
    const std::string negated = std::string("-") + p.prefix;
    cases.push_back({negated + p.allOnes, 1, std::nullopt});
    cases.push_back({negated + p.aboveMinimum, kInt32Max, std::nullopt});
    cases.push_back({negated + p.minimum, kInt32Min, std::nullopt});
    cases.push_back({negated + "0", 0, std::nullopt});
    cases.push_back({negated + p.tooLong, std::nullopt, std::nullopt});
  }
}

// `head`, then zeros, then `tail`: `length` characters in all.
std::string Padded(const std::string& head, std::size_t length, const std::string& tail) {
  return head + std::string(length - head.size() - tail.size(), '0') + tail;
}

// Tokens of 4096 characters (the longest once allowed), 4097 and 100000:
// each reads as its value.
void AddLongTokens(std::vector<TokenCase>& cases) {
  for (std::size_t length : {4096u, 4097u, 100000u}) {
    const std::string digits = std::to_string(length);
    cases.push_back({Padded("", length, "1"), 1, 1.0L});
    cases.push_back({Padded("-", length, "2.5"), std::nullopt, -2.5L});
    cases.push_back({Padded("-$", length, "FFFFFFFF"), 1, std::nullopt});
    cases.push_back({Padded("%", length, "101"), 5, std::nullopt});
    // 10^-(length - 2), a zero at 100000 characters.
    cases.push_back({Padded("0.", length, "1"), std::nullopt,
                     std::strtold(("1e-" + std::to_string(length - 2)).c_str(), nullptr)});
    // 10^length - 1, an infinity at 100000 characters.
    cases.push_back({std::string(length, '9'), std::nullopt,
                     std::strtold(("1e" + digits).c_str(), nullptr)});
    cases.push_back({Padded("1e", length, "0"), std::nullopt, 1.0L});
    cases.push_back({Padded("1", length, ","), std::nullopt, std::nullopt});
  }
}

std::vector<TokenCase> TokenCases() {
  std::vector<TokenCase> cases(std::begin(kShortTokenCases), std::end(kShortTokenCases));
  AddNegatedPrefixes(cases);
  AddLongTokens(cases);
  return cases;
}

// Same value, same sign of zero; any NaN matches a NaN.
bool SameReal(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(NumberSyntax, TokenTable) {
  for (const TokenCase& c : TokenCases()) {
    SCOPED_TRACE("token \"" + c.token.substr(0, 40) + "\" of " + std::to_string(c.token.size()) +
                 " characters");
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

// The exact decimal expansion of the point halfway between a and b, two
// values in [0, 2) whose exact expansions have at most `decimals` decimals:
// printf writes those exactly; they are added and halved digit by digit.
std::string Halfway(long double a, long double b, int decimals) {
  const auto exact = [decimals](long double v) {
    std::string text(static_cast<std::size_t>(decimals) + 8, '\0');
    text.resize(static_cast<std::size_t>(std::snprintf(text.data(), text.size(), "%.*Lf", decimals, v)));
    return text + "0";  // one more decimal holds the half
  };
  const std::string x = exact(a), y = exact(b);
  std::string point = x;
  int carry = 0;
  for (std::size_t i = x.size(); i-- > 0;) {
    if (x[i] == '.') continue;
    const int sum = (x[i] - '0') + (y[i] - '0') + carry;
    point[i] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  int remainder = 0;
  for (char& c : point) {
    if (c == '.') continue;
    const int digit = remainder * 10 + (c - '0');
    c = static_cast<char>('0' + digit / 2);
    remainder = digit % 2;
  }
  return point;
}

// A token just below an exact expansion: its last nonzero digit lowered by
// one, and every digit after it a 9.
std::string JustBelow(std::string exact) {
  std::size_t last = exact.find_last_not_of("0.");
  exact[last] = static_cast<char>(exact[last] - 1);
  for (std::size_t i = last + 1; i < exact.size(); ++i) exact[i] = '9';
  return exact;
}

long double Read(const std::string& token) {
  long double value = 0;
  EXPECT_TRUE(ParseRealToken(token, value));
  return value;
}

// Tokens that agree with a point halfway between two neighbouring 80-bit
// values on thousands of digits: the exact point goes to the even
// neighbour, and a single digit at the far end decides otherwise.
TEST(NumberSyntax, TheLastOfThousandsOfDigitsDecidesTheRounding) {
  const long double minNormalTimes2 = std::ldexp(1.0L, -16381);
  const struct {
    const char* what;
    long double below, above;
    bool evenIsAbove;
    int decimals;
  } cases[] = {
      // 1 + 2^-64 written in 6000 digits.
      {"above 1", 1.0L, std::nextafter(1.0L, 2.0L), false, 5998},
      {"at the bottom of the range", 0.0L, std::numeric_limits<long double>::denorm_min(), false, 16450},
      // (2^65 - 1) * 2^-16446: 11515 significant digits, the most any
      // halfway point has.
      {"with the most digits", std::nextafter(minNormalTimes2, 0.0L), minNormalTimes2, true, 16450},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string exact = Halfway(c.below, c.above, c.decimals);
    std::string aHairAbove = exact;
    aHairAbove.back() = '1';
    EXPECT_EQ(Read(exact), c.evenIsAbove ? c.above : c.below);
    EXPECT_EQ(Read(aHairAbove), c.above);
    EXPECT_EQ(Read(exact + std::string(20000, '0') + "1"), c.above) << "a digit past the kept ones";
    EXPECT_EQ(Read(JustBelow(exact)), c.below);
    EXPECT_EQ(Read("-" + aHairAbove), -c.above);
  }
}

// trussprompt rounds a typed real twice: to the nearest 80-bit value, then
// to double. 1 + 2^-53 and a hair is 1 + 2^-53 in 80 bits, a tie in double
// that goes to the even 1; rounded once it would be 1 + 2^-52.
TEST(NumberSyntax, TwoRoundingsToDoubleOfALongToken) {
  std::string token = Halfway(1.0L, std::nextafter(1.0, 2.0), 5998);
  token.back() = '1';
  ASSERT_EQ(token.size(), 6001u) << "6000 digits and the point";
  const long double extended = Read(token);
  EXPECT_EQ(extended, 1.0L + std::ldexp(1.0L, -53));
  EXPECT_EQ(static_cast<double>(extended), 1.0);
  EXPECT_EQ(std::strtod(token.c_str(), nullptr), std::nextafter(1.0, 2.0)) << "one rounding differs";
}

// Long tokens, their digits mostly zeros so that a nonzero digit often lies
// past the kept ones, with leading zeros, points and exponents anywhere:
// the same bits as the C library's conversion of the whole token.
TEST(NumberSyntax, LongRealsMatchTheFullConversion) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 300; ++i) {
    const std::size_t leadingZeros = random() % 3 == 0 ? random() % 5000 : 0;
    const std::size_t digits = 1 + random() % 14000;
    const std::size_t point = random() % (leadingZeros + digits + 1);
    std::string token = random() % 2 ? "-" : "";
    for (std::size_t d = 0; d < leadingZeros + digits; ++d) {
      if (d == point) token += '.';
      const bool nonZero = d >= leadingZeros && (d == leadingZeros || random() % 500 == 0);
      token += nonZero ? static_cast<char>('1' + random() % 9) : '0';
    }
    token += "e" + std::to_string(static_cast<long>(random() % 20000) - 10000);
    long double parsed = 0;
    ASSERT_TRUE(ParseRealToken(token, parsed));
    const long double expected = std::strtold(token.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&parsed, &expected, 10), 0)
        << token.size() << " characters: " << token.substr(0, 60) << "...";
  }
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
