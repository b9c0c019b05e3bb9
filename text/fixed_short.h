// The short route of a written real: the usual magnitudes and decimal
// counts, with no digit string. value * 10^k is taken as one 64x64-bit
// product and a shift, with k chosen so that its integer part has exactly
// P digits; both roundings (console/fixed_rounding.h) then work on that
// integer and the bits below its point, and the cut at the last decimal is
// a multiplication by a reciprocal: no division by a variable, no 128-bit
// division. It declines what the general route must write: huge and tiny
// values and decimals past the significant digits. Three decimals below
// 10^13 (double) or 10^15 (extended), the field the programs write most,
// have a shorter way that needs no rounding step unless the part after the
// third decimal lies between .4 and .5.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/binary_value.h"
#include "text/decimal_powers.h"
#include "text/digit_writer.h"
#include "text/field_limits.h"
#include "text/fixed_rounding.h"

namespace text {

// value * 10^scale = significand * 5^scale * 2^(exponent + scale) split at
// the point: the integer part, and the bits below the point left-aligned
// (the top one weighs one half).
template <typename Int>
struct ScaledValue {
  Int integer;
  Int fraction;
};

// For a double: the integer part below 2^64, fewer than 64 bits below the
// point.
[[gnu::always_inline]] inline ScaledValue<uint64_t> ScaleToWord(uint64_t significand, int exponent, int scale) {
  const Uint128 product = static_cast<Uint128>(significand) * kPow5[scale];
  const int shift = -(exponent + scale);
  const uint64_t low = static_cast<uint64_t>(product);
  if (shift <= 0) return {low << -shift, 0};
  const uint64_t high = static_cast<uint64_t>(product >> 64);
  return {(low >> shift) | (high << (64 - shift)), low << (64 - shift)};
}

// For an extended value: the integer part below 2^127, fewer than 128 bits
// below the point.
[[gnu::always_inline]] inline ScaledValue<Uint128> ScaleToWide(uint64_t significand, int exponent, int scale) {
  const Uint128 product = static_cast<Uint128>(significand) * kPow5[scale];
  const int shift = -(exponent + scale);
  if (shift <= 0) return {product << -shift, 0};
  return {product >> shift, product << (128 - shift)};
}

// The value rounded at both steps, times 10^decimals, for a finite nonzero
// value significand * 2^exponent. q = floor(value * 10^k) is taken with k
// chosen so that q has exactly P digits: the first rounding is then q, plus
// one when the bits below its point call for it, and the digits it keeps
// after the last decimal are q mod 10^cut, with cut = k - decimals. It
// applies when 5^k fits in a word (k <= 27: values from about 10^-11 for
// double and 10^-7 for extended up), when the last decimal falls among the
// P digits, and when at most 18 digits precede it. Outcome: true with
// `scaled` set, or false when the general route must write the field.
template <int kPrecision>
[[gnu::always_inline]] inline bool RoundScaled(uint64_t significand, int exponent, int decimals, uint64_t& scaled) {
  const int t = BitLength(significand) - 1 + exponent;  // 2^t <= value < 2^(t+1)
  const int e = FloorLog10Pow2(t);                       // 10^e <= value < 2 * 10^(e+1)
  // Below 10^-(decimals+1) the value stays below the first kept place even
  // after the first rounding: zero.
  if (e <= -decimals - 3) {
    scaled = 0;
    return true;
  }
  // value * 10^k has kPrecision or kPrecision + 1 integer digits; in the
  // second case one power of ten less gives exactly kPrecision.
  int k = kPrecision - 1 - e;
  if (k < 1 || k > kMaxWordPow5) return false;
  if constexpr (kPrecision == kDoubleDigits) {
    // A normal double in this range has 53 significant bits, so at most 62
    // bits below the point even after the step back; the test only guards.
    if (-(exponent + k) > 62) return false;
    ScaledValue<uint64_t> q = ScaleToWord(significand, exponent, k);
    if (q.integer >= kPow10[kPrecision]) q = ScaleToWord(significand, exponent, --k);
    const int cut = k - decimals;
    if (cut > kPrecision) {  // nothing kept, nothing rounds up
      scaled = 0;
      return true;
    }
    if (cut < 1) return false;
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    const bool firstUp = SignificantRoundsUp(q.fraction, kHalf, (q.integer & 1) != 0);
    const uint64_t whole = DivideByPow10(q.integer, cut);
    scaled = RoundAtLastDecimal(whole, q.integer - whole * kPow10[cut], cut, q.fraction == 0, firstUp);
    return true;
  } else {
    ScaledValue<Uint128> q = ScaleToWide(significand, exponent, k);
    if (q.integer >= WidePow10(kPrecision)) q = ScaleToWide(significand, exponent, --k);
    const int cut = k - decimals;
    if (cut > kPrecision) {
      scaled = 0;
      return true;
    }
    if (cut < 1 || kPrecision - cut > 18) return false;
    constexpr Uint128 kHalf = Uint128{1} << 127;
    const bool firstUp = SignificantRoundsUp(q.fraction, kHalf, (q.integer & 1) != 0);
    const bool exact = q.fraction == 0;
    // q < 10^21 < 2^70: past a cut of 7 or more, q / 2^cut is below 2^63.
    const uint64_t whole = cut >= 7 ? DivideByPow5(static_cast<uint64_t>(q.integer >> cut), cut)
                                    : static_cast<uint64_t>(ScaleToWide(significand, exponent, decimals).integer);
    if (cut < 20) {  // the dropped digits fit in a word
      scaled = RoundAtLastDecimal(whole, static_cast<uint64_t>(q.integer) - whole * kPow10[cut], cut, exact,
                                  firstUp);
    } else {
      scaled = RoundAtLastDecimal(whole, q.integer - whole * BoundsOf<Uint128>(cut).unit, cut, exact, firstUp);
    }
    return true;
  }
}

// Three decimals, a magnitude below 10^13 (double) or 10^15 (extended). The
// first rounding then falls on a place past the third decimal (10^-(j) of
// the value times 1000, with j >= 1), so 0.4 and 0.5 are places of it.
// value * 1000 = whole + f, taken exactly from significand * 1000 and the
// exponent: for f >= 0.5 the first rounding keeps at least .5 (or carries)
// and the second goes up; for f <= 0.4 it keeps at most .4 followed by
// zeros, which is neither 5..9 nor a 4 followed by 9s, and the second goes
// down. Only f between the two needs the roundings themselves. Outcome:
// true with `scaled` set (the rounded value times 1000), or false when
// RoundScaled or the general route must decide.
template <int kPrecision>
[[gnu::always_inline]] inline bool RoundThreeDecimals(uint64_t significand, int exponent, uint64_t& scaled) {
  constexpr uint64_t kWholeLimit = kPrecision == kDoubleDigits ? kTenPow16 : kTenPow16 * 100;
  constexpr uint64_t kFourTenths = 0x6666666666666666;  // 0.4 * 2^64, rounded down
  const int shift = -exponent;
  if (shift <= 0) return false;  // an integer of 2^52 (double) or 2^63 or more
  if (shift >= 128) {  // value * 1000 < 2^74 / 2^128
    scaled = 0;
    return true;
  }
  const Uint128 product = static_cast<Uint128>(significand) * 1000;  // below 2^74
  const Uint128 whole = product >> shift;
  if (whole >= kWholeLimit) return false;
  const uint64_t fraction = static_cast<uint64_t>((product << (128 - shift)) >> 64);  // its top 64 bits
  if (fraction >= uint64_t{1} << 63) {
    scaled = static_cast<uint64_t>(whole) + 1;
    return true;
  }
  if (fraction < kFourTenths) {
    scaled = static_cast<uint64_t>(whole);
    return true;
  }
  return false;
}

// The short route as a whole: true with the value rounded at both steps,
// times 10^decimals, in `scaled` (zero included); false for a value that
// the general route must write (an infinity and not-a-number included).
template <int kPrecision>
[[gnu::always_inline]] inline bool RoundShort(const BinaryValue& b, int decimals, uint64_t& scaled) {
  if (b.kind == Kind::kZero) {
    scaled = 0;
    return true;
  }
  return b.kind == Kind::kFinite &&
         ((decimals == 3 && RoundThreeDecimals<kPrecision>(b.significand, b.exponent, scaled)) ||
          RoundScaled<kPrecision>(b.significand, b.exponent, decimals, scaled));
}

// Writes the field of a value whose rounded digits are `scaled`, the value
// times 10^decimals (below 10^18 + 2): the sign, the integer part (at least
// "0"), the point and exactly `decimals` digits, into out (kCapacity
// characters). Returns its length.
[[gnu::always_inline]] inline std::size_t WriteScaled(bool negative, uint64_t scaled, int width, int decimals,
                                                      char* out) {
  constexpr uint64_t kThreeDecimalsLimit = kTenPow8 * 1000;
  if (decimals == 3 && scaled < kThreeDecimalsLimit) {  // the usual field: fixed shapes
    const uint32_t integer = static_cast<uint32_t>(DivideByPow10(scaled, 3));
    const uint32_t fraction = static_cast<uint32_t>(scaled - uint64_t{integer} * 1000);
    const int sign = negative ? 1 : 0;
    const int room = std::min(width, kMaxFieldWidth) - sign - 4;  // for the integer digits
    return WithDigitCount(integer, [&](auto integerDigits) {
      char* p = AlignRight(out, integerDigits, room);
      *p = '-';
      p = WriteDigitsOf<integerDigits>(integer, p + sign);
      std::memcpy(p, &kPointAndThreeDigits[fraction], 4);
      return static_cast<std::size_t>(p + 4 - out);
    });
  }
  uint64_t integer = 0;
  uint64_t fraction = scaled;  // from 19 decimals on, scaled is all fraction
  if (decimals == 0) {
    integer = scaled;
    fraction = 0;
  } else if (decimals < 19) {
    integer = DivideByPow10(scaled, decimals);
    fraction = scaled - integer * kPow10[decimals];
  }
  const int integerDigits = DigitCount(integer);
  char* p = StartField(out, static_cast<std::size_t>((negative ? 1 : 0) + integerDigits + 1 + decimals), width);
  *p = '-';
  p += negative ? 1 : 0;
  p = WriteWideDigits(integer, integerDigits, p);
  *p++ = '.';
  if (decimals == 0) return static_cast<std::size_t>(p - out);
  if (decimals > 20) {  // fraction < 10^20: zeros first
    std::memset(p, '0', 16);
    p += decimals - 20;
  }
  p = WriteWideDigits(fraction, std::min(decimals, 20), p);
  return static_cast<std::size_t>(p - out);
}

}  // namespace text
