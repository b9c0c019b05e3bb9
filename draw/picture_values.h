// The values a picture writes: every number rounded to the nearest
// thousandth, ties away from zero, of the exact value ("-3.000", never the
// report's "-2.999": a picture stands beside hand calculations), and the
// sense of a force by the sign of the value written, so a bar's colour and
// its number agree.
#pragma once

#include <string>

#include "core/force_sense.h"

namespace draw {

// A value that rounds to zero has no minus; one that is not finite is
// "nan", "inf" or "-inf".
std::string Printed(long double value);
bool PrintsAsZero(long double value);
core::ForceSense PrintedSense(long double value);

}  // namespace draw
