// The two roundings of a written real, each written once for both routes
// that make its digits. First the exact value is rounded to P significant
// digits (17 for a double, 21 for an extended value), ties to the even
// digit; the digit string this leaves holds all P digits, except that an
// exact value keeps only its own digits and a carry ends the string at the
// digit that took it. Then the string is rounded at the last decimal, half
// away from zero: the dropped part, from the first dropped decimal to the
// end of the string, rounds up when it begins with 5..9, or when it is a 4,
// one or more 9s, an 8 or a 9, and one last digit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "text/decimal_powers.h"

namespace text {

inline constexpr int kDoubleDigits = 17;
inline constexpr int kExtendedDigits = 21;

// The first rounding: whether the value's first P digits go up by one,
// given the rest below the last of them, half a unit of that digit in the
// same scale, and whether that digit is odd.
template <typename Int>
bool SignificantRoundsUp(Int rest, Int half, bool lastDigitOdd) {
  return rest > half || (rest == half && lastDigitOdd);
}

// The digits that the second rounding drops, j of them, read as one integer:
// 10^j; the least that begins with a 5; and the least that can still be a 4,
// one or more 9s, an 8 or a 9 and one last digit: 5 * 10^(j-1) - 20 when
// the string runs to the j-th digit, lower by up to 2 * 10^(j-3) when it
// ends earlier, after trailing zeros.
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
    rows[static_cast<std::size_t>(j)] = {static_cast<Int>(WidePow10(j)), half,
                                         j >= 4 ? static_cast<Int>(half - 2 * WidePow10(j - 3)) : half};
  }
  return rows;
}

inline constexpr std::array<DroppedBounds<uint64_t>, 20> kWordBounds =
    MakeDroppedBounds<uint64_t, 20>();  // 10^19 < 2^64
inline constexpr std::array<DroppedBounds<Uint128>, kMaxWordPow5 + 1> kWideBounds =
    MakeDroppedBounds<Uint128, kMaxWordPow5 + 1>();

template <typename Int>
const DroppedBounds<Int>& BoundsOf(int digits) {
  if constexpr (std::is_same_v<Int, uint64_t>) {
    return kWordBounds[static_cast<std::size_t>(digits)];
  } else {
    return kWideBounds[static_cast<std::size_t>(digits)];
  }
}

// The 4-then-9s rule on `dropped`, the `digits` digits after the last
// decimal (after the first rounding's carry): a 4, one or more 9s, an 8 or
// a 9 and one last digit that is the string's last. After an exact value
// or a carry the string ends at its last nonzero digit; otherwise its
// trailing zeros are digits of it. Seldom met: kept out of the usual
// field's path, whose code stays short and straight.
template <typename Int>
[[gnu::cold, gnu::noinline]] bool FourThenNines(Int dropped, int digits, bool endsAtLastNonzero) {
  if (endsAtLastNonzero) {
    for (; dropped % 10 == 0; --digits) dropped /= 10;
  }
  return digits >= 4 && dropped >= BoundsOf<Int>(digits).half - 20;
}

// The second rounding. The value's first P digits, before the first
// rounding adds its one, are cut after the last decimal into `whole` and
// `dropped`, the `digits` digits after it (1 <= digits, dropped <
// 10^digits; up to 19 digits for a word, 27 for a wide integer). firstUp:
// the first rounding goes up; exact: the value has no nonzero digit past
// the P. Returns the value rounded at both steps, times 10^decimals.
template <typename Whole, typename Int>
[[gnu::always_inline]] inline Whole RoundAtLastDecimal(Whole whole, Int dropped, int digits, bool exact,
                                                       bool firstUp) {
  const DroppedBounds<Int>& bounds = BoundsOf<Int>(digits);
  if (firstUp && ++dropped == bounds.unit) return whole + 1;  // the carry reaches the last decimal
  if (dropped >= bounds.half) return whole + 1;
  if (dropped < bounds.lowestFourNines) return whole;
  return whole + (FourThenNines(dropped, digits, exact || firstUp) ? 1 : 0);
}

}  // namespace text
