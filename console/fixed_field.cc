// FixedField and IntegerField: the text of a written number, built inside
// the object. A real is taken apart into significand x 2^exponent and both
// roundings (to the type's significant digits, ties to even; at the last
// decimal, half away from zero) are done on exact integers. The usual
// magnitudes take a short route: value x 10^k as one 64x64-bit product and
// a shift, the cut at the last decimal by multiplying with a reciprocal;
// no division by a variable, no 128-bit division. The rest (huge or tiny
// values, decimals past the significant digits, and a narrow band where the
// length of the digit string decides the second rounding) takes the general
// route, which writes out the leading decimal digits of the exact value as
// characters first.
#include "console/fixed_field.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kDoubleDigits = 17;
constexpr int kExtendedDigits = 21;

// ---------------------------------------------------------------------------
// A real taken apart: |value| = significand * 2^exponent.

enum class Kind { kFinite, kZero, kInfinity, kNan };

struct BinaryValue {
  Kind kind = Kind::kFinite;
  bool negative = false;
  uint64_t significand = 0;
  int exponent = 0;
};

BinaryValue Decompose(double value) {
  static_assert(std::numeric_limits<double>::is_iec559);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  BinaryValue b;
  b.negative = (bits >> 63) != 0;
  b.significand = bits & ((uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0x7ff) {
    b.kind = b.significand == 0 ? Kind::kInfinity : Kind::kNan;
  } else if (biased == 0) {
    b.exponent = -1074;
  } else {
    b.significand |= uint64_t{1} << 52;
    b.exponent = biased - 1075;
  }
  if (b.kind == Kind::kFinite && b.significand == 0) b.kind = Kind::kZero;
  return b;
}

// The x87 extended format keeps its integer bit explicitly. Encodings the
// processor rejects as operands (an integer bit that disagrees with a
// nonzero exponent) are taken as not-a-number; a denormal whose integer bit
// is set has the same scale as the other denormals.
BinaryValue Decompose(long double value) {
  static_assert(std::numeric_limits<long double>::digits == 64 &&
                    std::numeric_limits<long double>::max_exponent == 16384,
                "long double must be the 80-bit extended format");
  static_assert(std::endian::native == std::endian::little);
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  uint64_t mantissa;
  uint16_t signAndExponent;
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
  BinaryValue b;
  b.negative = (signAndExponent >> 15) != 0;
  b.significand = mantissa;
  const int biased = signAndExponent & 0x7fff;
  const bool integerBit = (mantissa >> 63) != 0;
  if (biased == 0x7fff) {
    b.kind = integerBit && (mantissa << 1) == 0 ? Kind::kInfinity : Kind::kNan;
  } else if (biased == 0) {
    b.exponent = -16445;
  } else if (!integerBit) {
    b.kind = Kind::kNan;
  } else {
    b.exponent = biased - 16383 - 63;
  }
  if (b.kind == Kind::kFinite && b.significand == 0) b.kind = Kind::kZero;
  return b;
}

// ---------------------------------------------------------------------------
// Arithmetic shared by both routes.

int BitLength(uint64_t v) { return 64 - std::countl_zero(v); }

// floor(t * log10(2)), exact for |t| <= 17000.
int FloorLog10Pow2(int t) {
  return static_cast<int>((static_cast<int64_t>(t) * 661971961083) >> 41);
}

constexpr int kMaxWordPow5 = 27;  // 5^27 is the largest power of five below 2^64
constexpr uint64_t kPow5[kMaxWordPow5 + 1] = {
    1u, 5u, 25u, 125u, 625u, 3125u, 15625u, 78125u, 390625u, 1953125u,
    9765625u, 48828125u, 244140625u, 1220703125u, 6103515625u, 30517578125u,
    152587890625u, 762939453125u, 3814697265625u, 19073486328125u,
    95367431640625u, 476837158203125u, 2384185791015625u, 11920928955078125u,
    59604644775390625u, 298023223876953125u, 1490116119384765625u,
    7450580596923828125u};

constexpr uint64_t kPow10[20] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
    1000000000u, 10000000000u, 100000000000u, 1000000000000u, 10000000000000u,
    100000000000000u, 1000000000000000u, 10000000000000000u, 100000000000000000u,
    1000000000000000000u, 10000000000000000000u};

constexpr uint64_t kTenPow8 = 100000000;
constexpr uint64_t kTenPow16 = kTenPow8 * kTenPow8;

constexpr Uint128 WidePow10(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The number of decimal digits of v, 1 for 0 (v | 1 has as many as v).
int DigitCount(uint64_t v) {
  v |= 1;
  const int guess = (BitLength(v) * 1233) >> 12;  // floor(bits * log10(2))
  return guess + (v >= kPow10[guess] ? 1 : 0);
}

// Division by 5^j (j = 1..27) for x < 2^63 as a multiplication:
// floor(x / 5^j) = floor(x * m / 2^(64+s)) with 2^s <= 5^j < 2^(s+1) and
// m = floor(2^(64+s) / 5^j) + 1. The excess of m * 5^j over 2^(64+s) is at
// most 5^j, so x times it stays below 2^(64+s), short of moving the
// quotient to the next integer.
struct Reciprocal {
  uint64_t multiplier;
  int shift;
};

constexpr auto kPow5Reciprocals = [] {
  std::array<Reciprocal, kMaxWordPow5 + 1> rows{};
  for (int j = 1; j <= kMaxWordPow5; ++j) {
    const int s = std::bit_width(kPow5[j]) - 1;
    rows[j] = {static_cast<uint64_t>((Uint128{1} << (64 + s)) / kPow5[j] + 1), s};
  }
  return rows;
}();

constexpr bool ReciprocalsMeetTheirBound() {
  for (int j = 1; j <= kMaxWordPow5; ++j) {
    const Reciprocal r = kPow5Reciprocals[static_cast<size_t>(j)];
    const Uint128 power = Uint128{1} << (64 + r.shift);
    const Uint128 product = static_cast<Uint128>(r.multiplier) * kPow5[j];
    if ((uint64_t{1} << r.shift) > kPow5[j] || product <= power || product - power > kPow5[j]) return false;
  }
  return true;
}
static_assert(ReciprocalsMeetTheirBound());

uint64_t DivideByPow5(uint64_t x, int j) {
  const Reciprocal& r = kPow5Reciprocals[static_cast<size_t>(j)];
  return static_cast<uint64_t>((static_cast<Uint128>(x) * r.multiplier) >> 64) >> r.shift;
}

// floor(x / 10^j) = floor(floor(x / 2^j) / 5^j), for x / 2^j < 2^63.
uint64_t DivideByPow10(uint64_t x, int j) { return DivideByPow5(x >> j, j); }

// ---------------------------------------------------------------------------
// Writing digits.

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes exactly kCount digits (1..8) of v < 10^kCount, leading zeros
// included, and returns their end. v is read as a 32.32 fixed-point
// fraction of the power of 100 just below 10^kCount: its integer part is
// the first one or two digits, and each multiplication of the fractional
// part by 100 brings the next two into the integer part. The multipliers
// are rounded up by enough to stay exact for every v < 10^kCount (checked
// for all of them when they were chosen; the tests go through many).
template <int kCount>
char* WriteDigitsOf(uint32_t v, char* p) {
  if constexpr (kCount <= 2) {
    if constexpr (kCount == 1) {
      *p = static_cast<char>('0' + v);
    } else {
      std::memcpy(p, kTwoDigits + 2 * v, 2);
    }
    return p + kCount;
  } else {
    uint64_t y;
    if constexpr (kCount <= 4) {
      y = v * uint64_t{42949673};  // 2^32 / 10^2, rounded up
    } else if constexpr (kCount <= 6) {
      y = v * uint64_t{429497};  // 2^32 / 10^4, rounded up
    } else {
      y = ((v * uint64_t{2251799815}) >> 19) + 4;  // 2^51 / 10^6 rounded up, and 4 more
    }
    if constexpr (kCount % 2 == 1) {
      *p++ = static_cast<char>('0' + (y >> 32));
    } else {
      std::memcpy(p, kTwoDigits + 2 * (y >> 32), 2);
      p += 2;
    }
    for (int pair = 0; pair < (kCount - 1) / 2; ++pair) {
      y = static_cast<uint32_t>(y) * uint64_t{100};
      std::memcpy(p, kTwoDigits + 2 * (y >> 32), 2);
      p += 2;
    }
    return p;
  }
}

// Writes exactly n digits (1..8) of v < 10^n, leading zeros included.
inline char* WriteDigits(uint32_t v, int n, char* p) {
  switch (n) {
    case 1: return WriteDigitsOf<1>(v, p);
    case 2: return WriteDigitsOf<2>(v, p);
    case 3: return WriteDigitsOf<3>(v, p);
    case 4: return WriteDigitsOf<4>(v, p);
    case 5: return WriteDigitsOf<5>(v, p);
    case 6: return WriteDigitsOf<6>(v, p);
    case 7: return WriteDigitsOf<7>(v, p);
    default: return WriteDigitsOf<8>(v, p);
  }
}

// ".000" to ".999", the end of the usual field, as four characters each.
constexpr auto kPointAndThreeDigits = [] {
  std::array<std::array<char, 4>, 1000> texts{};
  for (int i = 0; i < 1000; ++i) {
    texts[i] = {'.', static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                static_cast<char>('0' + i % 10)};
  }
  return texts;
}();

// Writes exactly n digits (9..20) of v < 10^n, in groups of at most 8.
char* WriteLongDigits(uint64_t v, int n, char* p) {
  if (n > 16) {
    const uint64_t top = v / kTenPow16;
    p = WriteDigits(static_cast<uint32_t>(top), n - 16, p);
    v -= top * kTenPow16;
    n = 16;
  }
  const uint64_t high = v / kTenPow8;
  p = WriteDigits(static_cast<uint32_t>(high), n - 8, p);
  return WriteDigitsOf<8>(static_cast<uint32_t>(v - high * kTenPow8), p);
}

// Writes exactly n digits (1..20) of v < 10^n.
inline char* WriteWideDigits(uint64_t v, int n, char* p) {
  if (n <= 8) return WriteDigits(static_cast<uint32_t>(v), n, p);
  return WriteLongDigits(v, n, p);
}

// Calls action(std::integral_constant<int, n>) with n the digit count of
// v < 10^8 (1 for 0), found by comparisons, so that the digits can be
// written by code made for that count.
template <typename Action>
[[gnu::always_inline]] inline auto WithDigitCount(uint32_t v, Action action) {
  using std::integral_constant;
  if (v < 10000) {
    if (v < 100) return v < 10 ? action(integral_constant<int, 1>{}) : action(integral_constant<int, 2>{});
    return v < 1000 ? action(integral_constant<int, 3>{}) : action(integral_constant<int, 4>{});
  }
  if (v < 1000000) return v < 100000 ? action(integral_constant<int, 5>{}) : action(integral_constant<int, 6>{});
  return v < 10000000 ? action(integral_constant<int, 7>{}) : action(integral_constant<int, 8>{});
}

// The start of a text of `length` characters right-aligned in `room`
// characters (at most kMaxWidth): fills what precedes it with blanks.
char* AlignRight(char* out, int length, int room) {
  if (room <= length) return out;
  std::memset(out, ' ', FixedField::kMaxWidth);  // fixed size: a few stores
  return out + (room - length);
}

// The same in a field `width` wide: above kMaxWidth it counts as
// kMaxWidth, below 0 as 0.
char* StartField(char* out, size_t textLength, int width) {
  return AlignRight(out, static_cast<int>(textLength), std::min(width, FixedField::kMaxWidth));
}

// ---------------------------------------------------------------------------
// The short route. q = floor(value * 10^k) is taken with k chosen so that
// q has exactly P digits (P = 17 for double, 21 for extended): the first
// rounding is then q, plus one when the bits below its point call for it,
// and the digits it keeps after the last decimal are q mod 10^cut, with
// cut = k - decimals. It applies when 5^k fits in a word (k <= 27: values
// from about 10^-11 for double and 10^-7 for extended up), when the last
// decimal falls among the P digits, and when at most 18 digits precede it.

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
ScaledValue<uint64_t> ScaleToWord(uint64_t significand, int exponent, int scale) {
  const Uint128 product = static_cast<Uint128>(significand) * kPow5[scale];
  const int shift = -(exponent + scale);
  const uint64_t low = static_cast<uint64_t>(product);
  if (shift <= 0) return {low << -shift, 0};
  const uint64_t high = static_cast<uint64_t>(product >> 64);
  return {(low >> shift) | (high << (64 - shift)), low << (64 - shift)};
}

// For an extended value: the integer part below 2^127, fewer than 128 bits
// below the point.
ScaledValue<Uint128> ScaleToWide(uint64_t significand, int exponent, int scale) {
  const Uint128 product = static_cast<Uint128>(significand) * kPow5[scale];
  const int shift = -(exponent + scale);
  if (shift <= 0) return {product << -shift, 0};
  return {product >> shift, product << (128 - shift)};
}

// The j digits (j >= 1) that the second rounding drops, read as one integer
// in the frame of the P digits: 10^j; the least that begins with a 5; and
// the least that can still be a 4, one or more 9s, an 8 or a 9 and one last
// digit: 5 * 10^(j-1) - 20 when the string runs to the P-th digit, lower by
// up to 2 * 10^(j-3) when it ends earlier, after trailing zeros.
template <typename Int>
struct DroppedBounds {
  Int unit;
  Int half;
  Int lowestFourNines;
};

template <typename Int, int kRows>
constexpr std::array<DroppedBounds<Int>, kRows> MakeDroppedBounds() {
  std::array<DroppedBounds<Int>, kRows> rows{};
  for (int j = 1; j < kRows; ++j) {
    const Int half = static_cast<Int>(5 * WidePow10(j - 1));
    rows[j] = {static_cast<Int>(WidePow10(j)), half,
               j >= 4 ? static_cast<Int>(half - 2 * WidePow10(j - 3)) : half};
  }
  return rows;
}

constexpr auto kWordBounds = MakeDroppedBounds<uint64_t, 20>();  // 10^19 < 2^64
constexpr auto kWideBounds = MakeDroppedBounds<Uint128, kMaxWordPow5 + 1>();

// The second rounding, half away from zero, of the P-digit value cut after
// the last decimal into whole and dropped (< 10^cut); the first rounding
// was exact, or went up, or neither. Outcome: true with `scaled` set, or
// false when the general route must decide: after an exact value or a carry
// the dropped string ends at its last nonzero digit, and in the 4-9s band
// its length matters.
template <typename Int>
bool RoundAtLastDecimal(uint64_t whole, Int dropped, bool exact, bool firstUp,
                        const DroppedBounds<Int>& bounds, uint64_t& scaled) {
  if (firstUp && ++dropped == bounds.unit) {  // the carry reaches the last decimal
    ++whole;
    dropped = 0;
  }
  bool up = dropped >= bounds.half;
  if (!up && dropped >= bounds.lowestFourNines) {
    if (exact || firstUp) return false;
    up = dropped >= bounds.half - 20;
  }
  scaled = whole + (up ? 1 : 0);
  return true;
}

// The value rounded at both steps, times 10^decimals. Outcome: true with
// `scaled` set, or false when the general route must write the field.
template <int kPrecision>
bool RoundScaled(uint64_t significand, int exponent, int decimals, uint64_t& scaled) {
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
    const bool firstUp = q.fraction > kHalf || (q.fraction == kHalf && (q.integer & 1) != 0);
    const uint64_t whole = DivideByPow10(q.integer, cut);
    return RoundAtLastDecimal(whole, q.integer - whole * kPow10[cut], q.fraction == 0, firstUp,
                              kWordBounds[static_cast<size_t>(cut)], scaled);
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
    const bool firstUp = q.fraction > kHalf || (q.fraction == kHalf && (q.integer & 1) != 0);
    const bool exact = q.fraction == 0;
    // q < 10^21 < 2^70: past a cut of 7 or more, q / 2^cut is below 2^63.
    const uint64_t whole = cut >= 7 ? DivideByPow5(static_cast<uint64_t>(q.integer >> cut), cut)
                                    : static_cast<uint64_t>(ScaleToWide(significand, exponent, decimals).integer);
    if (cut < 20) {  // the dropped digits fit in a word
      return RoundAtLastDecimal(whole, static_cast<uint64_t>(q.integer) - whole * kPow10[cut], exact,
                                firstUp, kWordBounds[static_cast<size_t>(cut)], scaled);
    }
    const DroppedBounds<Uint128>& bounds = kWideBounds[static_cast<size_t>(cut)];
    return RoundAtLastDecimal(whole, q.integer - whole * bounds.unit, exact, firstUp, bounds, scaled);
  }
}

// The field that the programs write most: three decimals, a magnitude
// below 10^13 (double) or 10^15 (extended). The first rounding then falls
// on a place past the third decimal (10^-(j) of the value times 1000, with
// j >= 1), so 0.4 and 0.5 are places of it. value * 1000 = whole + f, taken
// exactly from significand * 1000 and the exponent: for f >= 0.5 the first
// rounding keeps at least .5 (or carries) and the second goes up; for
// f <= 0.4 it keeps at most .4 followed by zeros, which is neither 5..9
// nor a 4 followed by 9s, and the second goes down. Only f between the two
// needs the exact digits. Outcome: true with `scaled` set (the rounded
// value times 1000), or false when the other routes must decide.
template <int kPrecision>
bool RoundThreeDecimals(uint64_t significand, int exponent, uint64_t& scaled) {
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

// Writes the field of a value whose rounded digits are `scaled`, the value
// times 10^decimals (below 10^18 + 2): the sign, the integer part (at least
// "0"), the point and exactly `decimals` digits. Returns its length.
[[gnu::always_inline]] inline size_t WriteScaled(bool negative, uint64_t scaled, int width, int decimals, char* out) {
  constexpr uint64_t kThreeDecimalsLimit = kTenPow8 * 1000;
  if (decimals == 3 && scaled < kThreeDecimalsLimit) {  // the usual field: fixed shapes
    const uint32_t integer = static_cast<uint32_t>(DivideByPow10(scaled, 3));
    const uint32_t fraction = static_cast<uint32_t>(scaled - uint64_t{integer} * 1000);
    const int sign = negative ? 1 : 0;
    const int room = std::min(width, FixedField::kMaxWidth) - sign - 4;  // for the integer digits
    return WithDigitCount(integer, [&](auto integerDigits) {
      char* p = AlignRight(out, integerDigits, room);
      *p = '-';
      p = WriteDigitsOf<integerDigits>(integer, p + sign);
      std::memcpy(p, &kPointAndThreeDigits[fraction], 4);
      return static_cast<size_t>(p + 4 - out);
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
  char* p = StartField(out, static_cast<size_t>((negative ? 1 : 0) + integerDigits + 1 + decimals), width);
  *p = '-';
  p += negative ? 1 : 0;
  p = WriteWideDigits(integer, integerDigits, p);
  *p++ = '.';
  if (decimals == 0) return static_cast<size_t>(p - out);
  if (decimals > 20) {  // fraction < 10^20: zeros first
    std::memset(p, '0', 16);
    p += decimals - 20;
  }
  p = WriteWideDigits(fraction, std::min(decimals, 20), p);
  return static_cast<size_t>(p - out);
}

// ---------------------------------------------------------------------------
// The general route: the leading decimal digits of the exact value as
// characters, any magnitude.

// The leading decimal digits of a positive value, exact: the value is
// 0.d1 d2 d3 ... x 10^pointPosition, digits holds d1.. (d1 != '0') as
// characters, and restNonzero tells whether any digit after them is nonzero.

struct DecimalDigits {
  static constexpr int kSize = 64;
  char digits[kSize];
  int count = 0;
  bool restNonzero = false;
  int pointPosition = 0;
};

constexpr uint64_t kTenPow19 = 10000000000000000000u;

// floor(v / 10^19). Below 2^82, v / 2^19 is below 2^63 and the division by
// 5^19 is one by a reciprocal.
Uint128 DivideByTenPow19(Uint128 v) {
  if ((v >> 82) == 0) return DivideByPow5(static_cast<uint64_t>(v >> 19), 19);
  return v / kTenPow19;
}

// Writes the digits of v > 0 (no leading zeros) at out, which must have
// room for 39 characters; returns their number.
int WriteDecimal(Uint128 v, char* out) {
  uint64_t parts[2];
  int partCount = 0;
  while (v >= kTenPow19) {
    const Uint128 high = DivideByTenPow19(v);
    parts[partCount++] = static_cast<uint64_t>(v - high * kTenPow19);
    v = high;
  }
  const uint64_t top = static_cast<uint64_t>(v);
  char* p = WriteWideDigits(top, DigitCount(top), out);
  while (partCount > 0) p = WriteWideDigits(parts[--partCount], 19, p);
  return static_cast<int>(p - out);
}

// An integer below 2^128: all its digits.
DecimalDigits IntegerDigits(Uint128 v) {
  DecimalDigits d;
  d.count = WriteDecimal(v, d.digits);
  d.pointPosition = d.count;
  return d;
}

// A big unsigned integer in binary, 64-bit limbs, least significant first;
// large enough for significand * 5^k with k up to kMaxPow5.
class BinaryBig {
 public:
  static constexpr int kMaxPow5 = 5000;
  static constexpr int kLimbs = (kMaxPow5 * 2322 / 1000 + 64) / 64 + 2;

  explicit BinaryBig(uint64_t v) { limbs_[0] = v; }

  void Multiply(uint64_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const Uint128 p = static_cast<Uint128>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<uint64_t>(p);
      carry = static_cast<uint64_t>(p >> 64);
    }
    if (carry != 0 && size_ < kLimbs) limbs_[size_++] = carry;
  }

  void MultiplyByPow5(int k) {
    for (; k >= kMaxWordPow5; k -= kMaxWordPow5) Multiply(kPow5[kMaxWordPow5]);
    if (k > 0) Multiply(kPow5[k]);
  }

  // The 128 bits starting at bit `shift` (the caller knows the number is
  // below 2^(shift+128)); belowNonzero tells whether any lower bit is set.
  Uint128 BitsFrom(int shift, bool& belowNonzero) const {
    const int limb = shift / 64;
    const int bit = shift % 64;
    belowNonzero = false;
    for (int i = 0; i < limb && i < size_; ++i) belowNonzero |= limbs_[i] != 0;
    if (bit != 0 && limb < size_) belowNonzero |= (limbs_[limb] << (64 - bit)) != 0;
    const uint64_t l0 = LimbAt(limb), l1 = LimbAt(limb + 1), l2 = LimbAt(limb + 2);
    if (bit == 0) return (static_cast<Uint128>(l1) << 64) | l0;
    const uint64_t low = (l0 >> bit) | (l1 << (64 - bit));
    const uint64_t high = (l1 >> bit) | (l2 << (64 - bit));
    return (static_cast<Uint128>(high) << 64) | low;
  }

  Uint128 Low128() const { return (static_cast<Uint128>(LimbAt(1)) << 64) | LimbAt(0); }

  int size() const { return size_; }
  uint64_t limb(int i) const { return limbs_[i]; }

 private:
  uint64_t LimbAt(int i) const { return i < size_ ? limbs_[i] : 0; }

  uint64_t limbs_[kLimbs];
  int size_ = 1;
};

// A value with a fraction, significand / 2^shift (significand odd, shift >= 1).
// q = floor(value * 10^k) is taken with k chosen so that q has P+1 or P+2
// digits: value * 10^k = significand * 5^k / 2^(shift-k).
DecimalDigits FractionDigits(uint64_t significand, int shift, int precision) {
  const int t = BitLength(significand) - 1 - shift;  // 2^t <= value < 2^(t+1)
  const int k = precision - FloorLog10Pow2(t);
  const int drop = shift - k;  // bits of significand * 5^k below the point
  Uint128 q;
  bool belowNonzero = false;
  if (k <= kMaxWordPow5) {
    const Uint128 product = static_cast<Uint128>(significand) * kPow5[k];
    if (drop <= 0) {
      q = product << -drop;
    } else {
      q = product >> drop;
      belowNonzero = (product & ((Uint128{1} << drop) - 1)) != 0;
    }
  } else {
    BinaryBig big(significand);
    big.MultiplyByPow5(std::min(k, BinaryBig::kMaxPow5));
    q = drop <= 0 ? big.Low128() << -drop : big.BitsFrom(drop, belowNonzero);
  }
  DecimalDigits d = IntegerDigits(q);
  d.restNonzero = belowNonzero;
  d.pointPosition = d.count - k;
  return d;
}

// floor(significand * 2^shift / divisor) for a quotient below 2^128, by
// long division in 64-bit limbs (Knuth's algorithm D: each quotient limb
// estimated from the top limbs, at most two too large, then corrected).
// The numerator's limbs below its top two are zeros, and the quotient has
// at most two limbs, so the work is a few passes over the divisor.
Uint128 ShiftedQuotient(uint64_t significand, int shift, const BinaryBig& divisor) {
  __extension__ typedef __int128 Int128;
  constexpr int kMaxLimbs = 16384 / 64 + 3;  // the numerator is below 2^(64 + 16384)
  const int n = divisor.size();
  // The numerator, and the divisor shifted left until its top bit is set.
  const int norm = std::countl_zero(divisor.limb(n - 1));
  const int bits = shift + norm;
  const int low = bits / 64;
  uint64_t u[kMaxLimbs + 1] = {};
  int m = low + 1;
  u[low] = significand << (bits % 64);
  if (bits % 64 != 0) u[m++] = significand >> (64 - bits % 64);
  uint64_t v[BinaryBig::kLimbs];
  for (int i = n - 1; i > 0; --i) {
    v[i] = norm == 0 ? divisor.limb(i) : (divisor.limb(i) << norm) | (divisor.limb(i - 1) >> (64 - norm));
  }
  v[0] = divisor.limb(0) << norm;
  u[m] = 0;  // room for the top limb that algorithm D works with
  uint64_t q[3] = {};
  if (n == 1) {
    Uint128 rest = 0;
    for (int j = m - 1; j >= 0; --j) {
      const Uint128 current = (rest << 64) | u[j];
      if (j < 3) q[j] = static_cast<uint64_t>(current / v[0]);
      rest = current % v[0];
    }
    return (static_cast<Uint128>(q[1]) << 64) | q[0];
  }
  for (int j = m - n; j >= 0; --j) {
    const Uint128 top = (static_cast<Uint128>(u[j + n]) << 64) | u[j + n - 1];
    Uint128 estimate = top / v[n - 1];
    Uint128 rest = top - estimate * v[n - 1];
    while ((estimate >> 64) != 0 || estimate * v[n - 2] > ((rest << 64) | u[j + n - 2])) {
      --estimate;
      rest += v[n - 1];
      if ((rest >> 64) != 0) break;
    }
    // u[j..j+n] -= estimate * v, the borrow carried in a signed word.
    Int128 borrow = 0;
    for (int i = 0; i < n; ++i) {
      const Uint128 product = estimate * v[i];
      const Int128 t = static_cast<Int128>(u[i + j]) - borrow - static_cast<Int128>(static_cast<uint64_t>(product));
      u[i + j] = static_cast<uint64_t>(t);
      borrow = static_cast<Int128>(product >> 64) - (t >> 64);
    }
    const Int128 t = static_cast<Int128>(u[j + n]) - borrow;
    u[j + n] = static_cast<uint64_t>(t);
    if (t < 0) {  // one too large: add the divisor back
      --estimate;
      Uint128 carry = 0;
      for (int i = 0; i < n; ++i) {
        const Uint128 sum = static_cast<Uint128>(u[i + j]) + v[i] + carry;
        u[i + j] = static_cast<uint64_t>(sum);
        carry = sum >> 64;
      }
      u[j + n] += static_cast<uint64_t>(carry);
    }
    if (j < 3) q[j] = static_cast<uint64_t>(estimate);
  }
  return (static_cast<Uint128>(q[1]) << 64) | q[0];
}

// An integer of 2^128 or more, significand * 2^exponent (significand odd):
// its leading digits are q = floor(value / 10^j), with j chosen so that q
// has precision + 2 or precision + 3 digits, and q = floor(significand *
// 2^(exponent-j) / 5^j). The digits after them are all zeros only when 5^j
// divides the significand, which needs j <= 27. The cost grows with the
// length of 5^j, not with the square of the digit count.
DecimalDigits LargeIntegerDigits(uint64_t significand, int exponent, int precision) {
  const int t = BitLength(significand) - 1 + exponent;  // 2^t <= value < 2^(t+1)
  const int j = FloorLog10Pow2(t) - precision - 1;      // the value has e+1 or e+2 digits
  BinaryBig power(1);
  power.MultiplyByPow5(j);
  DecimalDigits d = IntegerDigits(ShiftedQuotient(significand, exponent - j, power));
  d.restNonzero = j > kMaxWordPow5 || significand % kPow5[j] != 0;
  d.pointPosition = d.count + j;
  return d;
}

DecimalDigits LeadingDigits(uint64_t significand, int exponent, int precision) {
  const int trailingZeros = std::countr_zero(significand);
  significand >>= trailingZeros;
  exponent += trailingZeros;
  if (exponent < 0) return FractionDigits(significand, -exponent, precision);
  if (BitLength(significand) + exponent <= 128) {
    return IntegerDigits(static_cast<Uint128>(significand) << exponent);
  }
  return LargeIntegerDigits(significand, exponent, precision);
}

// ---------------------------------------------------------------------------
// The two roundings on the digit string.

// First step: to `precision` significant digits, ties to even. Without a
// carry all those digits stay, trailing zeros included; a carry ends the
// string at the digit that received it; a value with no more digits than
// that keeps exactly its own digits.
void RoundToSignificant(DecimalDigits& d, int precision) {
  while (d.count <= precision) d.digits[d.count++] = '0';  // missing digits are zeros
  const char next = d.digits[precision];
  bool restNonzero = d.restNonzero;
  for (int i = precision + 1; i < d.count; ++i) restNonzero |= d.digits[i] != '0';
  d.count = precision;
  if (next == '0' && !restNonzero) {
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    return;
  }
  const bool lastOdd = ((d.digits[precision - 1] - '0') & 1) != 0;
  const bool up = next > '5' || (next == '5' && (restNonzero || lastOdd));
  if (!up) return;
  int i = precision - 1;
  while (i >= 0 && d.digits[i] == '9') --i;
  if (i < 0) {
    d.digits[0] = '1';
    d.count = 1;
    ++d.pointPosition;
  } else {
    ++d.digits[i];
    d.count = i + 1;
  }
}

// Second step: the dropped part (from the first dropped decimal to the end
// of the digit string) rounds away from zero when it begins with 5..9, or
// when it is a 4, one or more 9s, an 8 or a 9, and one last digit.
bool DroppedPartRoundsUp(const char* dropped, int length) {
  if (dropped[0] >= '5') return true;
  if (dropped[0] != '4' || length < 4) return false;
  if (dropped[length - 2] != '8' && dropped[length - 2] != '9') return false;
  for (int i = 1; i < length - 2; ++i) {
    if (dropped[i] != '9') return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The whole field by the general route.

// The short pieces of a field (leading zeros, the kept digits, the decimals)
// are moved with fixed-size copies, which compile to a few stores instead of
// library calls; they may write up to kPiece + 1 characters past the end of
// the text. The longest text: a sign, 4934 integer digits (one more after a
// carry in either rounding), the point and kMaxDecimals decimals.
constexpr size_t kPiece = 32;
constexpr size_t kLongestText = 1 + 4935 + 1 + FixedField::kMaxDecimals;
static_assert(kPiece > FixedField::kMaxDecimals && kPiece <= DecimalDigits::kSize);
static_assert(FixedField::kCapacity >= kLongestText + kPiece + 1);

// Writes the field into out (kCapacity characters) by the general route;
// returns its length. decimals is already within its limits.
template <typename Real>
[[gnu::noinline]] size_t WriteFixedGeneral(Real value, int width, int decimals, int precision, char* out) {
  const BinaryValue b = Decompose(value);
  if (b.kind == Kind::kInfinity || b.kind == Kind::kNan) {
    const char* word = b.kind == Kind::kNan ? "Nan" : b.negative ? "-Inf" : "+Inf";
    const size_t length = std::strlen(word);
    char* p = StartField(out, length, width);
    std::memcpy(p, word, length);
    return static_cast<size_t>(p + length - out);
  }

  DecimalDigits d;  // an empty string for zero
  if (b.kind == Kind::kFinite) {
    d = LeadingDigits(b.significand, b.exponent, precision);
    RoundToSignificant(d, precision);
  }

  // kept: string digits at places up to the last decimal; beyond the string
  // they are zeros (extraZeros of them).
  const int keep = d.pointPosition + decimals;
  int kept = std::clamp(keep, 0, d.count);
  const int extraZeros = d.count == 0 ? 0 : std::max(keep - d.count, 0);
  if (keep >= 0 && keep < d.count && DroppedPartRoundsUp(d.digits + keep, d.count - keep)) {
    int i = kept - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {  // all nines (or nothing kept): one more digit in front
      std::memmove(d.digits + 1, d.digits, static_cast<size_t>(kept));
      d.digits[0] = '1';
      ++kept;
    }
  }

  // The rounded value times 10^decimals is digits[0..kept) followed by
  // extraZeros zeros; leading zeros bring it to at least decimals+1 digits.
  const int scaledDigits = kept + extraZeros;
  const int leadingZeros = std::max(decimals + 1 - scaledDigits, 0);
  const size_t length = static_cast<size_t>(b.negative) +
                        static_cast<size_t>(leadingZeros + scaledDigits) + 1;
  char* p = StartField(out, length, width);
  if (b.negative) *p++ = '-';
  std::memset(p, '0', kPiece);  // leadingZeros <= kMaxDecimals + 1
  p += leadingZeros;
  std::memcpy(p, d.digits, kPiece);  // kept <= 22
  p += kept;
  std::memset(p, '0', std::max(kPiece, static_cast<size_t>(extraZeros)));
  p += extraZeros;
  char fraction[kPiece];  // the last `decimals` digits move one place right
  std::memcpy(fraction, p - decimals, kPiece);
  std::memcpy(p - decimals + 1, fraction, kPiece);
  p[-decimals] = '.';
  return static_cast<size_t>(p + 1 - out);
}

// Writes the field into out (kCapacity characters); returns its length.
template <int kPrecision, typename Real>
size_t WriteFixed(Real value, int width, int decimals, char* out) {
  decimals = std::clamp(decimals, 0, FixedField::kMaxDecimals);
  const BinaryValue b = Decompose(value);
  uint64_t scaled = 0;
  if (b.kind == Kind::kZero ||
      (b.kind == Kind::kFinite && decimals == 3 &&
       RoundThreeDecimals<kPrecision>(b.significand, b.exponent, scaled)) ||
      (b.kind == Kind::kFinite &&
       RoundScaled<kPrecision>(b.significand, b.exponent, decimals, scaled))) {
    return WriteScaled(b.negative, scaled, width, decimals, out);
  }
  return WriteFixedGeneral(value, width, decimals, kPrecision, out);
}

}  // namespace

FixedField::FixedField(long double value, int width, int decimals)
    : length_(WriteFixed<kExtendedDigits>(value, width, decimals, text_)) {}

FixedField::FixedField(double value, int width, int decimals)
    : length_(WriteFixed<kDoubleDigits>(value, width, decimals, text_)) {}

IntegerField::IntegerField(int64_t value, int width) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int sign = negative ? 1 : 0;
  const int room = std::min(width, FixedField::kMaxWidth) - sign;  // for the digits
  if (magnitude < kTenPow8) {
    const uint32_t v = static_cast<uint32_t>(magnitude);
    length_ = WithDigitCount(v, [&](auto count) {
      char* p = AlignRight(text_, count, room);
      *p = '-';
      return static_cast<size_t>(WriteDigitsOf<count>(v, p + sign) - text_);
    });
    return;
  }
  const int count = DigitCount(magnitude);
  char* p = AlignRight(text_, count, room);
  *p = '-';
  length_ = static_cast<size_t>(WriteLongDigits(magnitude, count, p + sign) - text_);
}
