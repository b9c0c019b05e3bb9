/*
 * Builds the plane properties of a section as a signed sum of simple pieces: rectangles,
 * quarter-circle fillets and discs. Each piece is stored with its area, its centroid and its
 * second moments about its own centroid. Add negates these for a negative sign, so holes and
 * cut-outs subtract. Properties then sums the pieces about their common centroid by the
 * parallel-axis rule and derives the principal moments, so the pieces may be added in any order.
 */
#include "steel/plane_shape.h"

#include <cmath>
#include <numbers>

namespace steel {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

}  // namespace

// About the corner, for the fillet in 0..1 x 0..1 outside the unit quarter
// disc centred at (1, 1): area 1 - pi/4; first moment 5/6 - pi/4; second
// moment about a side 1 - 5 pi / 16; product about the corner's axes
// 1/4 + 2/3 - 1/8 - pi/4. Then moved to the fillet's own centroid.
UnitFillet TheUnitFillet() {
  const long double area = 1 - kPi / 4;
  // The centroid's distance from the corner along each axis is the first moment over the area:
  // 0.0479 / 0.2146, about 0.223 r.
  const long double offset = (5.0L / 6 - kPi / 4) / area;
  const long double iSide = 1 - 5 * kPi / 16;
  const long double productCorner = 0.25L + 2.0L / 3 - 0.125L - kPi / 4;
  // Shifts both moments from the corner's axes to the centroid by the parallel-axis rule,
  // subtracting A d^2 with the same d on both axes.
  return {area, offset, iSide - area * offset * offset, productCorner - area * offset * offset};
}

void PlaneShape::Add(const ShapePiece& piece, int sign) {
  ShapePiece signed_ = piece;
  // Only the area and the own moments flip while the centroid stays put, so the area-times-offset
  // terms in Properties flip with them.
  if (sign < 0) {
    signed_.area = -piece.area;
    signed_.iyOwn = -piece.iyOwn;
    signed_.izOwn = -piece.izOwn;
    signed_.iyzOwn = -piece.iyzOwn;
  }
  pieces_.push_back(signed_);
}

void PlaneShape::AddRectangle(long double y0, long double y1, long double z0, long double z1, int sign) {
  const long double b = y1 - y0, h = z1 - z0;
  // The own moments are b h^3/12 about y and h b^3/12 about z, with no product for an axis-aligned
  // rectangle; b 10, h 20 gives 6666.7 and 1666.7.
  Add({b * h, (y0 + y1) / 2, (z0 + z1) / 2, b * h * h * h / 12, h * b * b * b / 12, 0}, sign);
}

void PlaneShape::AddFillet(long double y, long double z, int dy, int dz, long double r, int sign) {
  const UnitFillet unit = TheUnitFillet();
  const long double r2 = r * r, r4 = r2 * r2;
  // dy and dz give the direction from the corner (y, z) toward the fillet. They place its centroid
  // and set the sign of its product moment; the moments scale as r^4 and the area as r^2.
  Add({unit.area * r2, y + dy * unit.offset * r, z + dz * unit.offset * r, unit.iOwn * r4, unit.iOwn * r4,
       dy * dz * unit.iyzOwn * r4},
      sign);
}

void PlaneShape::AddDisc(long double y, long double z, long double r, int sign) {
  const long double r2 = r * r;
  Add({kPi * r2, y, z, kPi * r2 * r2 / 4, kPi * r2 * r2 / 4, 0}, sign);
}

ShapeProperties PlaneShape::Properties() const {
  ShapeProperties p;
  long double sy = 0, sz = 0;
  for (const ShapePiece& piece : pieces_) {
    p.area += piece.area;
    sy += piece.area * piece.cy;
    sz += piece.area * piece.cz;
  }
  // Needs a nonzero net area.
  p.cy = sy / p.area;
  p.cz = sz / p.area;
  for (const ShapePiece& piece : pieces_) {
    const long double dy = piece.cy - p.cy, dz = piece.cz - p.cz;
    // Iy takes the z offset and Iz the y offset, since each moment measures distance across its
    // own axis.
    p.iy += piece.iyOwn + piece.area * dz * dz;
    p.iz += piece.izOwn + piece.area * dy * dy;
    p.iyz += piece.iyzOwn + piece.area * dy * dz;
  }
  const long double mean = (p.iy + p.iz) / 2;
  // Mohr's circle: the principal moments are the mean plus and minus sqrt(((Iy - Iz)/2)^2 +
  // Iyz^2). With Iyz 0, they are simply the larger and the smaller of Iy and Iz.
  const long double radius = std::hypot((p.iy - p.iz) / 2, p.iyz);
  p.iMajor = mean + radius;
  p.iMinor = mean - radius;
  return p;
}

}  // namespace steel
