// A value as the pictures write it, worked out apart from the programs'
// own writer: printf's "%.3Lf" (the exact binary value rounded to the
// nearest thousandth; an exact tie, which the tests' values never are,
// would go to even there and away from zero in the pictures), and no
// minus on a value that rounds to zero.
#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

inline std::string NearestThousandth(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3Lf", value);
  std::string written(text);
  if (written == "-0.000") written = "0.000";
  return written;
}

}  // namespace testsupport
