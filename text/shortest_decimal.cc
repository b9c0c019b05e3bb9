// The route of exact integer arithmetic. With v = m * 2^e, the values that
// read back as v are those between the midpoints to its neighbours, v -
// 2^(e-1) and v + 2^(e-1) (the lower one 2^(e-2) at the bottom of a binade),
// the midpoints themselves included when m is even. All three, times
// 4 * 10^s so that they are integers at a scale where v has 21 or 22
// digits, are computed exactly: in 128 bits for the usual magnitudes (as
// m * 5^s shifted), in 256 bits for the small ones. At that scale the
// interval is more than two units wide, and the fewest digits are those of
// the multiple of the largest power of ten that still lies in it.
#include "text/shortest_decimal.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "text/binary_value.h"
#include "text/decimal_powers.h"
#include "text/digit_writer.h"

namespace text {

namespace {

using u128 = Uint128;

// An unsigned integer of 256 bits, least significant word first.
struct Wide {
  uint64_t word[4] = {};
};

void MultiplyBy(Wide& x, uint64_t factor) {
  uint64_t carry = 0;
  for (uint64_t& w : x.word) {
    const u128 product = static_cast<u128>(w) * factor + carry;
    w = static_cast<uint64_t>(product);
    carry = static_cast<uint64_t>(product >> 64);
  }
}

constexpr uint64_t kSmallPowers[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                       10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                       100000000000ull, 1000000000000ull, 10000000000000ull,
                                       100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                       100000000000000000ull, 1000000000000000000ull,
                                       10000000000000000000ull};

Wide PowerOfTen(int exponent) {  // exponent 0..56
  Wide x;
  x.word[0] = 1;
  for (; exponent >= 19; exponent -= 19) MultiplyBy(x, kSmallPowers[19]);
  MultiplyBy(x, kSmallPowers[exponent]);
  return x;
}

Wide Add(const Wide& a, const Wide& b) {
  Wide sum;
  uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 s = static_cast<u128>(a.word[i]) + b.word[i] + carry;
    sum.word[i] = static_cast<uint64_t>(s);
    carry = static_cast<uint64_t>(s >> 64);
  }
  return sum;
}

Wide Subtract(const Wide& a, const Wide& b) {
  Wide difference;
  uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t d = a.word[i] - b.word[i] - borrow;
    borrow = (a.word[i] < b.word[i]) || (a.word[i] - b.word[i] < borrow) ? 1 : 0;
    difference.word[i] = d;
  }
  return difference;
}

// x / 2^shift: the integer part (it fits in 128 bits here), and how the
// dropped part compares with zero and with one half.
struct Scaled {
  u128 whole = 0;
  bool exact = true;    // nothing dropped
  int half = -1;        // the dropped part against 1/2: -1 below, 0 equal, 1 above
};

uint64_t WordAt(const Wide& x, int bit) {  // the 64 bits from `bit` up
  const int word = bit / 64, offset = bit % 64;
  if (word >= 4) return 0;
  uint64_t low = x.word[word] >> offset;
  if (offset != 0 && word + 1 < 4) low |= x.word[word + 1] << (64 - offset);
  return low;
}

bool BitAt(const Wide& x, int bit) { return ((x.word[bit / 64] >> (bit % 64)) & 1) != 0; }

bool AnyBitBelow(const Wide& x, int bit) {
  for (int w = 0; w < 4; ++w) {
    const int from = w * 64;
    if (from >= bit) break;
    const int count = bit - from;
    const uint64_t mask = count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    if ((x.word[w] & mask) != 0) return true;
  }
  return false;
}

Scaled ShiftDown(const Wide& x, int shift) {
  Scaled s;
  s.whole = (static_cast<u128>(WordAt(x, shift + 64)) << 64) | WordAt(x, shift);
  if (shift == 0) {
    s.half = -1;
    return s;
  }
  const bool halfBit = BitAt(x, shift - 1);
  const bool below = AnyBitBelow(x, shift - 1);
  s.exact = !halfBit && !below;
  s.half = !halfBit ? -1 : (below ? 1 : 0);
  return s;
}

// The decimal digits of x (below 10^24), most significant first, padded
// with zeros in front to `count` digits (19 to 24); the writers may write a
// little past them.
void DigitsOf(u128 x, char* digits, int count) {
  // 10^19 = 2^19 * 5^19, and x / 2^19 fits in 64 bits here.
  constexpr uint64_t kTenPow19 = 10000000000000000000ull;
  constexpr uint64_t kFivePow19 = 19073486328125ull;
  const uint64_t high = static_cast<uint64_t>(x >> 19) / kFivePow19;
  const uint64_t low = static_cast<uint64_t>(x - static_cast<u128>(high) * kTenPow19);
  char* p = digits;
  if (count > 19) p = WriteDigits(static_cast<uint32_t>(high), count - 19, p);
  WriteLongDigits(low, count > 19 ? 19 : count, p);
}

// The digit count of x, from 10^20 up to below 10^27.
int DigitCount(u128 x) {
  constexpr u128 kTenPow20 = static_cast<u128>(kSmallPowers[19]) * 10;
  int count = 21;
  for (u128 limit = kTenPow20 * 10; count < 27 && x >= limit; limit *= 10) ++count;
  return count;
}

// The chosen digits and the decimal exponent of the first: value =
// 0.d1d2...dn * 10^(point) in the notation below, sign apart.
struct Decimal {
  char digits[24];
  int count = 0;
  int point = 0;  // digits before the decimal point (may be <= 0 or > count)
};

// Plain or exponent notation, whichever is shorter; plain on a tie. A
// whole number of 2^63 or more (`integer` nonzero) is written in plain
// notation with all of its own digits, not the shortest ones and zeros, as
// std::to_chars writes it.
std::size_t Write(const Decimal& d, bool negative, u128 integer, char* out) {
  // Put together with fixed-size copies (no call per piece) in room to
  // spare, then handed out in one fixed copy.
  constexpr std::size_t kCopy = sizeof d.digits;
  char digits[2 * kCopy];
  std::memcpy(digits, d.digits, kCopy);
  char text[64];
  char* p = text;
  if (negative) *p++ = '-';
  // Plain: the digits, zeros up to the point, or "0." and zeros before them.
  const int plainLength = d.point >= d.count  ? d.point
                          : d.point > 0       ? d.count + 1
                                              : 2 - d.point + d.count;
  const int exponent = d.point - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const int exponentDigits = magnitude >= 1000 ? 4 : magnitude >= 100 ? 3 : 2;
  const int scientificLength = d.count + (d.count > 1 ? 1 : 0) + 2 + exponentDigits;
  if (plainLength <= scientificLength) {
    if (integer != 0) {
      int length = 19;  // 2^63 has 19 digits
      for (u128 limit = static_cast<u128>(kSmallPowers[19]); length < 27 && integer >= limit; limit *= 10) {
        ++length;
      }
      DigitsOf(integer, p, length);
      p += length;
    } else if (d.point >= d.count) {
      std::memcpy(p, digits, kCopy);
      p += d.count;
      for (int i = d.count; i < d.point; ++i) *p++ = '0';
    } else if (d.point > 0) {
      std::memcpy(p, digits, kCopy);
      p += d.point;
      *p++ = '.';
      std::memcpy(p, digits + d.point, kCopy);
      p += d.count - d.point;
    } else {
      *p++ = '0';
      *p++ = '.';
      for (int i = d.point; i < 0; ++i) *p++ = '0';
      std::memcpy(p, digits, kCopy);
      p += d.count;
    }
  } else {
    *p++ = digits[0];
    if (d.count > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, kCopy);
      p += d.count - 1;
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    char exponentText[4];
    int length = 0;
    for (int m = magnitude; length < exponentDigits; m /= 10) exponentText[length++] = static_cast<char>('0' + m % 10);
    while (length > 0) *p++ = exponentText[--length];
  }
  std::memcpy(out, text, kShortestDecimalCapacity);
  return static_cast<std::size_t>(p - text);
}

// The numbers that read back as the value, at the working scale: the
// integers lo to hi (both ends allowed), and the value itself, whose
// integer part may be one below lo.
struct Interval {
  u128 lo = 0, hi = 0;
  Scaled value;
};

// The shortest digits in the interval, nearest to the value. A number with
// t trailing zeros lies in the interval when the multiple of 10^t just
// below the value, or the one just above it, does: t grows until neither
// does, and the last t that worked gives the fewest digits.
Decimal Shortest(const Interval& in, int scale) {
  const u128 lo = in.lo, hi = in.hi, whole = in.value.whole;
  const Scaled& rest = in.value;  // the value's dropped part
  const int count = DigitCount(hi > whole ? hi : whole);
  char digits[40];
  DigitsOf(whole, digits, count);
  const bool wholeInRange = whole >= lo;
  const u128 below = wholeInRange ? whole - lo : 0;  // room under the value's integer part
  const u128 above = hi - whole;                     // room over it
  int t = 0;
  bool down = wholeInRange, up = above >= 1;
  // Up to 10^19 in 64 bits, where almost every value stops.
  constexpr uint64_t kAll = ~uint64_t{0};
  const uint64_t below64 = below > kAll ? kAll : static_cast<uint64_t>(below);
  const uint64_t above64 = above > kAll ? kAll : static_cast<uint64_t>(above);
  uint64_t remainder64 = 0;
  bool stopped = false;
  for (; t < count && t < 19; ++t) {
    const uint64_t nextRemainder = remainder64 + static_cast<uint64_t>(digits[count - 1 - t] - '0') * kSmallPowers[t];
    const bool nextDown = wholeInRange && nextRemainder <= below64;
    const bool nextUp = kSmallPowers[t + 1] - nextRemainder <= above64;
    if (!nextDown && !nextUp) {
      stopped = true;
      break;
    }
    remainder64 = nextRemainder;
    down = nextDown;
    up = nextUp;
  }
  u128 remainder = remainder64, unit = kSmallPowers[t];  // whole mod 10^t, and 10^t
  for (; !stopped && t < count; ++t) {
    const u128 nextRemainder = remainder + static_cast<u128>(digits[count - 1 - t] - '0') * unit;
    const u128 nextUnit = unit * 10;
    const bool nextDown = wholeInRange && nextRemainder <= below;
    const bool nextUp = nextUnit - nextRemainder <= above;
    if (!nextDown && !nextUp) break;
    remainder = nextRemainder;
    unit = nextUnit;
    down = nextDown;
    up = nextUp;
  }
  // The nearer of the two multiples of 10^t, or the one in the interval.
  bool roundUp;
  if (!down || !up) {
    roundUp = up;
  } else {
    // Against the value whole + rest: 2 * remainder and 10^t are both
    // even for t >= 1, so the rest decides only a tie; for t == 0 it
    // decides alone.
    const u128 twice = remainder * 2;
    const int against = t == 0 ? rest.half : twice < unit ? -1 : twice > unit ? 1 : rest.exact ? 0 : 1;
    const bool odd = (digits[count - 1 - t] - '0') % 2 != 0;
    roundUp = against > 0 || (against == 0 && odd);
  }
  Decimal d;
  int kept = count - t;
  std::memcpy(d.digits + 1, digits, static_cast<std::size_t>(kept));
  d.digits[0] = '0';
  if (roundUp) {
    int i = kept;
    while (d.digits[i] == '9') d.digits[i--] = '0';
    ++d.digits[i];
  }
  const bool carried = d.digits[0] != '0';
  const char* first = carried ? d.digits : d.digits + 1;
  d.count = kept + (carried ? 1 : 0);
  std::memmove(d.digits, first, static_cast<std::size_t>(d.count));
  d.point = count - scale + (carried ? 1 : 0);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

std::size_t WriteThroughStandardLibrary(long double value, char* out) {
  const auto result = std::to_chars(out, out + kShortestDecimalCapacity, value);
  return static_cast<std::size_t>(result.ptr - out);
}

constexpr int kLowestDecimalExponent = -36;
constexpr int kHighestDecimalExponent = 20;

// The interval at the working scale from its three numerators: the value
// and its ends, times 4 * 10^scale * 2^(e-2).
Interval IntervalFrom(const Scaled& low, const Scaled& high, const Scaled& middle, bool endsIncluded) {
  Interval in;
  in.lo = low.whole + (low.exact ? 0 : 1);
  if (low.exact && !endsIncluded) ++in.lo;
  in.hi = high.whole;
  if (high.exact && !endsIncluded) --in.hi;
  in.value = middle;
  return in;
}

// x / 2^shift for x of 128 bits (shift 1..127), or x * 2^-shift.
Scaled ShiftDown(u128 x, int shift) {
  Scaled s;
  if (shift <= 0) {
    s.whole = x << -shift;
    return s;
  }
  s.whole = x >> shift;
  const u128 dropped = x & ((static_cast<u128>(1) << shift) - 1);
  const u128 half = static_cast<u128>(1) << (shift - 1);
  s.exact = dropped == 0;
  s.half = dropped < half ? -1 : dropped == half ? 0 : 1;
  return s;
}

// 5^scale for scale 0..26, below 2^61: with it, 10^scale * m * 2^e is
// m * 5^scale * 2^(e + scale), and the product fits in 128 bits.
constexpr uint64_t PowerOfFive(int exponent) {
  uint64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 5;
  return p;
}

constexpr int kMaxFiveScale = 26;

constexpr auto MakePowersOfFive() {
  std::array<uint64_t, kMaxFiveScale + 1> powers{};
  for (int i = 0; i <= kMaxFiveScale; ++i) powers[static_cast<std::size_t>(i)] = PowerOfFive(i);
  return powers;
}

constexpr auto kPowersOfFive = MakePowersOfFive();

// The usual magnitudes (10^-6 up to 10^21): 128-bit integers suffice.
Interval NarrowInterval(const BinaryValue& b, int scale, bool binadeBottom) {
  const uint64_t five = kPowersOfFive[static_cast<std::size_t>(scale)];
  const u128 four = (static_cast<u128>(b.significand) * five) << 2;
  const u128 lower = four - (binadeBottom ? five : static_cast<u128>(five) * 2);
  const u128 upper = four + static_cast<u128>(five) * 2;
  const int shift = 2 - b.exponent - scale;
  return IntervalFrom(ShiftDown(lower, shift), ShiftDown(upper, shift), ShiftDown(four, shift),
                      (b.significand & 1) == 0);
}

// The small magnitudes (10^-36 up to 10^-6): 256-bit integers.
Interval WideInterval(const BinaryValue& b, int scale, bool binadeBottom) {
  const Wide power = PowerOfTen(scale);
  Wide four = power;
  MultiplyBy(four, b.significand);
  MultiplyBy(four, 4);
  Wide lowerMargin = power, upperMargin = power;
  MultiplyBy(upperMargin, 2);
  if (!binadeBottom) MultiplyBy(lowerMargin, 2);
  const int shift = 2 - b.exponent;
  return IntervalFrom(ShiftDown(Subtract(four, lowerMargin), shift), ShiftDown(Add(four, upperMargin), shift),
                      ShiftDown(four, shift), (b.significand & 1) == 0);
}

// Most values of a data file were typed with a few decimals, and so are
// their own shortest text. For |value| below 2^36 its ulp is far below
// 10^-4, so at most one decimal of four places reads back as the value:
// the value times 10^4 rounded to an integer m, when m / 10^4 (one
// correctly rounded division, as a reader rounds "m e-4") gives the value
// back. The zeros that end m are the places it does not need; the fewer
// places that remain give the fewest digits. Nothing found: the general
// route.
constexpr int kQuickPlaces = 4;
constexpr long double kQuickLimit = 68719476736.0L;  // 2^36

bool TryFewDecimals(long double value, bool negative, char* out, std::size_t& length) {
  const long double magnitude = negative ? -value : value;
  if (!(magnitude < kQuickLimit)) return false;
  const long double power = static_cast<long double>(kSmallPowers[kQuickPlaces]);
  const long double m = std::rint(magnitude * power);
  if (m == 0 || m / power != magnitude) return false;
  char text[24];
  int digits = 0;
  for (auto integer = static_cast<uint64_t>(m); integer != 0; integer /= 10) {
    text[digits++] = static_cast<char>('0' + integer % 10);
  }
  int first = 0;
  while (first < digits - 1 && text[first] == '0') ++first;  // the zeros that end m
  Decimal d;
  for (int i = digits - 1; i >= first; --i) d.digits[d.count++] = text[i];
  d.point = digits - kQuickPlaces;
  length = Write(d, negative, 0, out);
  return true;
}

}  // namespace

std::size_t WriteShortestDecimal(long double value, char* out) {
  const BinaryValue b = Decompose(value);
  if (b.kind == Kind::kZero) {
    char* p = out;
    if (b.negative) *p++ = '-';
    *p++ = '0';
    return static_cast<std::size_t>(p - out);
  }
  if (b.kind != Kind::kFinite || (b.significand >> 63) == 0) return WriteThroughStandardLibrary(value, out);
  if (std::size_t length = 0; TryFewDecimals(value, b.negative, out, length)) return length;
  // floor(log10 2^(e+63)), at most one below the value's own exponent.
  const int binaryExponent = b.exponent + 63;
  const int estimate = binaryExponent >= 0 ? binaryExponent * 78913 >> 18
                                           : -((-binaryExponent * 78913 + (1 << 18) - 1) >> 18);
  if (estimate < kLowestDecimalExponent || estimate > kHighestDecimalExponent) {
    return WriteThroughStandardLibrary(value, out);
  }
  const int scale = 20 - estimate;  // the value times 10^scale has 21 or 22 digits
  const bool binadeBottom = b.significand == (uint64_t{1} << 63);
  const Interval in = scale <= kMaxFiveScale ? NarrowInterval(b, scale, binadeBottom)
                                             : WideInterval(b, scale, binadeBottom);
  const u128 integer = b.exponent >= 0 ? static_cast<u128>(b.significand) << b.exponent : 0;
  return Write(Shortest(in, scale), b.negative, integer, out);
}

}  // namespace text
