#include "steel/section_properties.h"

#include <algorithm>
#include <cmath>

#include "steel/plane_shape.h"

namespace steel {

namespace {


void SetRadii(SectionProperties& p) {
  p.radiusY = std::sqrt(p.iy / p.area);
  p.radiusZ = std::sqrt(p.iz / p.area);
  p.radiusV = std::sqrt(p.iv / p.area);
}

// The properties of a shape whose weakest axis is y or z (I, H, hollow).
SectionProperties FromShape(const ShapeProperties& p, long double thickest) {
  SectionProperties out;
  out.area = p.area;
  out.iy = p.iy;
  out.iz = p.iz;
  out.iv = std::min(p.iy, p.iz);
  out.thickest = thickest;
  SetRadii(out);
  return out;
}

// Centred on the web: flanges top and bottom, the web between them, a root
// fillet in each of the four corners between web and flange.
SectionProperties RolledIH(const SectionDimensions& s) {
  PlaneShape shape;
  const long double top = s.h / 2, inner = s.h / 2 - s.tf;
  shape.AddRectangle(-s.b / 2, s.b / 2, inner, top);
  shape.AddRectangle(-s.b / 2, s.b / 2, -top, -inner);
  shape.AddRectangle(-s.tw / 2, s.tw / 2, -inner, inner);
  for (const int side : {-1, 1}) {
    for (const int level : {-1, 1}) shape.AddFillet(side * s.tw / 2, level * inner, side, -level, s.r);
  }
  return FromShape(shape.Properties(), std::max(s.tw, s.tf));
}

// The heel at the origin, one leg along y and one along z; the root fillet
// in the inner corner, the toe of each leg rounded on its inner edge.
ShapeProperties AngleShape(long double b, long double t, long double r1, long double r2) {
  PlaneShape shape;
  shape.AddRectangle(0, b, 0, t);
  shape.AddRectangle(0, t, t, b);
  shape.AddFillet(t, t, 1, 1, r1);
  shape.AddFillet(b, t, -1, -1, r2, -1);
  shape.AddFillet(t, b, -1, -1, r2, -1);
  return shape.Properties();
}

SectionProperties Angle(const SectionDimensions& s) {
  const ShapeProperties p = AngleShape(s.b, s.t, s.r1, s.r2);
  SectionProperties out;
  out.area = p.area;
  out.iy = p.iy;
  out.iz = p.iz;
  out.iv = p.iMinor;
  out.centroidDistance = p.cy;
  out.thickest = s.t;
  SetRadii(out);
  return out;
}

// Two angles acting as one member: in the plane about the axis parallel to
// the legs, out of it about the gusset's middle plane.
SectionProperties DoubleAngle(const SectionDimensions& s) {
  const SectionProperties one = Angle(s);
  SectionProperties out = one;
  out.area = 2 * one.area;
  out.iy = 2 * one.iy;
  const long double arm = one.centroidDistance + s.gusset / 2;
  out.iz = 2 * (one.iz + one.area * arm * arm);
  out.iv = std::min(out.iy, out.iz);
  SetRadii(out);
  return out;
}

SectionProperties CircularHollow(const SectionDimensions& s) {
  PlaneShape shape;
  shape.AddDisc(0, 0, s.d / 2);
  shape.AddDisc(0, 0, s.d / 2 - s.t, -1);
  return FromShape(shape.Properties(), s.t);
}

// The outer rounded rectangle less the inner one: each is its rectangle
// less a fillet at every corner.
SectionProperties RectangularHollow(const SectionDimensions& s) {
  const CornerRadii radii = HollowCornerRadii(s.t, s.coldFormed);
  PlaneShape shape;
  const auto rounded = [&](long double width, long double depth, long double radius, int sign) {
    shape.AddRectangle(-width / 2, width / 2, -depth / 2, depth / 2, sign);
    for (const int side : {-1, 1}) {
      for (const int level : {-1, 1}) shape.AddFillet(side * width / 2, level * depth / 2, -side, -level, radius, -sign);
    }
  };
  rounded(s.b, s.h, radii.outside, +1);
  rounded(s.b - 2 * s.t, s.h - 2 * s.t, radii.inside, -1);
  return FromShape(shape.Properties(), s.t);
}

SectionProperties UserDefined(const SectionDimensions& s) {
  SectionProperties out;
  out.area = s.userArea;
  out.radiusY = s.userRadiusY;
  out.radiusZ = s.userRadiusZ;
  out.radiusV = std::min(s.userRadiusY, s.userRadiusZ);
  out.iy = out.area * out.radiusY * out.radiusY;
  out.iz = out.area * out.radiusZ * out.radiusZ;
  out.iv = out.area * out.radiusV * out.radiusV;
  return out;
}

}  // namespace

CornerRadii HollowCornerRadii(long double t, bool coldFormed) {
  if (!coldFormed) return {1.5L * t, 1.0L * t};
  if (t <= 6) return {2 * t, t};
  if (t <= 10) return {2.5L * t, 1.5L * t};
  return {3 * t, 2 * t};
}

SectionProperties ComputeSectionProperties(const SectionDimensions& section) {
  switch (section.family) {
    case SectionFamily::kRolledIH: return RolledIH(section);
    case SectionFamily::kAngle: return Angle(section);
    case SectionFamily::kDoubleAngle: return DoubleAngle(section);
    case SectionFamily::kCircularHollow: return CircularHollow(section);
    case SectionFamily::kRectangularHollow: return RectangularHollow(section);
    case SectionFamily::kUserDefined: break;
  }
  return UserDefined(section);
}

}  // namespace steel
