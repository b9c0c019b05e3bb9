/*
 * Verifies each bar of a girder. First it resolves which bar lines give each bar its section,
 * buckling lengths and slenderness limit. It then computes each listed section's properties,
 * strength, compression class and buckling radii and curves, builds one member resistance per
 * distinct setting, and checks every bar's tension and compression against it. Design forces come
 * either from a single solution or from the ultimate envelope of combined cases, and both paths go
 * through VerifyBars. Bars that share lines and projection sizes share a setting, found by
 * SettingIndex, which compares recent bars by value before hashing bits. A data fault returns a
 * Diagnostic and stops the verification.
 */
#include "verification/girder_verification.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "core/solver.h"
#include "steel/section_properties.h"
#include "text/number_list.h"

namespace verification {

namespace {

// The first number of `list` outside 1..largest, if there is one.
std::optional<int32_t> Outside(const text::NumberList& list, int32_t largest) {
  // A list of any other kind covers every bar, so nothing can lie outside.
  if (list.kind != text::NumberList::Kind::kListed) return std::nullopt;
  for (const text::NumberRange& range : list.ranges) {
    // `first` is checked at both ends and `last` only against the top: with 10 bars, 3-12 reports
    // 12 and 0-4 reports 0.
    if (range.first < 1 || range.first > largest) return range.first;
    if (range.last > largest) return range.last;
  }
  return std::nullopt;
}

// Calls `give(bar)` for each bar of the list (all of them for "tutte").
template <class Give>
void ForEachBar(const text::NumberList& list, int32_t barCount, Give give) {
  if (list.kind != text::NumberList::Kind::kListed) {
    for (int32_t bar = 1; bar <= barCount; ++bar) give(bar);
    return;
  }
  for (const text::NumberRange& range : list.ranges) {
    // Ranges are inclusive. A bar named twice by one line just receives the same index again.
    for (int32_t bar = range.first; bar <= range.last; ++bar) give(bar);
  }
}

std::optional<text::Diagnostic> AssignBars(const VerificationPlan& plan, int32_t barCount,
                                           std::vector<BarLines>& assigned) {
  // Slot 0 is unused. Lines are applied in order, so a later line's index overwrites an earlier
  // one's.
  assigned.assign(static_cast<std::size_t>(barCount) + 1, BarLines{});  // the later line wins
  for (std::size_t i = 0; i < plan.barLines.size(); ++i) {
    const BarLine& line = plan.barLines[i];
    // The first line naming a bar beyond the girder stops everything, before any of its bars is
    // assigned.
    if (const std::optional<int32_t> outside = Outside(line.bars, barCount)) {
      return text::Diagnostic{line.listPlace, std::string("l'asta ") + std::to_string(*outside) + " non e' nella trave (aste 1-" +
                                                  std::to_string(barCount) + ")"};
    }
    // The line's index is stored, not the line: SettingIndex later reads plan.barLines through it.
    const auto index = static_cast<int32_t>(i);
    ForEachBar(line.bars, barCount, [&](int32_t bar) {
      BarLines& lines = assigned[static_cast<std::size_t>(bar)];
      switch (line.kind) {
        case BarLineKind::kSection: lines.section = index; break;
        case BarLineKind::kBucklingLengths:
          // A buckling line may give only one plane; the other plane keeps whatever an earlier
          // line set.
          if (line.inPlane) lines.inPlane = index;
          if (line.outOfPlane) lines.outOfPlane = index;
          break;
        case BarLineKind::kSlenderness: lines.slenderness = index; break;
      }
    });
  }
  // Every bar without a section is collected, so that one message names them all.
  std::vector<int32_t> bare;
  for (int32_t bar = 1; bar <= barCount; ++bar) {
    if (assigned[static_cast<std::size_t>(bar)].section < 0) bare.push_back(bar);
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
    // The strength depends on the thickest element. It is absent when the grade has no value for
    // that thickness.
    const std::optional<steel::SteelStrength> strength = steel::GradeStrength(*plan.grade, out.properties.thickest);
    if (!strength) {
      // to_string gives six decimals, so trailing zeros are trimmed: 85.500000 becomes 85.5 and
      // 90.000000 becomes 90.
      std::string thickness = std::to_string(static_cast<double>(out.properties.thickest));
      thickness.erase(thickness.find_last_not_of('0') + 1);
      if (thickness.back() == '.') thickness.pop_back();
      return text::Diagnostic{use.place, std::string("'") + use.label + "' ha un elemento spesso " + thickness +
                                             " mm: oltre 80 mm l'acciaio va dato con fy=VAL fu=VAL"};
    }
    out.strength = *strength;
  } else {
    out.strength = {plan.givenFy, plan.givenFu};
  }
  // The class needs fy, so the strength must be fixed first.
  out.compressionClass = steel::ClassifyInCompression(d, out.properties, out.strength.fy);
  const steel::SectionCurves curves = steel::CurvesOf(d);
  const steel::SectionProperties& p = out.properties;
  // An angle buckles about its minor principal axis in both planes, so both planes take radiusV
  // and curve aboutY.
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
  // A relative length scales the bar's length: 0.9 of 3000 mm gives 2700 mm.
  return length.absolute ? length.value : length.value * barLength;
}

// The same lines give both bars their section, buckling lengths and limit.
bool SameLines(const BarLines& a, const BarLines& b) {
  // Lines are compared by index, so two distinct lines with identical contents make different
  // settings.
  return a.section == b.section && a.inPlane == b.inPlane && a.outOfPlane == b.outOfPlane &&
         a.slenderness == b.slenderness;
}

// The bits of an 80-bit value, compared as integers.
struct ExtendedBits {
  // The first 8 bytes hold the significand and the next 2 the sign and exponent; any padding bytes
  // after them are never read, so they cannot spoil comparisons.
  uint64_t significand = 0;
  uint16_t signAndExponent = 0;

  static ExtendedBits Of(long double value) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof bits.significand,
                sizeof bits.signAndExponent);
    return bits;
  }
  long double Value() const {
    long double value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
  }
  // This compares the stored integers, so equality means identical bits rather than equal values.
  bool operator==(const ExtendedBits&) const = default;
};

// What makes two bars' settings the same: the lines that name them and
// the sizes of their projections, which fix their length exactly (the
// solver's own sqrt(dx^2 + dy^2)). Looking a bar up costs no square root.
struct SettingKey {
  BarLines lines;
  ExtendedBits dx, dy;  // |x_b - x_a|, |y_b - y_a|

  bool operator==(const SettingKey& other) const {
    // The projections are compared first, since they reject most non-matching keys.
    return dx == other.dx && dy == other.dy && SameLines(lines, other.lines);
  }
};

struct SettingHash {
  std::size_t operator()(const SettingKey& key) const {
    // The hash uses the same fields as operator==, so equal keys always hash alike.
    std::size_t hash = static_cast<std::size_t>(key.lines.section) * 31u + static_cast<std::size_t>(key.lines.inPlane);
    hash = hash * 31u + static_cast<std::size_t>(key.lines.outOfPlane);
    hash = hash * 31u + static_cast<std::size_t>(key.lines.slenderness);
    for (const ExtendedBits& bits : {key.dx, key.dy}) {
      // Folding the significand's high bits into its low ones keeps the hash sensitive to both
      // halves on a narrower size_t.
      hash = hash * 1000003u ^ static_cast<std::size_t>(bits.significand ^ (bits.significand >> 29));
      hash = hash * 31u + bits.signAndExponent;
    }
    return hash;
  }
};

// A recent bar's setting and what it was found for, its projections kept
// as values: two finite sizes are equal exactly when their bits are.
struct RecentKey {
  BarLines lines;
  long double dx = 0, dy = 0;

  bool Matches(const BarLines& otherLines, long double otherDx, long double otherDy) const {
    return dx == otherDx && dy == otherDy && SameLines(lines, otherLines);
  }
};

// The settings met so far. A strip of triangles repeats itself every two
// or four bars (the diagonals alternate, so do the two chords), so bar k
// is first compared with bars k-2 and k-4 by value, then looked up by its
// bits in a table of all settings.
class SettingIndex {
 public:
  SettingIndex(const VerificationPlan& plan, GirderVerification& result) : plan_(plan), result_(result) {}

  // `dx` and `dy`: the sizes of the bar's projections. Inline, so that
  // they stay in registers: the call of the table's path would pass them
  // through memory.
  [[gnu::always_inline]] int32_t Find(const BarLines& lines, long double dx, long double dy, int32_t bar) {
    // Slots go by bar % 4: bar k-2 sits in slot (k-2) % 4, and bar k-4 in slot k % 4, the slot bar
    // k will take. For bar 7 these are slots 1 (bar 5) and 3 (bar 3). For bar 1, the unsigned wrap
    // of -1 gives slot 3, still empty.
    const std::size_t twoBefore = static_cast<std::size_t>(bar - 2) % kRecent;
    const std::size_t fourBefore = static_cast<std::size_t>(bar) % kRecent;
    // Bar k-4 keeps its slot when it matches; bar k-2's is copied over.
    if (recent_[fourBefore] >= 0 && recentKeys_[fourBefore].Matches(lines, dx, dy)) return recent_[fourBefore];
    if (recent_[twoBefore] >= 0 && recentKeys_[twoBefore].Matches(lines, dx, dy)) {
      // Storing bar k-2's setting in bar k's slot lets bar k+4 find it as its k-4.
      return Remember(fourBefore, {lines, dx, dy}, recent_[twoBefore]);
    }
    // When neither recent bar matches, the table decides and bar k's slot is refreshed with the
    // result.
    return FindInTable(lines, dx, dy, fourBefore);
  }

 private:
  [[gnu::noinline]] int32_t FindInTable(const BarLines& lines, long double dx, long double dy, std::size_t slot) {
    const SettingKey wanted{lines, ExtendedBits::Of(dx), ExtendedBits::Of(dy)};
    // Only a new key gets the next index, so each distinct setting is built once and settings keep
    // first-seen order.
    const auto [it, added] = known_.try_emplace(wanted, static_cast<int32_t>(result_.settings.size()));
    // Setting reads result_.sections, so the sections must be computed before any bar is looked
    // up.
    if (added) result_.settings.push_back(Setting(wanted));
    return Remember(slot, {lines, dx, dy}, it->second);
  }

  static constexpr std::size_t kRecent = 4;

  int32_t Remember(std::size_t slot, const RecentKey& key, int32_t setting) {
    recentKeys_[slot] = key;
    recent_[slot] = setting;
    return setting;
  }

  const BarLine& Line(int32_t index) const { return plan_.barLines[static_cast<std::size_t>(index)]; }

  MemberSetting Setting(const SettingKey& key) const {
    MemberSetting setting;
    const BarLine& sectionLine = Line(key.lines.section);
    setting.section = sectionLine.section;
    const SectionResult& section = result_.sections[static_cast<std::size_t>(setting.section)];
    const long double dx = key.dx.Value(), dy = key.dy.Value();
    // The length comes from the stored bits, the same projections the solver used.
    setting.length = static_cast<long double>(std::sqrt(dx * dx + dy * dy));
    const long double lengthMm = setting.length * plan_.length.factor;
    // Without a net area on the section line, the gross area is used.
    setting.netArea = sectionLine.netArea ? *sectionLine.netArea : section.properties.area;
    // A negative index means no line gave this plane, so the buckling length is the bar's own
    // length in mm.
    setting.lengthIn = key.lines.inPlane < 0 ? lengthMm : Buckling(*Line(key.lines.inPlane).inPlane, lengthMm);
    setting.lengthOut =
        key.lines.outOfPlane < 0 ? lengthMm : Buckling(*Line(key.lines.outOfPlane).outOfPlane, lengthMm);
    // Without a slenderness line, the MemberSetting default limit stays.
    if (key.lines.slenderness >= 0) setting.slendernessLimit = Line(key.lines.slenderness).slendernessLimit;
    setting.resistance = Resistance(section, setting);
    return setting;
  }

  steel::MemberResistance Resistance(const SectionResult& section, const MemberSetting& setting) const {
    steel::MemberProperties m;
    m.area = section.properties.area;
    m.effectiveArea = section.compressionClass.effectiveArea;
    m.netArea = setting.netArea;
    m.fy = section.strength.fy;
    m.fu = section.strength.fu;
    m.youngModulus = plan_.youngModulus;
    m.gammaM0 = plan_.factors.gammaM0;
    m.gammaM1 = plan_.factors.gammaM1;
    m.gammaM2 = plan_.factors.gammaM2;
    m.lengthIn = setting.lengthIn;
    m.lengthOut = setting.lengthOut;
    m.radiusIn = section.radiusIn;
    m.radiusOut = section.radiusOut;
    m.curveIn = section.curveIn;
    m.curveOut = section.curveOut;
    m.slendernessLimit = setting.slendernessLimit;
    // The slenderness limit counts only under NTC 2018.
    m.slendernessLimitApplies = plan_.code == DesignCode::kNtc2018;
    // A section with no effective area in compression is refused compression outright.
    m.compressionRefused = !section.compressionClass.hasEffectiveArea;
    return steel::ComputeResistance(m);
  }

  const VerificationPlan& plan_;
  GirderVerification& result_;
  std::unordered_map<SettingKey, int32_t, SettingHash> known_;
  int32_t recent_[kRecent] = {-1, -1, -1, -1};  // the settings of the last four bars, by bar % 4
  RecentKey recentKeys_[kRecent];
};

// The bars' design forces as `designForce(k, bar)` sets them.
template <class DesignForce>
std::optional<text::Diagnostic> VerifyBars(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                           GirderVerification& result, DesignForce designForce) {
  const int32_t barCount = core::BarCountOf(girder.nodeCount);
  // Bar assignment is checked before any section, so a bad bar reference is reported first. Every
  // section is computed, even one no bar uses.
  if (auto fault = AssignBars(plan, barCount, result.lines)) return fault;
  result.sections.resize(plan.sections.size());
  for (std::size_t s = 0; s < plan.sections.size(); ++s) {
    if (auto fault = SectionOf(plan, plan.sections[s], result.sections[s])) return fault;
  }
  // The settings are rebuilt on every call, so a result object can be reused.
  result.settings.clear();
  result.allVerified = true;
  result.newtonsPerForceUnit = plan.force.factor;
  SettingIndex index(plan, result);
  result.bars.resize(static_cast<std::size_t>(barCount));
  for (int32_t k = 1; k <= barCount; ++k) {
    BarResult& bar = result.bars[static_cast<std::size_t>(k) - 1];
    bar.bar = k;
    const core::BarEnds ends = core::BarEndNodes(k);
    // Taking absolute projections gives a bar the same key whichever end is `a`.
    bar.setting = index.Find(result.lines[static_cast<std::size_t>(k)], std::fabs(girder.x[ends.b] - girder.x[ends.a]),
                             std::fabs(girder.y[ends.b] - girder.y[ends.a]), k);
    designForce(k, bar);
    // The forces are in the data file's unit and are converted to newtons by force.factor, the
    // value recorded in newtonsPerForceUnit.
    steel::CheckForces(result.SettingOf(bar).resistance, bar.tension * plan.force.factor,
                       bar.compression * plan.force.factor, bar.check);
    // One failing bar clears allVerified, but every bar is still checked.
    result.allVerified = result.allVerified && bar.check.verified;
  }
  return std::nullopt;
}

}  // namespace

std::optional<text::Diagnostic> VerifyGirder(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                             const core::TrussSolution<long double>& solution,
                                             GirderVerification& result) {
  return VerifyBars(plan, girder, result, [&](int32_t k, BarResult& bar) {
    const long double force = solution.barForce[static_cast<std::size_t>(k)];
    // A single force gives either tension or compression, and the other is 0.
    bar.tension = force > 0 ? force : 0;
    bar.compression = force < 0 ? force : 0;
  });
}

std::optional<text::Diagnostic> VerifyGirder(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                                             const CombinedForces& forces, GirderVerification& result) {
  const StateEnvelope& ultimate = forces.Ultimate();
  return VerifyBars(plan, girder, result, [&](int32_t k, BarResult& bar) {
    const std::size_t q = CombinedForces::QuantityOfBar(k);
    const long double largest = ultimate.largest[q].value, smallest = ultimate.smallest[q].value;
    // Both extremes may share a sign: largest -5 and smallest -12 give tension 0 and compression
    // -12.
    bar.tension = largest > 0 ? largest : 0;
    bar.compression = smallest < 0 ? smallest : 0;
  });
}

}  // namespace verification
