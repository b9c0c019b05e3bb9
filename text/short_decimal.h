// ParseShortDecimal: the real tokens that people type most ("12", "-0.5",
// "2.250"), read without the general reader: an optional sign, then at most
// 19 decimal digits with an optional point, and nothing else. The digits
// form an integer m below 10^19 < 2^64, and 10^k (k digits after the point)
// is exact in the 80-bit type, so m / 10^k is one correctly rounded
// division: the nearest 80-bit value, as the general reader gives it. Any
// other token is left to ParseRealToken.
#pragma once

#include <string_view>

namespace text {

// True with value set when the token has the short form; false (value
// untouched) otherwise, malformed or not.
bool ParseShortDecimal(std::string_view token, long double& value);

}  // namespace text
