// The sense of a bar force as the programs show it: by the sign of its
// printed value (RoundTo3), so 0.000 and -0.000 are no force at all. The
// report's reader, the picture's colours and the export's "state" follow
// this one rule; a not-a-number counts as no force.
#pragma once

#include <string_view>

#include "core/solver.h"

namespace core {

enum class ForceSense { kTension, kCompression, kZero };

template <class Real>
ForceSense SenseOfRounded(Real rounded) {
  if (rounded > 0) return ForceSense::kTension;
  if (rounded < 0) return ForceSense::kCompression;
  return ForceSense::kZero;
}

template <class Real>
ForceSense SenseOf(Real force) {
  return SenseOfRounded(RoundTo3(force));
}

// "tension", "compression", "zero".
inline std::string_view SenseName(ForceSense sense) {
  switch (sense) {
    case ForceSense::kTension: return "tension";
    case ForceSense::kCompression: return "compression";
    case ForceSense::kZero: return "zero";
  }
  return "zero";
}

}  // namespace core
