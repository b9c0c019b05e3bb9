// Exact integer arithmetic with powers of five and ten, the ground on which
// a binary value is turned into decimal digits and decimal digits into a
// binary value: the powers that fit a word, and those that the 80-bit type
// holds exactly, floor(t * log10(2)), the digit count of a word, and the
// division of a word by 5^j or 10^j as a multiplication by a reciprocal,
// with no division instruction. Every function is exact over the range its
// comment gives.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace text {

__extension__ typedef unsigned __int128 Uint128;

inline int BitLength(uint64_t v) { return 64 - std::countl_zero(v); }

// floor(t * log10(2)), exact for |t| <= 17000.
inline int FloorLog10Pow2(int t) {
  return static_cast<int>((static_cast<int64_t>(t) * 661971961083) >> 41);
}

inline constexpr int kMaxWordPow5 = 27;  // 5^27 is the largest power of five below 2^64
inline constexpr uint64_t kPow5[kMaxWordPow5 + 1] = {
    1u, 5u, 25u, 125u, 625u, 3125u, 15625u, 78125u, 390625u, 1953125u,
    9765625u, 48828125u, 244140625u, 1220703125u, 6103515625u, 30517578125u,
    152587890625u, 762939453125u, 3814697265625u, 19073486328125u,
    95367431640625u, 476837158203125u, 2384185791015625u, 11920928955078125u,
    59604644775390625u, 298023223876953125u, 1490116119384765625u,
    7450580596923828125u};

inline constexpr uint64_t kPow10[20] = {
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
    1000000000u, 10000000000u, 100000000000u, 1000000000000u, 10000000000000u,
    100000000000000u, 1000000000000000u, 10000000000000000u, 100000000000000000u,
    1000000000000000000u, 10000000000000000000u};

inline constexpr int kMaxWordDigits = 19;  // 10^19 < 2^64: any 19 digits fit a word

// 10^k = 2^k * 5^k for k <= 27, exact in the 80-bit type, whose 64-bit
// significand holds 5^k.
inline constexpr std::array<long double, kMaxWordPow5 + 1> kExactLongPow10 = [] {
  std::array<long double, kMaxWordPow5 + 1> powers{};
  powers[0] = 1.0L;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10.0L;
  return powers;
}();

inline constexpr uint64_t kTenPow8 = 100000000;
inline constexpr uint64_t kTenPow16 = kTenPow8 * kTenPow8;

// 10^n for n <= 38.
constexpr Uint128 WidePow10(int n) {
  Uint128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The number of decimal digits of v, 1 for 0 (v | 1 has as many as v).
inline int DigitCount(uint64_t v) {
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

constexpr std::array<Reciprocal, kMaxWordPow5 + 1> MakePow5Reciprocals() {
  std::array<Reciprocal, kMaxWordPow5 + 1> rows{};
  for (int j = 1; j <= kMaxWordPow5; ++j) {
    const int s = std::bit_width(kPow5[j]) - 1;
    rows[static_cast<std::size_t>(j)] = {static_cast<uint64_t>((Uint128{1} << (64 + s)) / kPow5[j] + 1), s};
  }
  return rows;
}

inline constexpr std::array<Reciprocal, kMaxWordPow5 + 1> kPow5Reciprocals = MakePow5Reciprocals();

constexpr bool ReciprocalsMeetTheirBound() {
  for (int j = 1; j <= kMaxWordPow5; ++j) {
    const Reciprocal r = kPow5Reciprocals[static_cast<std::size_t>(j)];
    const Uint128 power = Uint128{1} << (64 + r.shift);
    const Uint128 product = static_cast<Uint128>(r.multiplier) * kPow5[j];
    if ((uint64_t{1} << r.shift) > kPow5[j] || product <= power || product - power > kPow5[j]) return false;
  }
  return true;
}
static_assert(ReciprocalsMeetTheirBound());

inline uint64_t DivideByPow5(uint64_t x, int j) {
  const Reciprocal& r = kPow5Reciprocals[static_cast<std::size_t>(j)];
  return static_cast<uint64_t>((static_cast<Uint128>(x) * r.multiplier) >> 64) >> r.shift;
}

// floor(x / 10^j) = floor(floor(x / 2^j) / 5^j), for x / 2^j < 2^63.
inline uint64_t DivideByPow10(uint64_t x, int j) { return DivideByPow5(x >> j, j); }

}  // namespace text
