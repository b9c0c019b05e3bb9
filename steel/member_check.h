// The checks of one bar of a truss under axial force (EN 1993-1-1 6.2.3,
// 6.2.4, 6.3.1; NTC 2018 4.2.4.1): tension, compression of the section and
// flexural buckling in the girder's plane and out of it, and the
// slenderness limit. Forces in N, lengths in mm, stresses in MPa. The work
// is split in two: the resistances of a member, which depend on its
// section, steel and buckling lengths only (so the bars that share them
// share one computation), and the check of its design forces against
// them. The bar may be pulled in one combination and pushed in another:
// both are checked.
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

// What a member's resistances depend on.
struct MemberProperties {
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

struct MemberResistance {
  long double tension = 0;      // N_t,Rd = min(A fy / gM0, 0.9 A_net fu / gM2)
  long double compression = 0;  // N_c,Rd = A (A_eff) fy / gM0
  BucklingCheck in, out;
  long double slendernessIn = 0, slendernessOut = 0;  // Lcr / i
  long double slendernessLimit = 200;
  bool slendernessLimitApplies = true;
  bool compressionRefused = false;
};

MemberResistance ComputeResistance(const MemberProperties& member);

// The verdict on the design forces: the largest tension (>= 0) and the
// largest compression (<= 0). It needs no division unless the bar is both
// pulled and pushed; Utilisation gives the ratio when it is wanted.
struct ForceCheck {
  GoverningCheck governing = GoverningCheck::kNone;
  bool verified = true;
  bool slendernessChecked = false;  // pushed, or carrying no force
  bool slendernessHolds = true;
};

// The largest N_Ed / N_Rd of the force checks that apply (0 for none).
inline long double Utilisation(const MemberResistance& r, long double tension, long double compression);

// Into `out`, which is overwritten whole (no temporary on the way).
inline void CheckForces(const MemberResistance& resistance, long double tension, long double compression,
                        ForceCheck& out);

// Both steps for one member, with the resistances of the checks that apply
// (none for a compression the bar never meets).
struct MemberInput : MemberProperties {
  long double tension = 0;      // the largest tension, >= 0
  long double compression = 0;  // the largest compression, <= 0
};

struct MemberCheck : ForceCheck {
  long double utilisation = 0;
  std::optional<long double> tensionResistance;      // N_t,Rd, when pulled
  std::optional<long double> compressionResistance;  // N_c,Rd, when pushed
  std::optional<BucklingCheck> bucklingIn, bucklingOut;
  long double slendernessIn = 0, slendernessOut = 0;
};

MemberCheck CheckMember(const MemberInput& input);

namespace member_check_detail {

// The compression check with the smallest resistance: its ratio is the
// largest of the three (N / R falls as R grows), the first one on a tie.
inline GoverningCheck SmallestCompressionResistance(const MemberResistance& r, long double& smallest) {
  smallest = r.compression;
  GoverningCheck which = GoverningCheck::kCompression;
  if (r.in.resistance < smallest) {
    smallest = r.in.resistance;
    which = GoverningCheck::kBucklingIn;
  }
  if (r.out.resistance < smallest) {
    smallest = r.out.resistance;
    which = GoverningCheck::kBucklingOut;
  }
  return which;
}

}  // namespace member_check_detail

inline long double Utilisation(const MemberResistance& r, long double tension, long double compression) {
  long double ratio = tension > 0 ? tension / r.tension : 0;
  if (compression < 0 && !r.compressionRefused) {
    long double smallest = 0;
    member_check_detail::SmallestCompressionResistance(r, smallest);
    const long double pushed = -compression / smallest;
    if (pushed > ratio) ratio = pushed;
  }
  return ratio;
}

inline void CheckForces(const MemberResistance& r, long double tension, long double compression, ForceCheck& out) {
  out = ForceCheck{};
  const bool pulled = tension > 0;
  const bool pushed = compression < 0;
  if (pulled) {
    out.governing = GoverningCheck::kTension;
    out.verified = tension <= r.tension;
  }
  if (pushed && r.compressionRefused) {
    out.governing = GoverningCheck::kClass4Refused;
    out.verified = false;
  } else if (pushed) {
    long double smallest = 0;
    const GoverningCheck which = member_check_detail::SmallestCompressionResistance(r, smallest);
    // Pulled too (in another combination): the larger ratio governs, the
    // tension on a tie.
    if (!pulled || -compression / smallest > tension / r.tension) out.governing = which;
    if (!(-compression <= smallest)) out.verified = false;
  }
  out.slendernessChecked = pushed || !pulled;
  if (out.slendernessChecked) {
    out.slendernessHolds = r.slendernessIn <= r.slendernessLimit && r.slendernessOut <= r.slendernessLimit;
    if (!out.slendernessHolds && r.slendernessLimitApplies) {
      if (out.verified) out.governing = GoverningCheck::kSlenderness;
      out.verified = false;
    }
  }
}

}  // namespace steel
