// The two real types of the system and the wide type every expression is
// evaluated in. The report program keeps everything in the 80-bit extended
// format; the prompt program stores doubles but evaluates each assigned
// expression with a 64-bit significand, so both use WideReal for arithmetic.
#pragma once

#include <limits>

namespace core {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended type (64-bit significand)");
static_assert(std::numeric_limits<double>::digits == 53, "double must be IEEE binary64");

using WideReal = long double;

}  // namespace core
