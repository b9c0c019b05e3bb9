// Flexural buckling of a member in compression (EN 1993-1-1 6.3.1): the
// imperfection factor of each curve, the reduction chi from the
// non-dimensional slenderness, and the curve a section takes in each plane
// (Tab. 6.2).
#pragma once

#include "steel/section.h"

namespace steel {

// alpha = 0.13, 0.21, 0.34, 0.49, 0.76 for a0, a, b, c, d.
long double ImperfectionFactor(BucklingCurve curve);

// chi = 1 for lambda <= 0.2; otherwise 1 / (Phi + sqrt(Phi^2 - lambda^2)),
// Phi = 0.5 [1 + alpha (lambda - 0.2) + lambda^2], never above 1.
long double BucklingReduction(long double slenderness, BucklingCurve curve);

// The curves about the section's y and z axes (section.h): rolled I and H
// by h/b and tf; angles, two angles b; hollow sections a hot-finished, c
// cold-formed; the user's own its given curve.
struct SectionCurves {
  BucklingCurve aboutY, aboutZ;
};
SectionCurves CurvesOf(const SectionDimensions& section);

}  // namespace steel
