// The short route against the general route: wherever one of the short
// route's two ways (three decimals below its limit; the P-digit integer
// cut with a reciprocal) takes a value, the general route, which works
// from the exact decimal expansion, must write the same field. Hard values
// from a table (ties, 4-then-9s runs, the edges of the short route's
// range, denormals, the largest values) with every decimals count, then a
// seeded random sweep; both real types.
#include "text/fixed_short.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/binary_value.h"
#include "text/fixed_field.h"
#include "text/fixed_general.h"
#include "text/fixed_rounding.h"

namespace text {
namespace {

template <typename Real>
constexpr int kPrecisionOf = std::numeric_limits<Real>::digits == 64 ? kExtendedDigits : kDoubleDigits;

// How often each way of the short route took a value, and how many fields
// differed from the general route's.
struct Tally {
  int threeDecimals = 0;
  int scaled = 0;
  int failures = 0;
};

template <typename Real>
void ExpectRoutesAgree(Real value, int width, int decimals, Tally& tally) {
  constexpr int kPrecision = kPrecisionOf<Real>;
  const BinaryValue b = Decompose(value);
  if (b.kind != Kind::kFinite) return;
  char out[FixedField::kCapacity];
  std::string general;
  const auto expectSame = [&](const char* way, uint64_t scaled) {
    if (general.empty()) general.assign(out, WriteFixedGeneral(value, width, decimals, out));
    const std::string fast(out, WriteScaled(b.negative, scaled, width, decimals, out));
    if (fast != general && ++tally.failures <= 20) {
      ADD_FAILURE() << way << ": value " << std::hexfloat << value << " width " << width << " decimals "
                    << decimals << "\n  general " << general << "\n  short   " << fast;
    }
  };
  uint64_t scaled = 0;
  if (decimals == 3 && RoundThreeDecimals<kPrecision>(b.significand, b.exponent, scaled)) {
    ++tally.threeDecimals;
    expectSame("three decimals", scaled);
  }
  if (RoundScaled<kPrecision>(b.significand, b.exponent, decimals, scaled)) {
    ++tally.scaled;
    expectSame("scaled", scaled);
  }
}

template <typename Real>
Real Step(Real v, int steps) {
  for (; steps > 0; --steps) v = std::nextafter(v, std::numeric_limits<Real>::infinity());
  for (; steps < 0; ++steps) v = std::nextafter(v, -std::numeric_limits<Real>::infinity());
  return v;
}

// Values typed as text, then the few binary values on either side of each.
template <typename Real>
std::vector<Real> HardValues() {
  std::vector<Real> values;
  const auto around = [&](Real v, int steps) {
    for (int s = -steps; s <= steps; ++s) values.push_back(Step(v, s));
  };
  // Ties at the last decimal and at the P-th digit, 4-then-9s runs near
  // them (1.2345 is 1.2344999999999999 as a double, 7.4999999999 becomes
  // 7.4999999999 after a carry of the first rounding), carries through
  // the integer part.
  for (const char* text : {"0.0005", "0.125", "0.375", "2.5", "0.5", "1.2345", "9.9996", "999.9995",
                           "999.9994999999999", "7.4999999999", "6.49998", "3.94999999998",
                           "4.246499999999999999", "12345678901.12349", "123456789012345.1235",
                           "1125899906842624.25", "1125899906842624.75", "1152921504606846976.125",
                           "1152921504606846976.375", "99999999999999999", "0.4990234375",
                           "4503599627370496.5", "0.0049999999999999999", "0.049999999999999999"}) {
    around(static_cast<Real>(std::strtold(text, nullptr)), 10);
  }
  // The edges of the short route: powers of ten (three decimals stop at
  // 10^13 or 10^15, 5^k stops fitting a word near 10^-11 or 10^-7, at most
  // 18 digits before the last decimal), and powers of two where integers
  // stop having a fraction.
  for (int power = -14; power <= 24; ++power) around(std::pow(Real{10}, static_cast<Real>(power)), 3);
  for (int power : {52, 53, 54, 62, 63, 64, 65}) around(std::ldexp(Real{1}, power), 3);
  // Denormals and the largest values.
  around(std::numeric_limits<Real>::denorm_min(), 2);
  around(std::numeric_limits<Real>::min(), 2);
  around(std::numeric_limits<Real>::max(), 2);
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

template <typename Real>
void ExpectRoutesAgreeOnHardValues() {
  Tally tally;
  for (const Real value : HardValues<Real>()) {
    for (int decimals = 0; decimals <= FixedField::kMaxDecimals; ++decimals) {
      ExpectRoutesAgree(value, decimals % 2 == 0 ? 0 : 18, decimals, tally);
    }
  }
  EXPECT_EQ(tally.failures, 0);
  EXPECT_GT(tally.threeDecimals, 300);
  EXPECT_GT(tally.scaled, 10000);
}

TEST(FixedFieldRoutesTest, AgreeOnHardValuesDouble) { ExpectRoutesAgreeOnHardValues<double>(); }
TEST(FixedFieldRoutesTest, AgreeOnHardValuesExtended) { ExpectRoutesAgreeOnHardValues<long double>(); }

// A random value in or near the short route's range: either random
// significand bits between 2^-50 and 2^80, or a decimal text with `decimals`
// decimals followed by a tail that makes the rounding close (a tie, a 4 and
// 9s ending in an 8 or a 9, random digits), moved a few steps.
template <typename Real>
Real RandomValue(std::mt19937_64& rng, int decimals) {
  Real v;
  if ((rng() & 1) != 0) {
    const int exponent = static_cast<int>(rng() % 130) - 50;
    v = std::ldexp(static_cast<Real>(rng() | (uint64_t{1} << 63)), exponent - 63);
  } else {
    static const char* const kTails[] = {"5", "4", "49", "4999999999", "49999999999999998", "4999999999999999989",
                                         "49999999999999991", "499999999999999999989", "3999999999999999"};
    std::string text = std::to_string(rng() % 1000000000000000000u >> (rng() % 60));
    text += '.';
    for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + rng() % 10);
    if (rng() % 4 == 0) {
      for (int i = 0; i < 18; ++i) text += static_cast<char>('0' + rng() % 10);
    } else {
      text += kTails[rng() % std::size(kTails)];
    }
    v = Step(static_cast<Real>(std::strtold(text.c_str(), nullptr)), static_cast<int>(rng() % 9) - 4);
  }
  return (rng() & 1) != 0 ? -v : v;
}

template <typename Real>
void ExpectRoutesAgreeOnRandomValues(uint64_t seed) {
  std::mt19937_64 rng(seed);
  Tally tally;
  for (int i = 0; i < 60000; ++i) {
    const int decimals = (rng() & 1) != 0 ? 3 : static_cast<int>(rng() % (FixedField::kMaxDecimals + 1));
    ExpectRoutesAgree(RandomValue<Real>(rng, decimals), static_cast<int>(rng() % 20), decimals, tally);
  }
  EXPECT_EQ(tally.failures, 0);
  EXPECT_GT(tally.threeDecimals, 10000);
  EXPECT_GT(tally.scaled, 20000);
}

TEST(FixedFieldRoutesTest, AgreeOnRandomValuesDouble) { ExpectRoutesAgreeOnRandomValues<double>(20261212); }
TEST(FixedFieldRoutesTest, AgreeOnRandomValuesExtended) { ExpectRoutesAgreeOnRandomValues<long double>(20261213); }

}  // namespace
}  // namespace text
