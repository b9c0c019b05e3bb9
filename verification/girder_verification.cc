#include "verification/girder_verification.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/solver.h"
#include "steel/section_properties.h"
#include "text/number_list.h"

namespace verification {

namespace {

// What the lines of the plan give each bar, the later line winning.
struct BarSetting {
  int section = -1;
  std::optional<long double> netArea;
  BucklingLength in, out;
  long double slendernessLimit = 200;
};

std::optional<text::Diagnostic> AssignBars(const VerificationPlan& plan, int32_t barCount,
                                           std::vector<BarSetting>& settings) {
  settings.assign(static_cast<std::size_t>(barCount) + 1, BarSetting{});
  std::vector<int32_t> bars;
  for (const BarLine& line : plan.barLines) {
    if (const std::optional<int32_t> outside =
            text::ExpandNumberList(line.bars, barCount, text::NumberOrder::kAscending, bars)) {
      return text::Diagnostic{line.listPlace, "l'asta " + std::to_string(*outside) + " non e' nella trave (aste 1-" +
                                                  std::to_string(barCount) + ")"};
    }
    for (const int32_t bar : bars) {
      BarSetting& setting = settings[static_cast<std::size_t>(bar)];
      switch (line.kind) {
        case BarLineKind::kSection:
          setting.section = line.section;
          setting.netArea = line.netArea;
          break;
        case BarLineKind::kBucklingLengths:
          if (line.inPlane) setting.in = *line.inPlane;
          if (line.outOfPlane) setting.out = *line.outOfPlane;
          break;
        case BarLineKind::kSlenderness: setting.slendernessLimit = line.slendernessLimit; break;
      }
    }
  }
  std::vector<int32_t> bare;
  for (int32_t bar = 1; bar <= barCount; ++bar) {
    if (settings[static_cast<std::size_t>(bar)].section < 0) bare.push_back(bar);
  }
  if (bare.empty()) return std::nullopt;
  return text::Diagnostic{plan.dataPlace, (bare.size() == 1 ? "l'asta " : "le aste ") + text::ListText(bare) +
                                              (bare.size() == 1 ? " non ha un profilo" : " non hanno un profilo") +
                                              ": darlo con 'aste ELENCO PROFILO'"};
}

std::optional<text::Diagnostic> SectionOf(const VerificationPlan& plan, const SectionUse& use, SectionResult& out) {
  const steel::SectionDimensions& d = use.dimensions;
  out.properties = steel::ComputeSectionProperties(d);
  if (plan.grade) {
    const std::optional<steel::SteelStrength> strength = steel::GradeStrength(*plan.grade, out.properties.thickest);
    if (!strength) {
      std::string thickness = std::to_string(static_cast<double>(out.properties.thickest));
      thickness.erase(thickness.find_last_not_of('0') + 1);
      if (thickness.back() == '.') thickness.pop_back();
      return text::Diagnostic{use.place, "'" + use.label + "' ha un elemento spesso " + thickness +
                                             " mm: oltre 80 mm l'acciaio va dato con fy=VAL fu=VAL"};
    }
    out.strength = *strength;
  } else {
    out.strength = {plan.givenFy, plan.givenFu};
  }
  out.compressionClass = steel::ClassifyInCompression(d, out.properties, out.strength.fy);
  const steel::SectionCurves curves = steel::CurvesOf(d);
  const steel::SectionProperties& p = out.properties;
  if (d.family == steel::SectionFamily::kAngle) {
    out.bucklesAboutMinorAxis = true;
    out.radiusIn = out.radiusOut = p.radiusV;
    out.curveIn = out.curveOut = curves.aboutY;
  } else if (use.weakAxisInPlane) {
    out.radiusIn = p.radiusZ;
    out.radiusOut = p.radiusY;
    out.curveIn = curves.aboutZ;
    out.curveOut = curves.aboutY;
  } else {
    out.radiusIn = p.radiusY;
    out.radiusOut = p.radiusZ;
    out.curveIn = curves.aboutY;
    out.curveOut = curves.aboutZ;
  }
  return std::nullopt;
}

long double Buckling(const BucklingLength& length, long double barLength) {
  return length.absolute ? length.value : length.value * barLength;
}

void VerifyBar(const VerificationPlan& plan, const SectionResult& section, const BarSetting& setting,
               long double force, BarResult& bar) {
  const long double lengthMm = bar.length * plan.length.factor;
  bar.lengthIn = Buckling(setting.in, lengthMm);
  bar.lengthOut = Buckling(setting.out, lengthMm);
  bar.slendernessLimit = setting.slendernessLimit;
  bar.netArea = setting.netArea.value_or(section.properties.area);
  bar.tension = force > 0 ? force : 0;
  bar.compression = force < 0 ? force : 0;
  bar.compressionRefused = bar.compression < 0 && !section.compressionClass.hasEffectiveArea;
  steel::MemberInput in;
  in.tension = bar.tension * plan.force.factor;
  in.compression = bar.compression * plan.force.factor;
  in.area = section.properties.area;
  in.effectiveArea = section.compressionClass.effectiveArea;
  in.netArea = bar.netArea;
  in.fy = section.strength.fy;
  in.fu = section.strength.fu;
  in.youngModulus = plan.youngModulus;
  in.gammaM0 = plan.factors.gammaM0;
  in.gammaM1 = plan.factors.gammaM1;
  in.gammaM2 = plan.factors.gammaM2;
  in.lengthIn = bar.lengthIn;
  in.lengthOut = bar.lengthOut;
  in.radiusIn = section.radiusIn;
  in.radiusOut = section.radiusOut;
  in.curveIn = section.curveIn;
  in.curveOut = section.curveOut;
  in.slendernessLimit = setting.slendernessLimit;
  in.slendernessLimitApplies = plan.code == DesignCode::kNtc2018;
  in.compressionRefused = bar.compressionRefused;
  bar.check = steel::CheckMember(in);
}

}  // namespace

VerificationOutcome VerifyGirder(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                 const core::TrussSolution<long double>& solution) {
  VerificationOutcome outcome;
  const int32_t barCount = core::BarCountOf(girder.nodeCount);
  std::vector<BarSetting> settings;
  if ((outcome.fault = AssignBars(plan, barCount, settings))) return outcome;
  GirderVerification& result = outcome.result;
  result.sections.resize(plan.sections.size());
  for (std::size_t s = 0; s < plan.sections.size(); ++s) {
    if ((outcome.fault = SectionOf(plan, plan.sections[s], result.sections[s]))) return outcome;
  }
  result.bars.resize(static_cast<std::size_t>(barCount));
  for (int32_t k = 1; k <= barCount; ++k) {
    BarResult& bar = result.bars[static_cast<std::size_t>(k) - 1];
    const core::BarEnds ends = core::BarEndNodes(k);
    const BarSetting& setting = settings[static_cast<std::size_t>(k)];
    bar.bar = k;
    bar.from = ends.a;
    bar.to = ends.b;
    bar.section = setting.section;
    bar.length = core::BarLength(girder, k);
    VerifyBar(plan, result.sections[static_cast<std::size_t>(setting.section)], setting,
              solution.barForce[static_cast<std::size_t>(k)], bar);
    result.allVerified = result.allVerified && bar.check.verified;
  }
  return outcome;
}

}  // namespace verification
