// A plane cross-section as a sum of simple pieces (rectangles, the fillets
// of a rounded corner, discs), each added or taken away, and its geometric
// properties computed exactly from them: area, centroid, second moments and
// product about the centroid. The axes: y across (along the flanges), z
// up (along the web); Iy is about the horizontal axis through the centroid.
// Everything is in long double and in the units the pieces are given in.
#pragma once

#include <vector>

namespace steel {

// One piece's area, first moments about the origin and second moments and
// product about its own centroid.
struct ShapePiece {
  long double area = 0;
  long double cy = 0, cz = 0;  // the piece's centroid
  long double iyOwn = 0, izOwn = 0, iyzOwn = 0;
};

struct ShapeProperties {
  long double area = 0;
  long double cy = 0, cz = 0;      // centroid
  long double iy = 0, iz = 0;      // about the centroid's horizontal (y) and vertical (z) axes
  long double iyz = 0;             // product about the centroid's axes
  long double iMajor = 0, iMinor = 0;  // principal second moments
};

class PlaneShape {
 public:
  // The rectangle y0..y1 by z0..z1 (y0 < y1, z0 < z1).
  void AddRectangle(long double y0, long double y1, long double z0, long double z1, int sign = +1);
  // The fillet that rounds the corner at (y, z) with radius r: the square
  // r x r towards (dy, dz) (each +1 or -1) less the quarter disc whose
  // centre is at the square's far corner. Added: the material of a root
  // fillet; taken away: a rounded outer corner or a rounded toe.
  void AddFillet(long double y, long double z, int dy, int dz, long double r, int sign = +1);
  // The full disc of radius r centred at (y, z).
  void AddDisc(long double y, long double z, long double r, int sign = +1);

  ShapeProperties Properties() const;

 private:
  void Add(const ShapePiece& piece, int sign);
  std::vector<ShapePiece> pieces_;
};

// The geometry of the corner fillet of radius 1 (square less quarter disc):
// its area 1 - pi/4, the distance of its centroid from each straight side
// (0.2234), and its second moment and product about its own centroid.
struct UnitFillet {
  long double area;
  long double offset;
  long double iOwn;
  long double iyzOwn;  // for the fillet towards (+1, +1)
};
UnitFillet TheUnitFillet();

}  // namespace steel
