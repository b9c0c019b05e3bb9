// A steel section as the verification uses it: its family, its nominal
// dimensions (mm), and what follows from them (section_properties.h): the
// area, the second moments and radii of gyration, the thickest element.
// Sizes in mm, areas in mm^2, second moments in mm^4.
#pragma once

namespace steel {

enum class SectionFamily {
  kRolledIH,      // IPE, HEA, HEB, HEM: h, b, tw, tf, r
  kAngle,         // one equal angle: b, t, r1 (root), r2 (toe)
  kDoubleAngle,   // two equal angles back to back on a gusset s thick
  kCircularHollow,  // CHS: d, t
  kRectangularHollow,  // SHS and RHS: h (depth), b, t; hot-finished or cold-formed
  kUserDefined,   // A and radii given; treated as class 1-3
};

// The buckling curves of EN 1993-1-1 Tab. 6.2, with their imperfection
// factors (ImperfectionFactor in buckling.h).
enum class BucklingCurve { kA0, kA, kB, kC, kD };

struct SectionDimensions {
  SectionFamily family = SectionFamily::kUserDefined;
  long double h = 0, b = 0;   // depth and width (an angle's legs: b)
  long double tw = 0, tf = 0;  // web and flange of an I or H
  long double t = 0;          // wall or leg thickness
  long double r = 0;          // root radius of an I or H
  long double r1 = 0, r2 = 0;  // root and toe radii of an angle
  long double d = 0;          // outside diameter of a CHS
  long double gusset = 10;    // s of two angles
  bool coldFormed = true;     // hollow sections: cold-formed (EN 10219) or hot-finished (EN 10210)
  // The user's own section.
  long double userArea = 0, userRadiusY = 0, userRadiusZ = 0;
  BucklingCurve userCurve = BucklingCurve::kC;
};

struct SectionProperties {
  long double area = 0;
  // I and H: y is the strong axis (parallel to the flanges), z the weak one.
  // Hollow sections: y is parallel to b (the strong axis when h >= b).
  // One angle: y and z are parallel to its legs (equal), v its weakest
  // principal axis. Two angles: y in the girder's plane (about the legs
  // against the gusset), z out of it.
  long double iy = 0, iz = 0, iv = 0;           // second moments
  long double radiusY = 0, radiusZ = 0, radiusV = 0;
  long double centroidDistance = 0;             // an angle's e: centroid to the back of a leg
  long double thickest = 0;                     // the thickest element, for the strength of the steel
};

}  // namespace steel
