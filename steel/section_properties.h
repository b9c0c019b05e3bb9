// The properties of a section computed from its nominal dimensions, never
// typed: rectangles, the root fillets added and the rounded toes and
// corners taken away exactly (a quarter-circle fillet is (1 - pi/4) r^2,
// its centroid 0.2234 r from each straight side). Hollow sections take the
// corner radii of their standard: hot-finished (EN 10210-2) outside 1.5 t,
// inside 1.0 t; cold-formed (EN 10219-2) 2 t / 1 t for t <= 6, 2.5 t /
// 1.5 t for t <= 10, 3 t / 2 t above.
#pragma once

#include "steel/section.h"

namespace steel {

SectionProperties ComputeSectionProperties(const SectionDimensions& section);

// The outside and inside corner radii of a rectangular hollow section.
struct CornerRadii {
  long double outside, inside;
};
CornerRadii HollowCornerRadii(long double t, bool coldFormed);

}  // namespace steel
