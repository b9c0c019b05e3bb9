// The verification of every bar of a solved girder by the plan of its
// verification file: the bar lists expanded against the girder (a bar
// outside it, or a bar left without a section, is a fault at its place),
// the sections' steel by their thickest element, class and effective area,
// and the checks of each bar under its design force. Forces in the data
// file's unit outside, in N inside the checks; lengths of bars in the data
// file's unit, section sizes and buckling lengths in mm. Nothing is
// written here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "steel/buckling.h"
#include "steel/member_check.h"
#include "steel/section_class.h"
#include "steel/steel_grade.h"
#include "text/place_scanner.h"
#include "verification/verification_plan.h"

namespace verification {

struct SectionResult {
  steel::SectionProperties properties;
  steel::SteelStrength strength;
  steel::CompressionClass compressionClass;
  steel::BucklingCurve curveIn = steel::BucklingCurve::kC, curveOut = steel::BucklingCurve::kC;
  long double radiusIn = 0, radiusOut = 0;  // mm, for buckling in the girder's plane and out of it
  bool bucklesAboutMinorAxis = false;       // one angle: both planes about v
};

struct BarResult {
  int32_t bar = 0, from = 0, to = 0;
  int section = 0;
  long double length = 0;                    // data file's unit
  long double lengthIn = 0, lengthOut = 0;   // buckling lengths, mm
  long double slendernessLimit = 200;
  long double netArea = 0;                   // mm^2
  long double tension = 0, compression = 0;  // design forces, data file's unit (compression <= 0)
  int tensionCombination = -1, compressionCombination = -1;  // none without load cases
  bool compressionRefused = false;           // a class 4 angle or CHS pushed
  steel::MemberCheck check;                  // resistances in N
};

struct GirderVerification {
  std::vector<SectionResult> sections;  // as plan.sections
  std::vector<BarResult> bars;          // bars 1..2N-3 in order
  bool allVerified = true;
};

struct VerificationOutcome {
  std::optional<text::Diagnostic> fault;  // the plan does not fit the girder
  GirderVerification result;
};

// The girder must have passed the solvability check and `solution` be its
// solution under the design loads.
VerificationOutcome VerifyGirder(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                 const core::TrussSolution<long double>& solution);

}  // namespace verification
