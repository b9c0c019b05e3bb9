// The checks of one bar of a truss under axial force (EN 1993-1-1 6.2.3,
// 6.2.4, 6.3.1; NTC 2018 4.2.4.1): tension, compression of the section and
// flexural buckling in the girder's plane and out of it, and the
// slenderness limit. Forces in N, lengths in mm, stresses in MPa. The bar
// may be pulled in one combination and pushed in another: both are checked.
#pragma once

#include <optional>

#include "steel/section.h"

namespace steel {

enum class GoverningCheck {
  kNone,            // no force, nothing to check
  kTension,         // N_t,Rd
  kCompression,     // N_c,Rd of the section
  kBucklingIn,      // N_b,Rd in the girder's plane
  kBucklingOut,     // N_b,Rd out of it
  kSlenderness,     // lambda above its limit (every force check holds)
  kClass4Refused,   // a class 4 angle or CHS pushed: not verified
};

struct MemberInput {
  long double tension = 0;      // the largest tension, >= 0
  long double compression = 0;  // the largest compression, <= 0
  long double area = 0, effectiveArea = 0, netArea = 0;
  long double fy = 0, fu = 0, youngModulus = 210000;
  long double gammaM0 = 1.05L, gammaM1 = 1.05L, gammaM2 = 1.25L;
  long double lengthIn = 0, lengthOut = 0;  // buckling lengths
  long double radiusIn = 0, radiusOut = 0;  // radii of gyration for each plane
  BucklingCurve curveIn = BucklingCurve::kC, curveOut = BucklingCurve::kC;
  long double slendernessLimit = 200;
  bool slendernessLimitApplies = true;  // false: reported, never failed
  bool compressionRefused = false;      // class 4 without an effective area
};

// One buckling plane.
struct BucklingCheck {
  long double criticalForce = 0;      // N_cr
  long double slenderness = 0;        // lambda bar
  long double reduction = 1;          // chi
  long double resistance = 0;         // N_b,Rd
};

struct MemberCheck {
  std::optional<long double> tensionResistance;      // N_t,Rd, when pulled
  std::optional<long double> compressionResistance;  // N_c,Rd, when pushed
  std::optional<BucklingCheck> bucklingIn, bucklingOut;
  long double slendernessIn = 0, slendernessOut = 0;  // Lcr / i
  bool slendernessChecked = false;   // pushed, or carrying no force
  bool slendernessHolds = true;
  long double utilisation = 0;       // the largest N_Ed / N_Rd
  GoverningCheck governing = GoverningCheck::kNone;
  bool verified = true;
};

MemberCheck CheckMember(const MemberInput& input);

}  // namespace steel
