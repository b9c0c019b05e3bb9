// The verification of every bar of a solved girder by the plan of its
// verification file: the bar lists expanded against the girder (a bar
// outside it, or a bar left without a section, is a fault at its place),
// the sections' steel by their thickest element, class and effective area,
// and the checks of each bar under its design force. Forces in the data
// file's unit outside, in N inside the checks; lengths of bars in the data
// file's unit, section sizes and buckling lengths in mm. The bars that
// share a section, net area, buckling lengths and slenderness limit (most
// of a regular girder's) share one computation of their resistances.
// Nothing is written here.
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
#include "verification/combined_forces.h"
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

// What a bar's resistances depend on besides its section's steel: shared,
// with the resistances worked out once, by every bar that has the same.
struct MemberSetting {
  int section = 0;
  long double length = 0;                    // of the bars, data file's unit
  long double netArea = 0;                   // mm^2
  long double lengthIn = 0, lengthOut = 0;   // buckling lengths, mm
  long double slendernessLimit = 200;
  steel::MemberResistance resistance;        // N
};

struct BarResult {
  int32_t bar = 0;
  int32_t setting = 0;                       // into GirderVerification::settings (with its length)
  long double tension = 0, compression = 0;  // design forces, data file's unit (compression <= 0)
  steel::ForceCheck check;
};

// The lines of the plan that give a bar its section, buckling lengths and
// slenderness limit (indices into plan.barLines; -1: none, the default).
struct BarLines {
  int32_t section = -1, inPlane = -1, outOfPlane = -1, slenderness = -1;
};

struct GirderVerification {
  std::vector<BarLines> lines;          // bars 1..2N-3 (entry 0 unused)
  std::vector<SectionResult> sections;  // as plan.sections
  std::vector<MemberSetting> settings;
  std::vector<BarResult> bars;          // bars 1..2N-3 in order
  bool allVerified = true;
  long double newtonsPerForceUnit = 1;  // the data file's force unit in N

  const MemberSetting& SettingOf(const BarResult& bar) const { return settings[static_cast<std::size_t>(bar.setting)]; }
  // The largest N_Ed / N_Rd of the bar's force checks.
  long double Utilisation(const BarResult& bar) const {
    return steel::Utilisation(SettingOf(bar).resistance, bar.tension * newtonsPerForceUnit,
                              bar.compression * newtonsPerForceUnit);
  }
  // A class 4 angle or CHS that the bar pushes: not verified.
  bool CompressionRefused(const BarResult& bar) const {
    return bar.compression < 0 && SettingOf(bar).resistance.compressionRefused;
  }
};

// Verifies the girder, which must have passed the solvability check, with
// `solution` its solution under the design loads, into `result`; a fault
// when the plan does not fit the girder. A result used again keeps its
// tables: verifying the same girder again allocates nothing per bar.
std::optional<text::Diagnostic> VerifyGirder(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                             const core::TrussSolution<long double>& solution,
                                             GirderVerification& result);

// The same with the design forces of the ultimate limit state's envelope:
// a bar both pulled and pushed is checked for both.
std::optional<text::Diagnostic> VerifyGirder(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                             const CombinedForces& forces, GirderVerification& result);

}  // namespace verification
