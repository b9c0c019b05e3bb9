/*
 * Computes a truss bar's resistances once from its properties, then checks its design forces
 * against them through the header's inline CheckForces and Utilisation. ComputeResistance fills
 * the tension resistance, the section's compression resistance and one BucklingCheck per plane.
 * Each BucklingCheck comes from Buckling, which chains the critical force, slenderness, chi and
 * N_b,Rd. CheckMember calls both steps and copies into its result only the resistances of the
 * checks that the forces bring into play.
 */
#include "steel/member_check.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "steel/buckling.h"

namespace steel {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// A length so short that its square is zero buckles at no finite force; a
// critical force that falls to zero (a length too long for the number
// range) leaves nothing of the resistance (chi 0).
BucklingCheck Buckling(const MemberProperties& m, long double length, long double radius, BucklingCurve curve) {
  BucklingCheck check;
  // The second moment comes back from the area and radius as I = A i^2; 1000 mm2 and 20 mm give
  // 400000 mm4.
  const long double secondMoment = m.area * radius * radius;
  const long double lengthSquared = length * length;
  check.criticalForce = lengthSquared > 0 ? kPi * kPi * m.youngModulus * secondMoment / lengthSquared
                                          : std::numeric_limits<long double>::infinity();
  // The slenderness uses the effective area, so a class 4 section is judged on A_eff fy.
  check.slenderness = check.criticalForce > 0 ? std::sqrt(m.effectiveArea * m.fy / check.criticalForce)
                                              : std::numeric_limits<long double>::infinity();
  check.reduction = BucklingReduction(check.slenderness, curve);
  // The buckling resistance is divided by gammaM1, not gammaM0.
  check.resistance = check.reduction * m.effectiveArea * m.fy / m.gammaM1;
  return check;
}

}  // namespace

MemberResistance ComputeResistance(const MemberProperties& m) {
  MemberResistance r;
  // The geometric slenderness Lcr / i, which is set against the limit; 2000 / 20 gives 100.
  r.slendernessIn = m.lengthIn / m.radiusIn;
  r.slendernessOut = m.lengthOut / m.radiusOut;
  r.slendernessLimit = m.slendernessLimit;
  r.slendernessLimitApplies = m.slendernessLimitApplies;
  r.compressionRefused = m.compressionRefused;
  // The smaller of gross yielding and net-section fracture: 1000 x 235 / 1.05 = 223809.5 against
  // 0.9 x 800 x 360 / 1.25 = 207360, so 207360.
  r.tension = std::fmin(m.area * m.fy / m.gammaM0, 0.9L * m.netArea * m.fu / m.gammaM2);
  r.compression = m.effectiveArea * m.fy / m.gammaM0;
  r.in = Buckling(m, m.lengthIn, m.radiusIn, m.curveIn);
  r.out = Buckling(m, m.lengthOut, m.radiusOut, m.curveOut);
  return r;
}

MemberCheck CheckMember(const MemberInput& input) {
  const MemberResistance r = ComputeResistance(input);
  MemberCheck check;
  // CheckForces assigns only the ForceCheck base of check, so the fields set after it are not
  // cleared.
  CheckForces(r, input.tension, input.compression, check);
  check.utilisation = Utilisation(r, input.tension, input.compression);
  check.slendernessIn = r.slendernessIn;
  check.slendernessOut = r.slendernessOut;
  if (input.tension > 0) check.tensionResistance = r.tension;
  // A refused class 4 compression reports no compression or buckling resistance, while a pulled
  // bar still reports its tension resistance.
  if (input.compression < 0 && !r.compressionRefused) {
    check.compressionResistance = r.compression;
    check.bucklingIn = r.in;
    check.bucklingOut = r.out;
  }
  return check;
}

}  // namespace steel
