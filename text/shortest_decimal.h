// The shortest decimal text of an 80-bit value that reads back to the same
// value: the fewest significant digits that round to it (ties to even, as
// every correct reader rounds), and of those the nearest to it; written in
// plain or exponent notation, whichever is shorter (plain on a tie), the
// way std::to_chars writes a long double without a format, byte for byte.
// Values from 1e-36 to 1e21 take a route of exact integer arithmetic;
// the rest go through std::to_chars. An infinity or a not-a-number is
// written "inf" / "-inf" / "nan", as std::to_chars does.
#pragma once

#include <cstddef>

namespace text {

// The longest text: a sign, 21 digits, a point and "e-4951".
inline constexpr std::size_t kShortestDecimalCapacity = 32;

// Writes the text into out (kShortestDecimalCapacity bytes) and returns its
// length.
std::size_t WriteShortestDecimal(long double value, char* out);

}  // namespace text
