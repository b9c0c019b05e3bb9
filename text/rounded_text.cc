#include "text/rounded_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace text {

namespace {

// Halfway between two neighbours at `decimals` places: v 10^d = k + 1/2,
// which holds exactly when v 2^(d+1) is an odd integer (a tie is a dyadic
// number with 5^d in its numerator).
bool IsTie(long double value, int decimals) {
  const long double scaled = std::ldexp(value, decimals + 1);
  return std::isfinite(scaled) && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0L) != 0;
}

}  // namespace

std::string RoundedText(long double value, int decimals, int width) {
  if (IsTie(value, decimals)) {
    // One unit in the last place away from zero decides the tie that way;
    // it is far too small to move any other rounding.
    value = std::nextafter(value, value > 0 ? std::numeric_limits<long double>::infinity()
                                            : -std::numeric_limits<long double>::infinity());
  }
  char buffer[5000];
  int length = std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
    length = std::snprintf(buffer, sizeof buffer, "%.*Le", decimals, value);
  }
  std::string text(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
  if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace text
