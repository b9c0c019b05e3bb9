/*
 * Classifies a section in uniform compression and, for class 4 I, H and rectangular hollow
 * sections, works out a reduced area. ClassifyInCompression picks the plates of the section's
 * family. FromPlates takes the worst class over those plates and, only at class 4, subtracts what
 * each plate loses through PlateReduction. Angles, CHS and the user's own section are decided
 * directly, without plates.
 */
#include "steel/section_class.h"

#include <algorithm>
#include <cmath>

namespace steel {

namespace {

// Classes 1, 2, 3 of a part by the limits of its kind; 4 above them.
int PartClass(long double ratio, long double l1, long double l2, long double l3) {
  // The limits are inclusive: a ratio exactly at l1 is still class 1.
  if (ratio <= l1) return 1;
  if (ratio <= l2) return 2;
  if (ratio <= l3) return 3;
  return 4;
}

int InternalClass(long double ratio, long double e) { return PartClass(ratio, 33 * e, 38 * e, 42 * e); }
int OutstandClass(long double ratio, long double e) { return PartClass(ratio, 9 * e, 10 * e, 14 * e); }

// One plate of a section: its width c, thickness t and kind.
struct Plate {
  long double c, t;
  bool internal;
  int count;
};

// The section takes the highest class of its plates: a class 1 web with class 4 outstands makes a
// class 4 section.
CompressionClass FromPlates(const Plate* plates, int plateCount, long double area, long double e) {
  CompressionClass result;
  result.effectiveArea = area;
  for (int i = 0; i < plateCount; ++i) {
    const Plate& p = plates[i];
    const long double ratio = p.c / p.t;
    result.sectionClass =
        std::max(result.sectionClass, p.internal ? InternalClass(ratio, e) : OutstandClass(ratio, e));
  }
  if (result.sectionClass < 4) return result;
  // A plate at or below its slenderness limit gets rho 1 and removes nothing, so the loop can run
  // over every plate.
  for (int i = 0; i < plateCount; ++i) {
    const Plate& p = plates[i];
    const long double rho = PlateReduction(p.c / p.t, e, p.internal);
    result.effectiveArea -= p.count * (1 - rho) * p.c * p.t;
  }
  return result;
}

}  // namespace

// For fy = 355, eps = sqrt(235/355) = 0.814.
long double Epsilon(long double fy) { return std::sqrt(235 / fy); }

long double PlateReduction(long double widthToThickness, long double epsilon, bool internal) {
  const long double kSigma = internal ? 4.0L : 0.43L;
  // Example: an internal plate with c/t = 50 at eps = 1 has slenderness 50 / (28.4 x 2) = 0.880.
  // That is above 0.673, so rho = (0.880 - 0.22) / 0.880^2 = 0.852.
  const long double slenderness = widthToThickness / (28.4L * epsilon * std::sqrt(kSigma));
  const long double limit = internal ? 0.673L : 0.748L;
  if (slenderness <= limit) return 1;
  const long double rho =
      (slenderness - (internal ? 0.22L : 0.188L)) / (slenderness * slenderness);
  return std::min<long double>(rho, 1);
}

CompressionClass ClassifyInCompression(const SectionDimensions& s, const SectionProperties& properties,
                                       long double fy) {
  const long double e = Epsilon(fy);
  switch (s.family) {
    case SectionFamily::kRolledIH: {
      const Plate plates[] = {{s.h - 2 * s.tf - 2 * s.r, s.tw, true, 1},
                              {(s.b - s.tw - 2 * s.r) / 2, s.tf, false, 4}};
      return FromPlates(plates, 2, properties.area, e);
    }
    case SectionFamily::kRectangularHollow: {
      const Plate plates[] = {{s.h - 3 * s.t, s.t, true, 2}, {s.b - 3 * s.t, s.t, true, 2}};
      return FromPlates(plates, 2, properties.area, e);
    }
    case SectionFamily::kAngle:
    case SectionFamily::kDoubleAngle: {
      CompressionClass result;
      result.effectiveArea = properties.area;
      // For an equal angle h = b, so both checks are written with b.
      const bool class3 = s.b / s.t <= 15 * e && (s.b + s.b) / (2 * s.t) <= 11.5L * e;
      result.sectionClass = class3 ? 3 : 4;
      result.hasEffectiveArea = class3;
      return result;
    }
    case SectionFamily::kCircularHollow: {
      CompressionClass result;
      result.effectiveArea = properties.area;
      result.sectionClass = PartClass(s.d / s.t, 50 * e * e, 70 * e * e, 90 * e * e);
      // A class 4 CHS gets no effective area, and the caller refuses it.
      result.hasEffectiveArea = result.sectionClass < 4;
      return result;
    }
    case SectionFamily::kUserDefined: break;
  }
  // The user's own section reaches here: class 3 with the gross area, marked as assumed.
  CompressionClass result;
  result.sectionClass = 3;
  result.effectiveArea = properties.area;
  result.assumed = true;
  return result;
}

}  // namespace steel
