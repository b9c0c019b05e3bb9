/*
 * Classifies load categories: only G1 and G2 count as permanent, and each category maps to its
 * default psi0, psi1, psi2 factors, all zero for G1, G2, kH and kMobile.
 */
#include "combination/actions.h"

namespace combination {

bool IsPermanent(Category category) { return category == Category::kG1 || category == Category::kG2; }

Psi DefaultPsi(Category category) {
  switch (category) {
    case Category::kG1:
    case Category::kG2: return {0, 0, 0};
    case Category::kA:
    case Category::kB:
    case Category::kG: return {0.7L, 0.5L, 0.3L};
    case Category::kC:
    case Category::kD:
    case Category::kF: return {0.7L, 0.7L, 0.6L};
    case Category::kE: return {1.0L, 0.9L, 0.8L};
    case Category::kH: return {0, 0, 0};
    case Category::kWind: return {0.6L, 0.2L, 0};
    case Category::kSnow: return {0.5L, 0.2L, 0};
    case Category::kSnowHigh: return {0.7L, 0.5L, 0.2L};
    case Category::kTemperature: return {0.6L, 0.5L, 0};
    case Category::kMobile: return {0, 0, 0};
  }
  // Every enumerator has a case above, so this runs only for a value outside the enum, which gets
  // all-zero factors.
  return {};
}

}  // namespace combination
