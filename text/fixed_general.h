// The general route of a written real: every value of both types, from the
// smallest denormal to the largest extended value with its 4933 integer
// digits, and every count of decimals. It takes the leading decimal digits
// of the exact value, at least P + 1 of them unless the value has fewer,
// with a mark for any nonzero digit after them, and rounds them by the same
// two rules as the short route (console/fixed_rounding.h). Its cost grows
// with the length of the power of five it needs, not with the square of
// the digit count; the programs meet it for huge and tiny values only.
#pragma once

#include <cstddef>

namespace text {

// Writes the field of a value of any kind, rounded to the type's
// significant digits (17 for double, 21 for extended) and then at the
// decimals-th decimal (0..kMaxDecimals), right-aligned in `width`, into out
// (kFieldCapacity characters). Returns its length.
std::size_t WriteFixedGeneral(double value, int width, int decimals, char* out);
std::size_t WriteFixedGeneral(long double value, int width, int decimals, char* out);

}  // namespace text
