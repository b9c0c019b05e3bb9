/*
 * Writes values to three decimals through text::RoundedText and takes a force's sense from that
 * text, so -0.0004, printed "0.000", is kZero.
 */
#include "draw/picture_values.h"

#include <cmath>

#include "text/rounded_text.h"

namespace draw {

std::string Printed(long double value) { return text::RoundedText(value, 3); }

bool PrintsAsZero(long double value) { return Printed(value) == "0.000"; }

core::ForceSense PrintedSense(long double value) {
  if (!std::isfinite(value)) return core::ForceSense::kNonFinite;
  if (PrintsAsZero(value)) return core::ForceSense::kZero;
  return value > 0 ? core::ForceSense::kTension : core::ForceSense::kCompression;
}

}  // namespace draw
