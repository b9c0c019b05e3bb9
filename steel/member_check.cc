#include "steel/member_check.h"

#include <cmath>
#include <numbers>

#include "steel/buckling.h"

namespace steel {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

BucklingCheck Buckling(const MemberInput& in, long double length, long double radius, BucklingCurve curve) {
  BucklingCheck check;
  const long double secondMoment = in.area * radius * radius;
  check.criticalForce = kPi * kPi * in.youngModulus * secondMoment / (length * length);
  check.slenderness = std::sqrt(in.effectiveArea * in.fy / check.criticalForce);
  check.reduction = BucklingReduction(check.slenderness, curve);
  check.resistance = check.reduction * in.effectiveArea * in.fy / in.gammaM1;
  return check;
}

// Takes in one force check: its ratio, and whether it holds exactly.
void Take(MemberCheck& out, long double force, long double resistance, GoverningCheck which) {
  const long double ratio = force / resistance;
  if (ratio > out.utilisation || out.governing == GoverningCheck::kNone) {
    out.utilisation = ratio;
    out.governing = which;
  }
  if (!(force <= resistance)) out.verified = false;
}

}  // namespace

MemberCheck CheckMember(const MemberInput& in) {
  MemberCheck out;
  out.slendernessIn = in.lengthIn / in.radiusIn;
  out.slendernessOut = in.lengthOut / in.radiusOut;
  const bool pulled = in.tension > 0;
  const bool pushed = in.compression < 0;
  if (pulled) {
    const long double plastic = in.area * in.fy / in.gammaM0;
    const long double ultimate = 0.9L * in.netArea * in.fu / in.gammaM2;
    out.tensionResistance = std::fmin(plastic, ultimate);
    Take(out, in.tension, *out.tensionResistance, GoverningCheck::kTension);
  }
  if (pushed && in.compressionRefused) {
    out.governing = GoverningCheck::kClass4Refused;
    out.verified = false;
  } else if (pushed) {
    const long double force = -in.compression;
    out.compressionResistance = in.effectiveArea * in.fy / in.gammaM0;
    out.bucklingIn = Buckling(in, in.lengthIn, in.radiusIn, in.curveIn);
    out.bucklingOut = Buckling(in, in.lengthOut, in.radiusOut, in.curveOut);
    Take(out, force, *out.compressionResistance, GoverningCheck::kCompression);
    Take(out, force, out.bucklingIn->resistance, GoverningCheck::kBucklingIn);
    Take(out, force, out.bucklingOut->resistance, GoverningCheck::kBucklingOut);
  }
  out.slendernessChecked = pushed || !pulled;
  if (out.slendernessChecked) {
    const long double largest = std::fmax(out.slendernessIn, out.slendernessOut);
    out.slendernessHolds = largest <= in.slendernessLimit;
    if (!out.slendernessHolds && in.slendernessLimitApplies) {
      if (out.verified) out.governing = GoverningCheck::kSlenderness;
      out.verified = false;
    }
  }
  return out;
}

}  // namespace steel
