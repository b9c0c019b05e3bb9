// Tests of FixedField and IntegerField: tables of cases for both real types
// (rounding boundaries, signs, extreme magnitudes, widths), and a property
// test against a slow exact reference built here from the value's binary
// expansion with plain decimal-string arithmetic.
#include "text/fixed_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "testsupport/extended_encoding.h"

using namespace text;

namespace {

// ---------------------------------------------------------------------------
// The reference: exact decimal expansion by schoolbook arithmetic on a
// vector of decimal digits, then both roundings on digit strings.

// Decimal digits, least significant first.
using BigDecimal = std::vector<int>;

BigDecimal FromInteger(uint64_t v) {
  BigDecimal n;
  for (; v != 0; v /= 10) n.push_back(static_cast<int>(v % 10));
  return n;
}

void MultiplySmall(BigDecimal& n, uint64_t factor) {
  uint64_t carry = 0;
  for (int& digit : n) {
    const uint64_t p = static_cast<uint64_t>(digit) * factor + carry;
    digit = static_cast<int>(p % 10);
    carry = p / 10;
  }
  for (; carry != 0; carry /= 10) n.push_back(static_cast<int>(carry % 10));
}

void MultiplyByPower(BigDecimal& n, uint64_t base, int exponent, int chunk) {
  uint64_t chunkFactor = 1;
  for (int i = 0; i < chunk; ++i) chunkFactor *= base;
  for (; exponent >= chunk; exponent -= chunk) MultiplySmall(n, chunkFactor);
  for (; exponent > 0; --exponent) MultiplySmall(n, base);
}

// The exact value of significand * 2^exponent as integer and fraction digits.
struct Expansion {
  std::string integerPart;
  std::string fraction;
};

Expansion Expand(uint64_t significand, int exponent) {
  BigDecimal n = FromInteger(significand);
  int fractionDigits = 0;
  if (exponent >= 0) {
    MultiplyByPower(n, 2, exponent, 30);
  } else {  // m / 2^s = m * 5^s / 10^s
    MultiplyByPower(n, 5, -exponent, 13);
    fractionDigits = -exponent;
  }
  std::string all;
  for (auto it = n.rbegin(); it != n.rend(); ++it) all += static_cast<char>('0' + *it);
  if (static_cast<int>(all.size()) <= fractionDigits) {
    all.insert(0, static_cast<size_t>(fractionDigits) + 1 - all.size(), '0');
  }
  const size_t split = all.size() - static_cast<size_t>(fractionDigits);
  return {all.substr(0, split), all.substr(split)};
}

// A digit string and the place of its first digit: value = 0.digits x 10^point.
struct DigitString {
  std::string digits;
  int point = 0;
};

DigitString Significant(const Expansion& x) {
  const std::string all = x.integerPart + x.fraction;
  const size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const size_t last = all.find_last_not_of('0');
  return {all.substr(first, last - first + 1),
          static_cast<int>(x.integerPart.size()) - static_cast<int>(first)};
}

// Adds one to a decimal string; "999" becomes "1000".
std::string Increment(std::string s) {
  int i = static_cast<int>(s.size()) - 1;
  while (i >= 0 && s[i] == '9') s[i--] = '0';
  if (i < 0) return "1" + s;
  ++s[i];
  return s;
}

DigitString RoundToPrecision(DigitString x, size_t precision) {
  if (x.digits.size() <= precision) return x;
  const std::string head = x.digits.substr(0, precision);
  const std::string tail = x.digits.substr(precision);
  const bool tie = tail == "5";  // the expansion has no trailing zeros
  const bool up = tail[0] > '5' || (tail[0] == '5' && !tie) ||
                  (tie && (head.back() - '0') % 2 == 1);
  if (!up) return {head, x.point};
  std::string rounded = Increment(head);
  if (rounded.size() > head.size()) return {"1", x.point + 1};
  while (rounded.back() == '0') rounded.pop_back();  // zeros made by the carry
  return {rounded, x.point};
}

std::string PadLeft(const std::string& text, int width) {
  return static_cast<int>(text.size()) >= width
             ? text
             : std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// "4", one or more "9", an "8" or a "9", one more digit: nothing else.
bool IsFourThenNines(const std::string& s) {
  if (s.size() < 4 || s.front() != '4') return false;
  const std::string nines = s.substr(1, s.size() - 3);
  const char eightOrNine = s[s.size() - 2];
  return nines.find_first_not_of('9') == std::string::npos &&
         (eightOrNine == '8' || eightOrNine == '9');
}

std::string Fixed(bool negative, const DigitString& s, int width, int decimals) {
  std::string integerPart, fraction;
  const int n = static_cast<int>(s.digits.size());
  if (s.digits.empty()) {
    integerPart = "0";
  } else if (s.point <= 0) {
    integerPart = "0";
    fraction = std::string(static_cast<size_t>(-s.point), '0') + s.digits;
  } else if (s.point >= n) {
    integerPart = s.digits + std::string(static_cast<size_t>(s.point - n), '0');
  } else {
    integerPart = s.digits.substr(0, static_cast<size_t>(s.point));
    fraction = s.digits.substr(static_cast<size_t>(s.point));
  }
  const size_t d = static_cast<size_t>(decimals);
  std::string dropped = fraction.size() > d ? fraction.substr(d) : "";
  fraction.resize(d, '0');
  const bool up = !dropped.empty() && (dropped[0] >= '5' || IsFourThenNines(dropped));
  std::string number = integerPart + fraction;
  if (up) number = Increment(number);
  std::string whole = number.substr(0, number.size() - d);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  std::string text = (negative ? "-" : "") + whole + "." + number.substr(number.size() - d);
  return PadLeft(text, width);
}

template <typename Real>
std::string Reference(Real value, int width, int decimals) {
  if (std::isnan(value)) return PadLeft("Nan", width);
  if (std::isinf(value)) return PadLeft(value < 0 ? "-Inf" : "+Inf", width);
  const int bits = std::numeric_limits<Real>::digits;
  const size_t precision = bits == 64 ? 21 : 17;
  int exponent = 0;
  const Real fraction = std::frexp(std::fabs(value), &exponent);
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(fraction, bits));
  const DigitString exact = Significant(Expand(significand, exponent - bits));
  return Fixed(std::signbit(value), RoundToPrecision(exact, precision), width, decimals);
}

template <typename Real>
std::string Format(Real value, int width, int decimals) {
  return std::string(FixedField(value, width, decimals).view());
}

// ---------------------------------------------------------------------------
// Tables.

struct DoubleCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

struct ExtendedCase {
  long double value;
  int width;
  int decimals;
  const char* expected;
};

constexpr double kNearHalfThousandth = 0.0005;  // 0.00050000000000000001 to 17 digits
constexpr long double kNearHalfThousandthL = 0.0005L;  // 0.000499999999999999999979

double Below(double v, int steps = 1) {
  while (steps-- > 0) v = std::nextafter(v, -INFINITY);
  return v;
}
double Above(double v, int steps = 1) {
  while (steps-- > 0) v = std::nextafter(v, INFINITY);
  return v;
}
long double BelowL(long double v, int steps = 1) {
  while (steps-- > 0) v = std::nextafter(v, -INFINITY);
  return v;
}
long double AboveL(long double v, int steps = 1) {
  while (steps-- > 0) v = std::nextafter(v, static_cast<long double>(INFINITY));
  return v;
}

TEST(FixedFieldTest, DoubleCases) {
  const DoubleCase cases[] = {
      // The documented examples.
      {kNearHalfThousandth, 0, 3, "0.001"},
      {9.9996, 0, 3, "10.000"},
      {1.2345, 0, 3, "1.235"},  // 1.2344999999999999: a 4, then 9s
      {0.125, 0, 2, "0.13"},
      {0.25, 0, 3, "0.250"},
      {-0.0004, 0, 3, "-0.000"},
      {-0.0, 0, 3, "-0.000"},
      {0.0, 0, 3, "0.000"},
      // Below 0.0005: 4.9999999999999990e-4 (a 4, 9s, a 9 and a 0) rounds
      // up; 4.9999999999999979e-4 (7 before the last digit) does not.
      {Below(kNearHalfThousandth), 0, 3, "0.001"},
      {Below(kNearHalfThousandth, 2), 0, 3, "0.000"},
      {Above(kNearHalfThousandth), 0, 3, "0.001"},
      {-Below(kNearHalfThousandth, 2), 0, 3, "-0.000"},
      {-Below(kNearHalfThousandth), 0, 3, "-0.001"},
      // Around 1.2345 (1.2344999999999999 and its neighbours).
      {Below(1.2345), 0, 3, "1.235"},     // 1.2344999999999997: 4, 9s, 9, 7
      {Below(1.2345, 8), 0, 3, "1.235"},  // 1.2344999999999982: 4, 9s, 8, 2
      {Below(1.2345, 9), 0, 3, "1.234"},  // 1.2344999999999979: 7 before the end
      {12345678901.12349, 0, 3, "12345678901.123"},  // dropped 489: too short
      {Above(1.2345), 0, 3, "1.235"},
      // Half away from zero at the decimal, ties at 17 digits to even.
      {0.375, 0, 2, "0.38"},
      {-0.125, 0, 2, "-0.13"},
      {2.5, 0, 0, "3."},
      {0.5, 0, 0, "1."},
      {Below(0.5), 0, 0, "1."},  // 0.49999999999999994: 4, 9s, 9, 4
      {0.4990234375, 0, 2, "0.50"},  // exact in 10 digits: dropped 90234375
      {0.4990234375, 0, 3, "0.499"},  // dropped 0234375
      {9007199254740993.0, 0, 1, "9007199254740992.0"},
      {123456789012345678.0, 0, 3, "123456789012345680.000"},
      {18446744073709551616.0, 0, 0, "18446744073709552000."},
      {99999999999999999.0, 0, 2, "100000000000000000.00"},
      // Carry through the integer part.
      {999.9995, 0, 3, "1000.000"},  // 999.99950000000001
      {-999.9994999999999, 0, 3, "-1000.000"},  // 999.9994999999999: 4, 9s, 9, 9
      {-999.9994, 0, 3, "-999.999"},
      // Ties at 17 digits go to the even digit.
      {1125899906842624.25, 0, 2, "1125899906842624.20"},
      {1125899906842624.75, 0, 2, "1125899906842624.80"},
      // 9.99999999999999998819e-15: seventeen 9s carry into a new digit.
      {1e-14, 0, 30, "0.000000000000010000000000000000"},
      // Tiny and subnormal values.
      {1e-20, 0, 30, "0.000000000000000000010000000000"},
      {-5e-324, 0, 3, "-0.000"},
      {DBL_MIN, 9, 3, "    0.000"},
      // Widths.
      {12345.678, 9, 3, "12345.678"},
      {-12345.678, 9, 3, "-12345.678"},
      {3.0, 9, 3, "    3.000"},
      {-1234.5, 18, 3, "         -1234.500"},
      {3.14159, 0, 2, "3.14"},
      {1e7, 9, 3, "10000000.000"},
      // Infinities and not-a-number.
      {INFINITY, 9, 3, "     +Inf"},
      {-INFINITY, 0, 3, "-Inf"},
      {std::numeric_limits<double>::quiet_NaN(), 9, 3, "      Nan"},
      {-std::numeric_limits<double>::quiet_NaN(), 2, 3, "Nan"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(Format(c.value, c.width, c.decimals), c.expected)
        << "value " << std::hexfloat << c.value << " width " << c.width
        << " decimals " << c.decimals;
  }
}

TEST(FixedFieldTest, ExtendedCases) {
  const ExtendedCase cases[] = {
      {kNearHalfThousandthL, 0, 3, "0.000"},
      {AboveL(kNearHalfThousandthL), 0, 3, "0.001"},  // 0.000500000000000000000032
      {9.9996L, 0, 3, "10.000"},
      {1.2345L, 0, 3, "1.235"},  // 1.23450000000000000000
      {BelowL(1.2345L), 0, 3, "1.235"},  // 1.23449999999999999989: 4, 9s, 8, 9
      {BelowL(1.2345L, 2), 0, 3, "1.234"},  // 1.23449999999999999979
      {123456789012345.1235L, 0, 3, "123456789012345.123"},  // dropped 497: too short
      {0.125L, 0, 2, "0.13"},
      {0.25L, 0, 3, "0.250"},
      {-0.0004L, 0, 3, "-0.000"},
      {-0.0L, 9, 3, "   -0.000"},
      {0.5L, 0, 0, "1."},
      {BelowL(0.5L), 0, 0, "0."},  // 0.499999999999999999946
      {BelowL(0.5L, 2), 0, 0, "0."},  // 0.499999999999999999892: an 8 among the 9s
      // 2^64 + 2^12 needs 20 digits: kept whole; 2^64 * 3 needs 20 as well.
      {18446744073709555712.0L, 0, 0, "18446744073709555712."},
      {55340232221128654848.0L, 0, 1, "55340232221128654848.0"},
      // 2^70 = 1180591620717411303424 (22 digits): rounded to 21.
      {1180591620717411303424.0L, 0, 0, "1180591620717411303420."},
      // Ties at 21 digits go to the even digit.
      {1152921504606846976.125L, 0, 3, "1152921504606846976.120"},
      {1152921504606846976.375L, 0, 3, "1152921504606846976.380"},
      {LDBL_TRUE_MIN, 0, 30, "0.000000000000000000000000000000"},
      {-LDBL_TRUE_MIN, 9, 3, "   -0.000"},
      {LDBL_MIN, 0, 3, "0.000"},
      {123456.789L, 18, 3, "        123456.789"},
      {static_cast<long double>(INFINITY), 4, 3, "+Inf"},
      {-static_cast<long double>(INFINITY), 9, 3, "     -Inf"},
      {std::numeric_limits<long double>::quiet_NaN(), 0, 3, "Nan"},
  };
  for (const ExtendedCase& c : cases) {
    EXPECT_EQ(Format(c.value, c.width, c.decimals), c.expected)
        << "value " << std::hexfloat << c.value << " width " << c.width
        << " decimals " << c.decimals;
  }
}

TEST(FixedFieldTest, LargestValuesAreWrittenWhole) {
  const std::string extended = Format(LDBL_MAX, 9, 3);
  EXPECT_EQ(extended.size(), 4933u + 4u);
  EXPECT_EQ(extended.substr(0, 22), "1189731495357231765020");
  EXPECT_EQ(extended.find_first_not_of('0', 21), extended.size() - 4);
  EXPECT_EQ(extended.substr(extended.size() - 4), ".000");
  EXPECT_EQ(Format(-LDBL_MAX, 0, 30), Reference(-LDBL_MAX, 0, 30));
  // 1e300 to 21 digits is 1.00000000000000000001e300.
  EXPECT_EQ(Format(1e300L, 0, 0), "100000000000000000001" + std::string(280, '0') + ".");
  // 1e123 as an 80-bit value is 9.999999999999999999999...e122: the carry
  // of the first rounding gives a new leading 1.
  EXPECT_EQ(Format(1e123L, 0, 1), "1" + std::string(123, '0') + ".0");

  const std::string dbl = Format(DBL_MAX, 0, 2);
  EXPECT_EQ(dbl.size(), 309u + 3u);
  EXPECT_EQ(dbl.substr(0, 18), "179769313486231570");
  EXPECT_EQ(Format(-DBL_MAX, 18, 3), Reference(-DBL_MAX, 18, 3));
}

// Extended encodings no arithmetic produces: those the processor rejects
// are written as not-a-number; a denormal with its integer bit set is the
// value it encodes.
TEST(FixedFieldTest, UnusualExtendedEncodings) {
  const uint64_t integerBit = uint64_t{1} << 63;
  EXPECT_EQ(Format(ExtendedFromEncoding(0x3fff, 0x4000000000000000), 0, 3), "Nan");  // unnormal
  EXPECT_EQ(Format(ExtendedFromEncoding(0x7fff, 0), 0, 3), "Nan");  // pseudo-infinity
  EXPECT_EQ(Format(ExtendedFromEncoding(0xffff, integerBit), 5, 3), " -Inf");
  EXPECT_EQ(Format(ExtendedFromEncoding(0x8000, integerBit), 0, 3), "-0.000");  // pseudo-denormal
  EXPECT_EQ(Format(ExtendedFromEncoding(0x3fff, integerBit), 0, 1), "1.0");
}

TEST(FixedFieldTest, OutOfRangeWidthAndDecimalsAreClamped) {
  EXPECT_EQ(Format(1.5, -4, -1), "2.");
  EXPECT_EQ(Format(1.5, 1000, 3), std::string(FixedField::kMaxWidth - 5, ' ') + "1.500");
  EXPECT_EQ(Format(1.5L, 0, 99), "1.5" + std::string(FixedField::kMaxDecimals - 1, '0'));
}

TEST(IntegerFieldTest, Cases) {
  struct Case {
    int64_t value;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, "0"},
      {7, 4, "   7"},
      {-42, 4, " -42"},
      {12345, 4, "12345"},
      {-1234, 4, "-1234"},
      {2147483647, 0, "2147483647"},
      {INT64_MIN, 0, "-9223372036854775808"},
      {INT64_MAX, 22, "   9223372036854775807"},
      {5, -3, "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(IntegerField(c.value, c.width).view()), c.expected)
        << c.value << " width " << c.width;
  }
}

// Each count of digits is written by code of its own: all values below 10^5
// of both signs, the neighbours of every multiple of a power of ten, and
// random magnitudes, in several widths, against the C library.
TEST(IntegerFieldTest, MatchesLibraryConversion) {
  std::vector<int64_t> values = {INT64_MIN, INT64_MIN + 1, INT64_MAX};
  for (int64_t v = -99999; v <= 99999; ++v) values.push_back(v);
  int64_t power = 1;
  for (int exponent = 1; exponent <= 18; ++exponent) {
    power *= 10;
    for (int64_t multiple = 1; multiple <= 9; ++multiple) {
      for (int64_t delta = -2; delta <= 2; ++delta) {
        values.push_back(multiple * power + delta);
        values.push_back(-(multiple * power + delta));
      }
    }
  }
  std::mt19937_64 rng(20240620);
  for (int i = 0; i < 200000; ++i) values.push_back(static_cast<int64_t>(rng() >> (rng() % 64)));
  const int widths[] = {0, 4, 9, 21, 70, -3};
  int failures = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const int width = widths[i % (sizeof widths / sizeof widths[0])];
    char expected[96];
    std::snprintf(expected, sizeof expected, "%*" PRId64, std::clamp(width, 0, 64), values[i]);
    const std::string actual(IntegerField(values[i], width).view());
    if (actual != expected && ++failures <= 20) {
      ADD_FAILURE() << values[i] << " width " << width << ": " << actual << " instead of " << expected;
    }
  }
  EXPECT_EQ(failures, 0);
}

// After a carry of the first rounding the digit string ends at the digit
// that took it, and only that shorter string can show the 4-9s pattern:
// 7.4999999998999999917 becomes 7.4999999999 (dropped 4999999999: up),
// while 6.4999799999999998690 becomes 6.4999799999999999 (7 among the 9s).
TEST(FixedFieldTest, FourNinesAfterTheFirstRoundingCarries) {
  EXPECT_EQ(Format(7.4999999999, 0, 0), "8.");
  EXPECT_EQ(Format(-7.4999999999, 0, 1), "-7.5");
  EXPECT_EQ(Format(6.49998, 0, 0), "6.");
  EXPECT_EQ(Format(6.49998, 0, 4), "6.5000");
  EXPECT_EQ(Format(3.94999999998, 0, 1), Reference(3.94999999998, 0, 1));
  EXPECT_EQ(Format(3.94999999998L, 0, 1), Reference(3.94999999998L, 0, 1));
  EXPECT_EQ(Format(4.246499999999999999L, 0, 3), Reference(4.246499999999999999L, 0, 3));
}

// Every decimals count against the reference, for values on both sides of
// the limits between the ways a field is made: zero, tiny, just below and
// above powers of ten, the largest values with all digits kept, and beyond.
template <typename Real>
void ExpectEveryDecimalsCountMatchesReference(const std::vector<Real>& values) {
  int failures = 0;
  for (const Real value : values) {
    for (int decimals = 0; decimals <= FixedField::kMaxDecimals; ++decimals) {
      for (const int width : {0, 9, 40}) {
        const std::string expected = Reference(value, width, decimals);
        const std::string actual = Format(value, width, decimals);
        if (actual != expected && ++failures <= 20) {
          ADD_FAILURE() << "value " << std::hexfloat << value << " width " << width << " decimals "
                        << decimals << "\n  expected " << expected << "\n  actual   " << actual;
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(FixedFieldPropertyTest, EveryDecimalsCountMatchesReference) {
  std::vector<double> doubles = {0.0, -0.0, 0.5, 0.0005, 1.2345, 9.9996, -999.9995, 12345.678,
                                 0.1, 1e-6, 7e-12, 3e-20, 123456789.123, 4503599627370497.0,
                                 99999999999999999.0, 1e17, 1e22, -2.5e-7};
  std::vector<long double> extendeds = {0.0L, -0.0L, 0.5L, 0.0005L, 1.2345L, 9.9996L, -999.9995L,
                                        12345.678L, 0.1L, 1e-6L, 1e-7L, 3e-20L, 123456789.123L,
                                        123456789012345.678L, 999999999999999999.5L,
                                        1180591620717411303424.0L, 1e22L, -2.5e-8L};
  for (int power = -12; power <= 18; ++power) {
    doubles.push_back(Below(std::pow(10.0, power)));
    doubles.push_back(Above(std::pow(10.0, power)));
    extendeds.push_back(BelowL(std::pow(10.0L, static_cast<long double>(power))));
    extendeds.push_back(AboveL(std::pow(10.0L, static_cast<long double>(power))));
  }
  ExpectEveryDecimalsCountMatchesReference(doubles);
  ExpectEveryDecimalsCountMatchesReference(extendeds);
}

// ---------------------------------------------------------------------------
// Properties.

// The reference's exact expansion, rounded to P digits, must agree with the
// C library's correctly rounded %e conversion (it rounds ties to even).
template <typename Real>
void ExpectReferenceMatchesLibrary(Real value) {
  const int precision = std::numeric_limits<Real>::digits == 64 ? 21 : 17;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1,
                static_cast<long double>(std::fabs(value)));
  std::string library = std::string(1, buffer[0]) + std::string(buffer + 2, buffer + precision + 1);
  const int libraryExponent = std::atoi(std::strchr(buffer, 'e') + 1);

  int exponent = 0;
  const int bits = std::numeric_limits<Real>::digits;
  const Real fraction = std::frexp(std::fabs(value), &exponent);
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(fraction, bits));
  DigitString ours = RoundToPrecision(Significant(Expand(significand, exponent - bits)),
                                      static_cast<size_t>(precision));
  ours.digits.resize(static_cast<size_t>(precision), '0');
  EXPECT_EQ(ours.digits, library) << std::hexfloat << value;
  EXPECT_EQ(ours.point - 1, libraryExponent) << std::hexfloat << value;
}

constexpr uint64_t kPow10Table[16] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                      1000000000, 10000000000, 100000000000, 1000000000000,
                                      10000000000000, 100000000000000, 1000000000000000};

double RandomDoubleBits(std::mt19937_64& rng) {
  const uint64_t bits = rng();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Any valid extended encoding: the integer bit agrees with the exponent.
long double RandomExtendedBits(std::mt19937_64& rng) {
  uint64_t mantissa = rng();
  const uint16_t signAndExponent = static_cast<uint16_t>(rng());
  if ((signAndExponent & 0x7fff) == 0) {
    mantissa &= ~(uint64_t{1} << 63);
  } else {
    mantissa |= uint64_t{1} << 63;
  }
  return ExtendedFromEncoding(signAndExponent, mantissa);
}

// Realistic magnitudes 1e-6..1e7, half of them placed next to a rounding
// boundary of the third decimal (n/1000 + 0.0005, a few steps away).
template <typename Real>
Real RandomRealistic(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> logMagnitude(-6.0, 7.0);
  const bool negative = (rng() & 1) != 0;
  Real v;
  if ((rng() & 1) != 0) {
    v = static_cast<Real>(std::pow(10.0, logMagnitude(rng)));
    v *= static_cast<Real>(1.0 + static_cast<double>(rng() % 1000000) * 1e-7);
  } else {
    v = static_cast<Real>(rng() % 10000000) / 1000 + static_cast<Real>(0.0005);
    const int steps = static_cast<int>(rng() % 7) - 3;
    for (int i = 0; i < steps; ++i) v = std::nextafter(v, static_cast<Real>(INFINITY));
    for (int i = 0; i > steps; --i) v = std::nextafter(v, static_cast<Real>(0));
  }
  return negative ? -v : v;
}

struct Shape {
  int width;
  int decimals;
};

Shape RandomShape(std::mt19937_64& rng) {
  static const Shape shapes[] = {{9, 3}, {18, 3}, {0, 2}, {0, 3}, {0, 0}, {12, 1}, {0, 6}, {40, 30}};
  return shapes[rng() % (sizeof shapes / sizeof shapes[0])];
}

template <typename Real>
void ExpectMatchesReference(Real value, Shape shape, int& failures) {
  const std::string expected = Reference(value, shape.width, shape.decimals);
  const std::string actual = Format(value, shape.width, shape.decimals);
  if (expected != actual && ++failures <= 20) {
    ADD_FAILURE() << "value " << std::hexfloat << value << " width " << shape.width
                  << " decimals " << shape.decimals << "\n  expected " << expected
                  << "\n  actual   " << actual;
  }
}

TEST(FixedFieldPropertyTest, DoubleMatchesReference) {
  std::mt19937_64 rng(20240601);
  int failures = 0;
  for (int i = 0; i < 10000; ++i) ExpectMatchesReference(RandomDoubleBits(rng), RandomShape(rng), failures);
  for (int i = 0; i < 10000; ++i) ExpectMatchesReference(RandomRealistic<double>(rng), RandomShape(rng), failures);
  EXPECT_EQ(failures, 0);
}

TEST(FixedFieldPropertyTest, ExtendedMatchesReference) {
  std::mt19937_64 rng(20240602);
  int failures = 0;
  for (int i = 0; i < 1000; ++i) ExpectMatchesReference(RandomExtendedBits(rng), RandomShape(rng), failures);
  for (int i = 0; i < 10000; ++i) ExpectMatchesReference(RandomRealistic<long double>(rng), RandomShape(rng), failures);
  EXPECT_EQ(failures, 0);
}

// Three decimals below 10^15, the field the programs write most, around
// every place where its rounding turns: the value typed as text with three
// decimals and then a tail that makes it a tie (5), a 4 followed by 9s and
// an 8 or a 9 and one more digit, just above or below 4 (the edge of the
// route that needs no digits), or random digits; then moved a few steps to
// either side.
template <typename Real>
Real RandomThreeDecimalsCase(std::mt19937_64& rng) {
  static const char* const kTails[] = {"5", "4", "49", "4999999999", "49999999999999998", "4999999999999999989",
                                       "49999999999999991", "499999999999999999989", "3999999999999999"};
  std::string text = std::to_string(rng() % 1000000000000000 / kPow10Table[rng() % 16]);
  text += "." + std::to_string(1000 + rng() % 1000).substr(1);
  if (rng() % 4 == 0) {
    for (int i = 0; i < 18; ++i) text += static_cast<char>('0' + rng() % 10);
  } else {
    text += kTails[rng() % (sizeof kTails / sizeof kTails[0])];
  }
  Real v = static_cast<Real>(std::strtold(text.c_str(), nullptr));
  const int steps = static_cast<int>(rng() % 9) - 4;
  for (int i = 0; i < steps; ++i) v = std::nextafter(v, static_cast<Real>(INFINITY));
  for (int i = 0; i > steps; --i) v = std::nextafter(v, static_cast<Real>(0));
  return (rng() & 1) != 0 ? -v : v;
}

TEST(FixedFieldPropertyTest, ThreeDecimalsMatchReference) {
  std::mt19937_64 rng(20261212);
  std::uniform_real_distribution<double> logMagnitude(-6.0, 15.0);
  int failures = 0;
  for (int i = 0; i < 8000; ++i) {
    const Shape shape{static_cast<int>(rng() % 20), 3};
    ExpectMatchesReference(RandomThreeDecimalsCase<double>(rng), shape, failures);
    ExpectMatchesReference(RandomThreeDecimalsCase<long double>(rng), shape, failures);
    const double random = std::pow(10.0, logMagnitude(rng)) * (1.0 + static_cast<double>(rng() % 1000000) * 1e-6);
    ExpectMatchesReference(random, shape, failures);
    ExpectMatchesReference(static_cast<long double>(random) * (1.0L + 0x1p-60L), shape, failures);
  }
  EXPECT_EQ(failures, 0);
}

// Integers from 2^64 up: significands that are powers of five (or carry
// one), so the digits past the first 22 can all be zeros, times every power
// of two up to 2^300, and random ones up to the largest exponent.
TEST(FixedFieldPropertyTest, LargeIntegersMatchReference) {
  const uint64_t significands[] = {7450580596923828125u, 7450580596923828125u * 2 - 1, 95367431640625u * 3,
                                   1490116119384765625u, 0xffffffffffffffffu, 0x8000000000000001u};
  int failures = 0;
  for (uint64_t significand : significands) {
    for (int exponent = 0; exponent <= 300; ++exponent) {
      const long double extended = std::ldexp(static_cast<long double>(significand), exponent);
      ExpectMatchesReference(extended, Shape{0, 3}, failures);
      ExpectMatchesReference(-extended, Shape{30, 0}, failures);
      ExpectMatchesReference(std::ldexp(static_cast<double>(significand >> 11), exponent), Shape{0, 3}, failures);
    }
  }
  std::mt19937_64 rng(4932);
  for (int i = 0; i < 300; ++i) {
    const int exponent = 64 + static_cast<int>(rng() % 16320);
    ExpectMatchesReference(std::ldexp(static_cast<long double>(rng() | (uint64_t{1} << 63)), exponent - 64),
                           Shape{0, 3}, failures);
  }
  EXPECT_EQ(failures, 0);
}

TEST(FixedFieldPropertyTest, ReferenceExpansionMatchesLibraryConversion) {
  std::mt19937_64 rng(20240603);
  for (int i = 0; i < 200; ++i) {
    const double d = RandomDoubleBits(rng);
    if (std::isfinite(d) && d != 0) ExpectReferenceMatchesLibrary(d);
    const long double e = RandomExtendedBits(rng);
    if (std::isfinite(e) && e != 0) ExpectReferenceMatchesLibrary(e);
    ExpectReferenceMatchesLibrary(RandomRealistic<double>(rng));
    ExpectReferenceMatchesLibrary(RandomRealistic<long double>(rng));
  }
}

}  // namespace
