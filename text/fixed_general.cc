// The general route of a written real. The leading digits of the exact
// value come as one integer: for a value with a fraction, floor(value *
// 10^k) from significand * 5^k, exact in binary; for an integer below
// 2^128, the integer itself; for a larger one, floor(value / 10^j) by one
// long division by 5^j. The two roundings then work on that integer, and
// the field is put together from its digits and the zeros that follow.
#include "text/fixed_general.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/binary_value.h"
#include "text/decimal_powers.h"
#include "text/digit_writer.h"
#include "text/field_limits.h"
#include "text/fixed_rounding.h"

namespace text {

namespace {

// The leading decimal digits of a positive value, exact: value = (digits +
// rest) / 10^scale with 0 <= rest < 1, digits has `count` digits, and
// restNonzero tells whether rest is nonzero.
struct LeadingDigits {
  Uint128 digits;
  int count;
  int scale;
  bool restNonzero;
};

// The number of decimal digits of v (1..39).
int WideDigitCount(Uint128 v) {
  if ((v >> 64) == 0) return DigitCount(static_cast<uint64_t>(v));
  int count = 20;
  for (Uint128 power = WidePow10(20); count < 39 && v >= power; power *= 10) ++count;
  return count;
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
LeadingDigits FractionDigits(uint64_t significand, int shift, int precision) {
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
  return {q, WideDigitCount(q), k, belowNonzero};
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
LeadingDigits LargeIntegerDigits(uint64_t significand, int exponent, int precision) {
  const int t = BitLength(significand) - 1 + exponent;  // 2^t <= value < 2^(t+1)
  const int j = FloorLog10Pow2(t) - precision - 1;      // the value has e+1 or e+2 digits
  BinaryBig power(1);
  power.MultiplyByPow5(j);
  const Uint128 q = ShiftedQuotient(significand, exponent - j, power);
  return {q, WideDigitCount(q), -j, j > kMaxWordPow5 || significand % kPow5[j] != 0};
}

LeadingDigits ExactLeadingDigits(uint64_t significand, int exponent, int precision) {
  const int trailingZeros = std::countr_zero(significand);
  significand >>= trailingZeros;
  exponent += trailingZeros;
  if (exponent < 0) return FractionDigits(significand, -exponent, precision);
  if (BitLength(significand) + exponent <= 128) {
    const Uint128 v = static_cast<Uint128>(significand) << exponent;
    return {v, WideDigitCount(v), 0, false};
  }
  return LargeIntegerDigits(significand, exponent, precision);
}

// The value rounded at both steps, times 10^decimals: `digits` followed by
// `zeros` zeros.
struct RoundedDigits {
  Uint128 digits = 0;
  int zeros = 0;
};

RoundedDigits RoundExactDigits(const LeadingDigits& x, int decimals, int precision) {
  // The first rounding: q, the first P digits (all of them when the value
  // has fewer), and whether it goes up.
  Uint128 q = x.digits;
  int qDigits = x.count;
  int scale = x.scale;
  bool exact = !x.restNonzero;
  bool firstUp = false;
  if (x.count > precision) {
    const int excess = x.count - precision;
    const Uint128 unit = WidePow10(excess);
    q = x.digits / unit;
    const Uint128 rest = x.digits - q * unit;
    // In units of half the last digit's unit, the rest with the nonzero
    // digits after it lies between 2 * rest and 2 * rest + 1.
    firstUp = SignificantRoundsUp(2 * rest + (x.restNonzero ? 1 : 0), unit, (q & 1) != 0);
    exact = rest == 0 && !x.restNonzero;
    qDigits = precision;
    scale -= excess;
  }
  // The second rounding, at the last decimal: `cut` digits of q lie after it.
  const int cut = scale - decimals;
  if (cut <= 0) return {q + (firstUp ? 1 : 0), -cut};  // nothing dropped
  if (cut > qDigits) return {};  // the first dropped digit is a leading zero
  const Uint128 unit = WidePow10(cut);
  const Uint128 whole = q / unit;
  return {RoundAtLastDecimal(whole, q - whole * unit, cut, exact, firstUp), 0};
}

// The short pieces of a field (leading zeros, the kept digits, the decimals)
// are moved with fixed-size copies, which compile to a few stores instead of
// library calls; they may write up to kPiece + 1 characters past the end of
// the text. The longest text: a sign, 4934 integer digits (one more after a
// carry in either rounding), the point and kMaxDecimals decimals.
constexpr std::size_t kPiece = 32;
constexpr std::size_t kLongestText = 1 + 4935 + 1 + kMaxFieldDecimals;
static_assert(kPiece > kMaxFieldDecimals);
static_assert(kFieldCapacity >= kLongestText + kPiece + 1);

std::size_t WriteField(BinaryValue b, int width, int decimals, int precision, char* out) {
  if (b.kind == Kind::kInfinity || b.kind == Kind::kNan) {
    const char* word = b.kind == Kind::kNan ? "Nan" : b.negative ? "-Inf" : "+Inf";
    const std::size_t length = std::strlen(word);
    char* p = StartField(out, length, width);
    std::memcpy(p, word, length);
    return static_cast<std::size_t>(p + length - out);
  }

  RoundedDigits rounded;  // nothing for zero
  if (b.kind == Kind::kFinite) {
    rounded = RoundExactDigits(ExactLeadingDigits(b.significand, b.exponent, precision), decimals, precision);
  }
  char digits[40];  // up to 39 digits, and room for the fixed-size copy
  static_assert(sizeof digits >= kPiece);
  const int digitCount = rounded.digits == 0 ? 0 : WriteWideInteger(rounded.digits, digits);

  // The rounded value times 10^decimals is digits[0..digitCount) followed
  // by rounded.zeros zeros; leading zeros bring it to at least decimals+1
  // digits.
  const int scaledDigits = digitCount + rounded.zeros;
  const int leadingZeros = std::max(decimals + 1 - scaledDigits, 0);
  const std::size_t length = static_cast<std::size_t>(b.negative) +
                             static_cast<std::size_t>(leadingZeros + scaledDigits) + 1;
  char* p = StartField(out, length, width);
  if (b.negative) *p++ = '-';
  std::memset(p, '0', kPiece);  // leadingZeros <= kMaxDecimals + 1
  p += leadingZeros;
  std::memcpy(p, digits, kPiece);  // digitCount <= 23
  p += digitCount;
  std::memset(p, '0', std::max(kPiece, static_cast<std::size_t>(rounded.zeros)));
  p += rounded.zeros;
  char fraction[kPiece];  // the last `decimals` digits move one place right
  std::memcpy(fraction, p - decimals, kPiece);
  std::memcpy(p - decimals + 1, fraction, kPiece);
  p[-decimals] = '.';
  return static_cast<std::size_t>(p + 1 - out);
}

}  // namespace

std::size_t WriteFixedGeneral(double value, int width, int decimals, char* out) {
  return WriteField(Decompose(value), width, decimals, kDoubleDigits, out);
}

std::size_t WriteFixedGeneral(long double value, int width, int decimals, char* out) {
  return WriteField(Decompose(value), width, decimals, kExtendedDigits, out);
}

}  // namespace text
