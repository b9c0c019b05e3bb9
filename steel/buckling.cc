/*
 * Turns a buckling curve into its imperfection factor, a non-dimensional slenderness and a curve
 * into the reduction chi, and a section's family and dimensions into the curve for each axis;
 * member_check.cc feeds BucklingReduction the slenderness it derives from the critical force.
 */
#include "steel/buckling.h"

#include <algorithm>
#include <cmath>

namespace steel {

long double ImperfectionFactor(BucklingCurve curve) {
  switch (curve) {
    case BucklingCurve::kA0: return 0.13L;
    case BucklingCurve::kA: return 0.21L;
    case BucklingCurve::kB: return 0.34L;
    case BucklingCurve::kC: return 0.49L;
    case BucklingCurve::kD: return 0.76L;
  }
  // Reached only for a value outside the enumerators, which falls back to the factor of curve d.
  return 0.76L;
}

long double BucklingReduction(long double slenderness, BucklingCurve curve) {
  if (slenderness <= 0.2L) return 1;
  // Caught before Phi, where an infinite slenderness would give infinity minus infinity under the
  // root, a NaN rather than 0.
  if (!std::isfinite(slenderness)) return 0;  // no critical force at all: no resistance
  const long double phi =
      0.5L * (1 + ImperfectionFactor(curve) * (slenderness - 0.2L) + slenderness * slenderness);
  const long double chi = 1 / (phi + std::sqrt(phi * phi - slenderness * slenderness));
  // Caps chi at 1. For example, lambda 1.0 on curve b gives Phi = 0.5 (1 + 0.34 x 0.8 + 1) =
  // 1.136, and chi = 1 / (1.136 + 0.539) = 0.597.
  return std::min<long double>(chi, 1);
}

SectionCurves CurvesOf(const SectionDimensions& s) {
  switch (s.family) {
    case SectionFamily::kRolledIH:
      // Order matters: tf over 100 takes d before the h/b test, so h 500, b 300 gives d, d with tf
      // 110, but b, c with tf 45.
      if (s.tf > 100) return {BucklingCurve::kD, BucklingCurve::kD};
      if (s.h / s.b > 1.2L && s.tf <= 40) return {BucklingCurve::kA, BucklingCurve::kB};
      return {BucklingCurve::kB, BucklingCurve::kC};
    case SectionFamily::kAngle:
    case SectionFamily::kDoubleAngle: return {BucklingCurve::kB, BucklingCurve::kB};
    case SectionFamily::kCircularHollow:
    case SectionFamily::kRectangularHollow:
      return s.coldFormed ? SectionCurves{BucklingCurve::kC, BucklingCurve::kC}
                          : SectionCurves{BucklingCurve::kA, BucklingCurve::kA};
    case SectionFamily::kUserDefined: break;
  }
  return {s.userCurve, s.userCurve};
}

}  // namespace steel
