// The syntax of number tokens, shared by the console and the data file. A
// token is the run of characters between separators (codes 0 to 32).
// Integers are signed 32-bit, decimal or with a base prefix after the sign
// ("$", "x", "X", "0x" hexadecimal, "%" binary, "&" octal; a prefixed value
// without "-" may fill all 32 bits as two's complement, with "-" it must stay
// within the signed range like a decimal one). Reals are decimal with an
// optional exponent, or the words Inf and Nan; a token with no digit before
// the exponent reads as a zero with its sign. Outcomes are plain booleans.
#pragma once

#include <cstdint>
#include <string_view>

// False when the token is malformed; value is then unchanged.
bool ParseIntegerToken(std::string_view token, int32_t& value);

// The nearest 80-bit extended value (an overflow gives an infinity with the
// token's sign, an underflow a zero with its sign). False when malformed,
// and for tokens longer than 4096 characters.
bool ParseRealToken(std::string_view token, long double& value);
