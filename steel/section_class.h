// The class of a section in uniform compression (EN 1993-1-1 Tab. 5.2)
// and its effective area (EN 1993-1-5 4.4, psi = 1). eps = sqrt(235/fy).
// Internal parts c/t <= 33, 38, 42 eps for classes 1, 2, 3; outstand
// flanges 9, 10, 14 eps; an angle is class 3 when h/t <= 15 eps and
// (b + h)/2t <= 11.5 eps, else 4 (no plastic class is used for an axial
// force); a CHS d/t <= 50, 70, 90 eps^2. Widths: an I or H web
// c = h - 2 tf - 2 r, its flange outstand (b - tw - 2 r)/2; hollow walls
// h - 3 t and b - 3 t. Class 4 I, H and rectangular hollow sections get the
// effective area A - sum (1 - rho) c t over their parts; class 4 angles
// and CHS have none (`hasEffectiveArea` false): the caller refuses them in
// compression. The user's own section is treated as class 1-3 (`assumed`).
#pragma once

#include "steel/section.h"

namespace steel {

struct CompressionClass {
  int sectionClass = 1;       // 1..4
  long double effectiveArea = 0;  // the gross area below class 4
  bool hasEffectiveArea = true;
  bool assumed = false;       // the user's own section: not classified
};

long double Epsilon(long double fy);

// The reduction of a plate of slenderness c/t (EN 1993-1-5 4.4, psi = 1):
// internal parts with k_sigma 4, outstands with 0.43; never above 1.
long double PlateReduction(long double widthToThickness, long double epsilon, bool internal);

CompressionClass ClassifyInCompression(const SectionDimensions& section, const SectionProperties& properties,
                                       long double fy);

}  // namespace steel
