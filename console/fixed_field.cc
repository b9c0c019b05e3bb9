// FixedField and IntegerField: the text of a written number, built inside
// the object. A real is taken apart into significand x 2^exponent, the
// leading decimal digits of that exact value are found with integer
// arithmetic only (128-bit for common magnitudes, a fixed-size big number
// for the rest), and then rounded twice: to the type's significant digits,
// ties to even, and at the last decimal, half away from zero.
#include "console/fixed_field.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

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

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr uint64_t kTenPow19 = 10000000000000000000u;

// Writes exactly `width` digits of v (leading zeros included) ending at end.
void WriteFixedDigits(uint64_t v, int width, char* end) {
  while (width >= 2) {
    end -= 2;
    std::memcpy(end, kTwoDigits + 2 * (v % 100), 2);
    v /= 100;
    width -= 2;
  }
  if (width == 1) *--end = static_cast<char>('0' + v % 10);
}

// Exactly 8 digits of v < 10^8, in two independent halves.
void WriteEightDigits(uint32_t v, char* out) {
  const uint32_t high = v / 10000;
  const uint32_t low = v % 10000;
  std::memcpy(out, kTwoDigits + 2 * (high / 100), 2);
  std::memcpy(out + 2, kTwoDigits + 2 * (high % 100), 2);
  std::memcpy(out + 4, kTwoDigits + 2 * (low / 100), 2);
  std::memcpy(out + 6, kTwoDigits + 2 * (low % 100), 2);
}

// Exactly 20 digits of v, leading zeros included.
void WriteTwentyDigits(uint64_t v, char* out) {
  constexpr uint64_t kTenPow8 = 100000000;
  constexpr uint64_t kTenPow16 = kTenPow8 * kTenPow8;
  const uint64_t top = v / kTenPow16;  // below 1845
  const uint64_t rest = v % kTenPow16;
  std::memcpy(out, kTwoDigits + 2 * (top / 100), 2);
  std::memcpy(out + 2, kTwoDigits + 2 * (top % 100), 2);
  WriteEightDigits(static_cast<uint32_t>(rest / kTenPow8), out + 4);
  WriteEightDigits(static_cast<uint32_t>(rest % kTenPow8), out + 12);
}

int BitLength(uint64_t v) { return 64 - std::countl_zero(v); }

constexpr uint64_t kPow10[20] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
    1000000000u, 10000000000u, 100000000000u, 1000000000000u, 10000000000000u,
    100000000000000u, 1000000000000000u, 10000000000000000u, 100000000000000000u,
    1000000000000000000u, 10000000000000000000u};

// The number of decimal digits of v (1 for 0).
int DigitCount(uint64_t v) {
  const int guess = (BitLength(v) * 1233) >> 12;  // floor(bits * log10(2))
  return guess + (v >= kPow10[guess] || v == 0 ? 1 : 0);
}

// Writes the digits of v > 0 (no leading zeros) at out, which must have
// room for 60 characters; returns their number.
int WriteDecimal(Uint128 v, char* out) {
  uint64_t parts[2];
  int partCount = 0;
  while (v >= kTenPow19) {
    const Uint128 high = v / kTenPow19;
    parts[partCount++] = static_cast<uint64_t>(v - high * kTenPow19);
    v = high;
  }
  const uint64_t top = static_cast<uint64_t>(v);
  const int topCount = DigitCount(top);
  char digits[40];  // 20 written; the fixed-size copy below reads past them
  WriteTwentyDigits(top, digits);
  std::memcpy(out, digits + 20 - topCount, 20);
  int count = topCount;
  while (partCount > 0) {
    WriteTwentyDigits(parts[--partCount], digits);
    std::memcpy(out + count, digits + 1, 19);  // a part is below 10^19
    count += 19;
  }
  return count;
}

// floor(t * log10(2)), exact for |t| <= 17000.
int FloorLog10Pow2(int t) {
  return static_cast<int>((static_cast<int64_t>(t) * 661971961083) >> 41);
}

constexpr uint64_t kPow5[28] = {
    1u, 5u, 25u, 125u, 625u, 3125u, 15625u, 78125u, 390625u, 1953125u,
    9765625u, 48828125u, 244140625u, 1220703125u, 6103515625u, 30517578125u,
    152587890625u, 762939453125u, 3814697265625u, 19073486328125u,
    95367431640625u, 476837158203125u, 2384185791015625u, 11920928955078125u,
    59604644775390625u, 298023223876953125u, 1490116119384765625u,
    7450580596923828125u};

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
    for (; k >= 27; k -= 27) Multiply(kPow5[27]);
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
  if (k <= 27) {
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

// An integer of 2^128 or more, significand * 2^exponent, written out in
// full in base 10^9, multiplied by 2^32 at a time.
DecimalDigits LargeIntegerDigits(uint64_t significand, int exponent) {
  constexpr uint32_t kBase = 1000000000;
  constexpr int kMaxLimbs = 4940 / 9 + 3;  // 2^16384 has 4933 digits
  uint32_t limbs[kMaxLimbs];
  int size = 0;
  for (uint64_t v = significand; v != 0; v /= kBase) limbs[size++] = static_cast<uint32_t>(v % kBase);
  auto multiply = [&](uint64_t factor) {  // factor <= 2^32
    uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const uint64_t p = limbs[i] * factor + carry;
      limbs[i] = static_cast<uint32_t>(p % kBase);
      carry = p / kBase;
    }
    while (carry != 0 && size < kMaxLimbs) {
      limbs[size++] = static_cast<uint32_t>(carry % kBase);
      carry /= kBase;
    }
  };
  for (; exponent >= 32; exponent -= 32) multiply(uint64_t{1} << 32);
  if (exponent > 0) multiply(uint64_t{1} << exponent);

  DecimalDigits d;
  const int topCount = DigitCount(limbs[size - 1]);
  WriteFixedDigits(limbs[size - 1], topCount, d.digits + topCount);
  d.count = topCount;
  int next = size - 2;
  for (; next >= 0 && d.count + 9 <= DecimalDigits::kSize; --next) {
    WriteFixedDigits(limbs[next], 9, d.digits + d.count + 9);
    d.count += 9;
  }
  for (; next >= 0; --next) d.restNonzero |= limbs[next] != 0;
  d.pointPosition = topCount + 9 * (size - 1);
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
  return LargeIntegerDigits(significand, exponent);
}

// ---------------------------------------------------------------------------
// The two roundings.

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

// The blanks that right-align a text in width (at most kMaxWidth): fills
// kMaxWidth characters of out with blanks and returns how many count.
size_t Pad(char* out, size_t textLength, int width) {
  const size_t w = static_cast<size_t>(width);
  std::memset(out, ' ', FixedField::kMaxWidth);  // fixed size: a few stores
  return w > textLength ? w - textLength : 0;
}

// ---------------------------------------------------------------------------
// The whole field.

// The short pieces of a field (leading zeros, the kept digits, the decimals)
// are moved with fixed-size copies, which compile to a few stores instead of
// library calls; they may write up to kPiece + 1 characters past the end of
// the text. The longest text: a sign, 4934 integer digits (one more after a
// carry in either rounding), the point and kMaxDecimals decimals.
constexpr size_t kPiece = 32;
constexpr size_t kLongestText = 1 + 4935 + 1 + FixedField::kMaxDecimals;
static_assert(kPiece > FixedField::kMaxDecimals && kPiece <= DecimalDigits::kSize);
static_assert(FixedField::kCapacity >= kLongestText + kPiece + 1);

// Writes the field into out (kCapacity characters); returns its length.
template <typename Real>
size_t WriteFixed(Real value, int width, int decimals, int precision, char* out) {
  width = std::clamp(width, 0, FixedField::kMaxWidth);
  decimals = std::clamp(decimals, 0, FixedField::kMaxDecimals);
  const BinaryValue b = Decompose(value);
  if (b.kind == Kind::kInfinity || b.kind == Kind::kNan) {
    const char* word = b.kind == Kind::kNan ? "Nan" : b.negative ? "-Inf" : "+Inf";
    const size_t length = std::strlen(word);
    const size_t blanks = Pad(out, length, width);
    std::memcpy(out + blanks, word, length);
    return blanks + length;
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
  char* p = out + Pad(out, length, width);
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

}  // namespace

FixedField::FixedField(long double value, int width, int decimals)
    : length_(WriteFixed(value, width, decimals, kExtendedDigits, text_)) {}

FixedField::FixedField(double value, int width, int decimals)
    : length_(WriteFixed(value, width, decimals, kDoubleDigits, text_)) {}

IntegerField::IntegerField(int64_t value, int width) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const int digits = DigitCount(magnitude);
  const size_t textLength = static_cast<size_t>(digits) + (negative ? 1 : 0);
  char* p = text_ + Pad(text_, textLength, std::clamp(width, 0, FixedField::kMaxWidth));
  if (negative) *p++ = '-';
  WriteFixedDigits(magnitude, digits, p + digits);
  length_ = static_cast<size_t>(p + digits - text_);
}
