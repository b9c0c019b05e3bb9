// The limits of a written field, shared by FixedField and the routes that
// write its text: the most decimals and the widest field accepted (larger
// ones are clamped to these, negative ones to 0), and the room the longest
// text needs.
#pragma once

#include <cstddef>

namespace text {

inline constexpr int kMaxFieldDecimals = 30;
inline constexpr int kMaxFieldWidth = 64;
// An 80-bit value has at most 4933 integer digits.
inline constexpr std::size_t kFieldCapacity = 4933 + 2 + kMaxFieldDecimals + kMaxFieldWidth;

}  // namespace text
