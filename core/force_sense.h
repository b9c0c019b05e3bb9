// The sense of a bar force as the programs show it: by the sign of its
// printed value (RoundTo3), so 0.000 and -0.000 are no force at all. The
// report's reader, the picture's colours and the export's "state" follow
// this one rule. A force that is not a finite number (an overflow, a
// not-a-number) has a sense of its own: it is no result at all.
#pragma once

#include <cmath>
#include <string_view>

#include "core/solver.h"

namespace core {

enum class ForceSense { kTension, kCompression, kZero, kNonFinite };

template <class Real>
ForceSense SenseOfRounded(Real rounded) {
  if (std::isnan(rounded)) return ForceSense::kNonFinite;
  if (rounded > 0) return ForceSense::kTension;
  if (rounded < 0) return ForceSense::kCompression;
  return ForceSense::kZero;
}

template <class Real>
ForceSense SenseOf(Real force) {
  if (!std::isfinite(force)) return ForceSense::kNonFinite;
  return SenseOfRounded(RoundTo3(force));  // a huge force may round to an infinity of its sign
}

// "tension", "compression", "zero", "nonfinite".
inline std::string_view SenseName(ForceSense sense) {
  switch (sense) {
    case ForceSense::kTension: return "tension";
    case ForceSense::kCompression: return "compression";
    case ForceSense::kZero: return "zero";
    case ForceSense::kNonFinite: return "nonfinite";
  }
  return "zero";
}

}  // namespace core
