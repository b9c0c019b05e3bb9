// A value written with a fixed number of decimals, rounded to the nearest
// at that place with ties away from zero, of the exact binary value: 2.5
// with no decimals is 3, -3 with three is -3.000, 0.0625 is 0.063. A value
// that rounds to zero is written without a minus. Always the point as the
// decimal separator (the C locale).
#pragma once

#include <string>

namespace text {

// `decimals` 0..18; right-aligned in `width` characters (none for 0).
std::string RoundedText(long double value, int decimals, int width = 0);

}  // namespace text
