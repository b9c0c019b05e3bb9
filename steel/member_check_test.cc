// The class limits at their edges, chi against hand values for each curve,
// the reference chord of the Eurocode worked examples, and the checks of a
// bar pulled, pushed, both, or idle.
#include "steel/member_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "steel/buckling.h"
#include "steel/section_class.h"
#include "steel/section_properties.h"
#include "steel/table_sections.h"

using namespace steel;

namespace {

SectionDimensions Hollow(long double h, long double b, long double t) {
  SectionDimensions s;
  s.family = SectionFamily::kRectangularHollow;
  s.h = h;
  s.b = b;
  s.t = t;
  return s;
}

int ClassOf(const SectionDimensions& s, long double fy) {
  return ClassifyInCompression(s, ComputeSectionProperties(s), fy).sectionClass;
}

// S235 (eps = 1): a wall of c/t = (h - 3t)/t exactly at 33, 38 and 42 is
// of class 1, 2 and 3; a hair above, of the next class.
TEST(SectionClass, InternalPartsAtTheirLimits) {
  const struct {
    long double ratio;
    int atLimit;
  } cases[] = {{33, 1}, {38, 2}, {42, 3}};
  for (const auto& c : cases) {
    const long double t = 4;
    EXPECT_EQ(ClassOf(Hollow((c.ratio + 3) * t, 40, t), 235), c.atLimit) << static_cast<double>(c.ratio);
    EXPECT_EQ(ClassOf(Hollow((c.ratio + 3) * t + 0.01L, 40, t), 235), c.atLimit + 1) << static_cast<double>(c.ratio);
  }
}

// An equal angle is class 3 while h/t <= 15 eps and (b + h)/2t <= 11.5 eps,
// so up to b/t = 11.5 eps (S355: 9.357); above it, class 4.
TEST(SectionClass, AnglesAtTheirLimit) {
  SectionDimensions s;
  s.family = SectionFamily::kAngle;
  s.r1 = 5;
  s.r2 = 2.5;
  s.t = 5;
  const long double limit = 11.5L * std::sqrt(235.0L / 355);
  s.b = s.h = limit * s.t;
  EXPECT_EQ(ClassOf(s, 355), 3);
  s.b = s.h = limit * s.t + 0.01L;
  const CompressionClass four = ClassifyInCompression(s, ComputeSectionProperties(s), 355);
  EXPECT_EQ(four.sectionClass, 4);
  EXPECT_FALSE(four.hasEffectiveArea);
}

TEST(SectionClass, CircularHollowByDOverT) {
  SectionDimensions s;
  s.family = SectionFamily::kCircularHollow;
  s.t = 2;
  const struct {
    long double dOverT;
    int sectionClass;
  } cases[] = {{50, 1}, {50.01L, 2}, {70, 2}, {90, 3}, {90.01L, 4}};
  for (const auto& c : cases) {
    s.d = c.dOverT * s.t;
    EXPECT_EQ(ClassOf(s, 235), c.sectionClass) << static_cast<double>(c.dOverT);
  }
}

// chi by hand from Phi = 0.5 [1 + alpha (lambda - 0.2) + lambda^2]:
// lambda 1.0 gives a0 0.7253 (Phi 1.052, 1 / (1.052 + 0.326656)), a 0.6656, b 0.5970, c 0.5399, d 0.4671;
// lambda 2.0 on curve c gives 0.1962; up to 0.2 chi is 1.
TEST(Buckling, ReductionForEachCurve) {
  const struct {
    BucklingCurve curve;
    long double lambda, chi;
  } cases[] = {
      {BucklingCurve::kA0, 1, 0.72534L}, {BucklingCurve::kA, 1, 0.66560L}, {BucklingCurve::kB, 1, 0.59702L},
      {BucklingCurve::kC, 1, 0.53994L},  {BucklingCurve::kD, 1, 0.46709L}, {BucklingCurve::kC, 2, 0.19618L},
      {BucklingCurve::kD, 0.2L, 1},      {BucklingCurve::kA, 0.1L, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(static_cast<double>(BucklingReduction(c.lambda, c.curve)), static_cast<double>(c.chi), 5e-6)
        << static_cast<int>(c.curve) << " at " << static_cast<double>(c.lambda);
  }
}

TEST(Buckling, CurvesOfRolledSections) {
  SectionDimensions s;
  s.family = SectionFamily::kRolledIH;
  const struct {
    long double h, b, tf;
    BucklingCurve y, z;
  } cases[] = {
      {330, 160, 11.5L, BucklingCurve::kA, BucklingCurve::kB},   // IPE330: h/b > 1.2
      {190, 200, 10, BucklingCurve::kB, BucklingCurve::kC},      // HEA200: h/b <= 1.2
      {500, 300, 45, BucklingCurve::kB, BucklingCurve::kC},      // h/b > 1.2, tf over 40
      {500, 300, 110, BucklingCurve::kD, BucklingCurve::kD},     // tf over 100
  };
  for (const auto& c : cases) {
    s.h = c.h;
    s.b = c.b;
    s.tf = c.tf;
    const SectionCurves curves = CurvesOf(s);
    EXPECT_EQ(curves.aboutY, c.y) << static_cast<double>(c.h);
    EXPECT_EQ(curves.aboutZ, c.z) << static_cast<double>(c.h);
  }
}

// The chord of the Eurocode worked example: IPE330 in S355 under 1477 kN,
// EN 1993-1-1 factors 1.00; buckling lengths 1936 mm about z (out of the
// girder's plane) and 8504 mm about y. Its web is of class 4: A_eff about
// 6095 mm2, chi_z 0.78 for 1690 kN and chi_y 0.795 for 1720 kN.
TEST(MemberCheck, TheReferenceChord) {
  const SectionDimensions s = RolledSection("IPE330").value();
  const SectionProperties p = ComputeSectionProperties(s);
  const CompressionClass cls = ClassifyInCompression(s, p, 355);
  EXPECT_EQ(cls.sectionClass, 4);
  EXPECT_NEAR(static_cast<double>(cls.effectiveArea), 6095, 6095 * 0.005);
  MemberInput in;
  in.compression = -1477e3L;
  in.area = p.area;
  in.effectiveArea = cls.effectiveArea;
  in.netArea = p.area;
  in.fy = 355;
  in.fu = 510;
  in.gammaM0 = in.gammaM1 = 1;
  in.lengthIn = 8504;
  in.radiusIn = p.radiusY;
  in.curveIn = BucklingCurve::kA;
  in.lengthOut = 1936;
  in.radiusOut = p.radiusZ;
  in.curveOut = BucklingCurve::kB;
  const MemberCheck check = CheckMember(in);
  ASSERT_TRUE(check.bucklingIn && check.bucklingOut);
  EXPECT_NEAR(static_cast<double>(check.bucklingOut->reduction), 0.78, 0.005);
  EXPECT_NEAR(static_cast<double>(check.bucklingOut->resistance), 1690e3, 1690e3 * 0.005);
  EXPECT_NEAR(static_cast<double>(check.bucklingIn->reduction), 0.795, 0.795 * 0.005);
  EXPECT_NEAR(static_cast<double>(check.bucklingIn->resistance), 1720e3, 1720e3 * 0.005);
  EXPECT_EQ(check.governing, GoverningCheck::kBucklingOut);
  EXPECT_NEAR(static_cast<double>(check.utilisation), 1477.0 / 1690, 0.005);
  EXPECT_TRUE(check.verified);
  EXPECT_FALSE(check.tensionResistance.has_value());
}

// A user's section of 10 cm2 and radii 2 cm (i = 20 mm), S235, factors
// 1.05 / 1.05 / 1.25, 2 m long, curve c. By hand: N_pl = 1000 x 235 / 1.05
// = 223809.5 N; N_u = 0.9 x 800 x 360 / 1.25 = 207360 N with A_net 8 cm2;
// lambda = 2000 / 20 = 100; N_cr = pi^2 210000 x 400000 / 2000^2
// = 207261.7 N; lambda bar = sqrt(235000 / 207261.7) = 1.064816;
// Phi = 0.5 [1 + 0.49 x 0.864816 + 1.133832] = 1.278796;
// chi = 1 / (1.278796 + sqrt(1.635319 - 1.133832)) = 0.503283;
// N_b = 0.503283 x 235000 / 1.05 = 112639.6 N.
MemberInput UserBar(long double tension, long double compression) {
  MemberInput in;
  in.tension = tension;
  in.compression = compression;
  in.area = in.effectiveArea = 1000;
  in.netArea = 800;
  in.fy = 235;
  in.fu = 360;
  in.lengthIn = in.lengthOut = 2000;
  in.radiusIn = in.radiusOut = 20;
  in.curveIn = in.curveOut = BucklingCurve::kC;
  return in;
}

TEST(MemberCheck, PulledPushedBothAndIdleByHand) {
  const MemberCheck pulled = CheckMember(UserBar(200e3L, 0));
  ASSERT_TRUE(pulled.tensionResistance.has_value());
  EXPECT_NEAR(static_cast<double>(*pulled.tensionResistance), 207360, 0.01);
  EXPECT_EQ(pulled.governing, GoverningCheck::kTension);
  EXPECT_TRUE(pulled.verified);
  EXPECT_FALSE(pulled.slendernessChecked);  // only pulled: lambda reported
  EXPECT_FALSE(pulled.bucklingIn.has_value());

  const MemberCheck pushed = CheckMember(UserBar(0, -100e3L));
  ASSERT_TRUE(pushed.bucklingIn.has_value());
  EXPECT_NEAR(static_cast<double>(pushed.bucklingIn->criticalForce), 207261.7, 0.1);
  EXPECT_NEAR(static_cast<double>(pushed.bucklingIn->slenderness), 1.064816, 1e-6);
  EXPECT_NEAR(static_cast<double>(pushed.bucklingIn->reduction), 0.503283, 1e-6);
  EXPECT_NEAR(static_cast<double>(pushed.bucklingIn->resistance), 112639.6, 0.2);
  EXPECT_NEAR(static_cast<double>(*pushed.compressionResistance), 223809.5, 0.1);
  EXPECT_NEAR(static_cast<double>(pushed.slendernessIn), 100, 1e-12);
  EXPECT_TRUE(pushed.slendernessChecked);
  EXPECT_TRUE(pushed.verified);

  // Pulled in one combination, pushed past its buckling resistance in another.
  const MemberCheck both = CheckMember(UserBar(100e3L, -120e3L));
  EXPECT_TRUE(both.tensionResistance && both.bucklingIn);
  EXPECT_FALSE(both.verified);
  EXPECT_NEAR(static_cast<double>(both.utilisation), 120e3 / 112639.6, 1e-5);

  const MemberCheck idle = CheckMember(UserBar(0, 0));
  EXPECT_EQ(idle.governing, GoverningCheck::kNone);
  EXPECT_EQ(idle.utilisation, 0);
  EXPECT_TRUE(idle.slendernessChecked);
  EXPECT_TRUE(idle.verified);
}

TEST(MemberCheck, SlendernessLimitAndClass4) {
  MemberInput in = UserBar(0, -10e3L);
  in.slendernessLimit = 99;
  const MemberCheck tooSlender = CheckMember(in);
  EXPECT_FALSE(tooSlender.verified);
  EXPECT_EQ(tooSlender.governing, GoverningCheck::kSlenderness);
  in.slendernessLimitApplies = false;  // reported, never failed
  EXPECT_TRUE(CheckMember(in).verified);
  in.slendernessLimit = 100;  // lambda = 100 exactly holds
  in.slendernessLimitApplies = true;
  EXPECT_TRUE(CheckMember(in).verified);

  MemberInput refused = UserBar(50e3L, -10e3L);
  refused.compressionRefused = true;
  const MemberCheck check = CheckMember(refused);
  EXPECT_FALSE(check.verified);
  EXPECT_EQ(check.governing, GoverningCheck::kClass4Refused);
  EXPECT_TRUE(check.tensionResistance.has_value());  // the tension is still checked
}

// N_Ed equal to N_Rd holds; a hair above fails.
TEST(MemberCheck, TheResistanceItselfHolds) {
  MemberInput in = UserBar(207360, 0);
  EXPECT_TRUE(CheckMember(in).verified);
  in.tension = std::nextafter(207360.0L, 1e9L);
  EXPECT_FALSE(CheckMember(in).verified);
}

TEST(SectionClass, EffectiveAreaOfAPlate) {
  // Internal, eps 1: c/t 50 gives lambda_p = 50 / 56.8 = 0.88028 and
  // rho = (0.88028 - 0.22) / 0.77490 = 0.85209; below 0.673 rho is 1.
  EXPECT_NEAR(static_cast<double>(PlateReduction(50, 1, true)), 0.85209, 1e-5);
  EXPECT_EQ(PlateReduction(38, 1, true), 1);
  // Outstand: c/t 20 gives lambda_p = 20 / (28.4 x 0.65574) = 1.07392,
  // rho = (1.07392 - 0.188) / 1.15331 = 0.76815.
  EXPECT_NEAR(static_cast<double>(PlateReduction(20, 1, false)), 0.76815, 1e-5);
}

}  // namespace
