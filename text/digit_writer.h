// Digit writing: the decimal digits of an integer as characters, and the
// blanks that right-align a written field. The writers put down exactly the
// digits asked for, leading zeros included, without dividing by a variable;
// their fixed-size copies may write past the end of the text, into room
// that every caller's buffer keeps for them. The hot writers are inline,
// since a call per group of digits would cost as much as the digits.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "text/decimal_powers.h"
#include "text/field_limits.h"

namespace text {

inline constexpr char kTwoDigits[] =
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
inline char* WriteDigitsOf(uint32_t v, char* p) {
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
constexpr std::array<std::array<char, 4>, 1000> MakePointAndThreeDigits() {
  std::array<std::array<char, 4>, 1000> texts{};
  for (std::size_t i = 0; i < 1000; ++i) {
    texts[i] = {'.', static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                static_cast<char>('0' + i % 10)};
  }
  return texts;
}

inline constexpr std::array<std::array<char, 4>, 1000> kPointAndThreeDigits = MakePointAndThreeDigits();

// Writes exactly n digits (9..20) of v < 10^n, in groups of at most 8.
char* WriteLongDigits(uint64_t v, int n, char* p);

// Writes exactly n digits (1..20) of v < 10^n.
inline char* WriteWideDigits(uint64_t v, int n, char* p) {
  if (n <= 8) return WriteDigits(static_cast<uint32_t>(v), n, p);
  return WriteLongDigits(v, n, p);
}

// Writes the digits of v > 0 (no leading zeros) at out, which must have
// room for 39 characters; returns their number.
int WriteWideInteger(Uint128 v, char* out);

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
inline char* AlignRight(char* out, int length, int room) {
  if (room <= length) return out;
  std::memset(out, ' ', kMaxFieldWidth);  // fixed size: a few stores
  return out + (room - length);
}

// The same in a field `width` wide: above kMaxWidth it counts as
// kMaxWidth, below 0 as 0.
inline char* StartField(char* out, std::size_t textLength, int width) {
  return AlignRight(out, static_cast<int>(textLength), std::min(width, kMaxFieldWidth));
}

}  // namespace text
