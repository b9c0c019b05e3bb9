/*
 * Writes the verification results as one JSON document into a TextBuilder, in a fixed order: head,
 * sections, load cases, bars, design reactions, service envelopes, displacements and the overall
 * verdict. Small helpers write a key, a number, an optional number or a string, each followed by
 * ", " unless it closes its object. Parts that need load cases test results.combined and write
 * null, empty strings or the solved reactions when it is null. Resistances and buckling lengths
 * are divided by the plan's force and length factors to return to the data file's units.
 */
#include "verifier/verification_json.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "formats/json_text.h"
#include "core/truss_model.h"
#include "steel/steel_grade.h"
#include "verification/combination_text.h"

namespace verifier {

namespace {

using verification::CategoryName;
using verification::StateKey;
using formats::TextBuilder;
using verification::BarResult;
using verification::SectionResult;

// Reserves kNumberRoom characters, lets PutJsonNumber write the number there and commits the
// result it returns, so only the written characters stay.
void Number(TextBuilder& out, long double value) {
  out.Commit(formats::PutJsonNumber(out.Room(formats::kNumberRoom), value));
}

// An absent value becomes the JSON literal null, which is how a check that does not apply to a bar
// appears.
void Optional(TextBuilder& out, std::optional<long double> value) {
  if (value) {
    Number(out, *value);
  } else {
    out.Append("null");
  }
}

// The key is appended unescaped, unlike string values, which go through AppendJsonString.
void Key(TextBuilder& out, std::string_view key) {
  out.Append("\"");
  out.Append(key);
  out.Append("\": ");
}

// Callers pass last for the member just before a closing brace, such as a section's fu or the
// steel's E, so no separator is left before the brace.
void Member(TextBuilder& out, std::string_view key, long double value, bool last = false) {
  Key(out, key);
  Number(out, value);
  if (!last) out.Append(", ");
}

// Always followed by ", ", so it is never used as an object's last member.
void OptionalMember(TextBuilder& out, std::string_view key, std::optional<long double> value) {
  Key(out, key);
  Optional(out, value);
  out.Append(", ");
}

void StringMember(TextBuilder& out, std::string_view key, std::string_view value) {
  Key(out, key);
  formats::AppendJsonString(out, value);
  out.Append(", ");
}

// Indexes the names by the enumerator's integer value, so it depends on the curves being numbered
// 0 to 4 in the order a0, a, b, c, d.
const char* CurveName(steel::BucklingCurve curve) {
  constexpr const char* kNames[] = {"a0", "a", "b", "c", "d"};
  return kNames[static_cast<int>(curve)];
}

// English names for scripts; the report has its own Italian ones. The return after the switch
// covers a value outside the enumerators.
const char* GoverningName(steel::GoverningCheck check) {
  switch (check) {
    case steel::GoverningCheck::kNone: return "none";
    case steel::GoverningCheck::kTension: return "tension";
    case steel::GoverningCheck::kCompression: return "compression";
    case steel::GoverningCheck::kBucklingIn: return "buckling_in";
    case steel::GoverningCheck::kBucklingOut: return "buckling_out";
    case steel::GoverningCheck::kSlenderness: return "slenderness";
    case steel::GoverningCheck::kClass4Refused: return "class4";
  }
  return "none";
}

void Head(TextBuilder& out, const std::string& title, const verification::VerificationPlan& plan) {
  out.Append("{\n  ");
  StringMember(out, "title", title);
  StringMember(out, "code", plan.code == verification::DesignCode::kNtc2018 ? "NTC2018" : "EC3");
  Member(out, "gamma_m0", plan.factors.gammaM0);
  Member(out, "gamma_m1", plan.factors.gammaM1);
  Member(out, "gamma_m2", plan.factors.gammaM2);
  out.Append("\n  \"steel\": {");
  Key(out, "grade");
  if (plan.grade) {
    formats::AppendJsonString(out, steel::GradeName(*plan.grade));
  } else {
    out.Append("null");
  }
  out.Append(", ");
  // With a named grade, fy and fu are those GradeStrength gives for a second argument of 0;
  // without one, the fy and fu given in the verification file. Each section's own values follow
  // under sections.
  const std::optional<steel::SteelStrength> base =
      plan.grade ? steel::GradeStrength(*plan.grade, 0) : steel::SteelStrength{plan.givenFy, plan.givenFu};
  Member(out, "fy", base->fy);
  Member(out, "fu", base->fu);
  Member(out, "E", plan.youngModulus, true);
  out.Append("},\n  \"units\": {");
  StringMember(out, "force", plan.force.name);
  // length is the last member of units, so it is written with Key and AppendJsonString rather than
  // StringMember, to avoid a trailing separator.
  Key(out, "length");
  formats::AppendJsonString(out, plan.length.name);
  out.Append("},\n");
}

void Sections(TextBuilder& out, const verification::VerificationPlan& plan,
              const verification::GirderVerification& result) {
  out.Append("  \"sections\": [");
  for (std::size_t s = 0; s < plan.sections.size(); ++s) {
    // result.sections is read with the plan's section index, so the two lists are taken to be
    // parallel.
    const SectionResult& r = result.sections[s];
    out.Append(s == 0 ? "\n    {" : ",\n    {");
    StringMember(out, "profile", plan.sections[s].label);
    Member(out, "area", r.properties.area);
    Member(out, "i_in", r.radiusIn);
    Member(out, "i_out", r.radiusOut);
    Key(out, "class");
    Number(out, r.compressionClass.sectionClass);
    out.Append(", ");
    // area_eff is null unless the class computation produced an effective area.
    OptionalMember(out, "area_eff",
                   r.compressionClass.hasEffectiveArea ? std::optional(r.compressionClass.effectiveArea) : std::nullopt);
    StringMember(out, "curve_in", CurveName(r.curveIn));
    StringMember(out, "curve_out", CurveName(r.curveOut));
    Member(out, "fy", r.strength.fy);
    Member(out, "fu", r.strength.fu, true);
    out.Append("}");
  }
  out.Append("\n  ],\n");
}

// The combination of a bar's largest (or smallest) ultimate force, "" for
// a force the bar never has or without load cases.
std::string UltimateCombination(const DesignResults& results, int32_t bar, bool largest, bool applies) {
  // Empty without load cases or when the flag says the bar never has that force. For the bar's
  // quantity index, the ultimate envelope's largest value is the design tension and its smallest,
  // the most negative, the design compression.
  if (results.combined == nullptr || !applies) return {};
  const verification::StateEnvelope& ultimate = results.combined->Ultimate();
  const std::size_t q = verification::CombinedForces::QuantityOfBar(bar);
  return verification::NamedCombination(results.plan, *results.combined, ultimate.state,
                                        (largest ? ultimate.largest[q] : ultimate.smallest[q]).combination);
}

void Bar(TextBuilder& out, const DesignResults& results, const BarResult& bar, bool first) {
  const verification::VerificationPlan& plan = results.plan;
  const verification::GirderVerification& result = results.verification;
  const steel::ForceCheck& c = bar.check;
  const verification::MemberSetting& setting = result.SettingOf(bar);
  const steel::MemberResistance& r = setting.resistance;
  // Resistances appear only where they apply: N_t,Rd for a bar in tension, and the squash and
  // buckling resistances and chi for a compressed bar whose compression is not refused.
  // Slenderness, buckling lengths and the limit are written for every bar.
  const bool pulled = bar.tension > 0;
  const bool compressionChecked = bar.compression < 0 && !result.CompressionRefused(bar);
  // In the hand-checked triangle, a buckling length of 1414.21 becomes 1.41421 m and a squash
  // resistance of 223809.5 becomes 223.8095 kN.
  const long double toForce = 1 / plan.force.factor, toLength = 1 / plan.length.factor;
  const auto when = [](bool applies, long double value) { return applies ? std::optional(value) : std::nullopt; };
  const core::BarEnds ends = core::BarEndNodes(bar.bar);
  out.Append(first ? "\n    {" : ",\n    {");
  Key(out, "bar");
  Number(out, bar.bar);
  out.Append(", ");
  Member(out, "from", ends.a);
  Member(out, "to", ends.b);
  StringMember(out, "profile", plan.sections[static_cast<std::size_t>(setting.section)].label);
  Member(out, "length", setting.length);
  // Written unconverted: tension positive, compression negative, and 0 for a force the bar never
  // has.
  Member(out, "n_tension", bar.tension);
  Member(out, "n_compression", bar.compression);
  StringMember(out, "combination_tension",
               UltimateCombination(results, bar.bar, true, bar.tension > 0));
  StringMember(out, "combination_compression",
               UltimateCombination(results, bar.bar, false, bar.compression < 0));
  OptionalMember(out, "n_t_rd", when(pulled, r.tension * toForce));
  OptionalMember(out, "n_c_rd", when(compressionChecked, r.compression * toForce));
  OptionalMember(out, "n_b_rd_in", when(compressionChecked, r.in.resistance * toForce));
  OptionalMember(out, "n_b_rd_out", when(compressionChecked, r.out.resistance * toForce));
  Member(out, "lcr_in", setting.lengthIn * toLength);
  Member(out, "lcr_out", setting.lengthOut * toLength);
  Member(out, "lambda_in", r.slendernessIn);
  Member(out, "lambda_out", r.slendernessOut);
  Member(out, "lambda_limit", setting.slendernessLimit);
  OptionalMember(out, "chi_in", when(compressionChecked, r.in.reduction));
  OptionalMember(out, "chi_out", when(compressionChecked, r.out.reduction));
  Member(out, "utilisation", result.Utilisation(bar));
  StringMember(out, "governing", GoverningName(c.governing));
  // verified is the bar's last member, so its closing brace is appended with it.
  Key(out, "verified");
  out.Append(c.verified ? "true}" : "false}");
}

// An extreme value with its combination.
struct Extremes {
  long double max = 0, min = 0;
  std::string combinationMax, combinationMin;
};

// Needs results.combined, because the combinations are named through it; q selects a bar or
// reaction in the state's largest and smallest lists.
Extremes ExtremesOf(const DesignResults& results, const verification::StateEnvelope& state, std::size_t q) {
  const combination::Extreme& largest = state.largest[q];
  const combination::Extreme& smallest = state.smallest[q];
  return {largest.value, smallest.value,
          verification::NamedCombination(results.plan, *results.combined, state.state, largest.combination),
          verification::NamedCombination(results.plan, *results.combined, state.state, smallest.combination)};
}

void ExtremeMembers(TextBuilder& out, const Extremes& e) {
  Member(out, "max", e.max);
  Member(out, "min", e.min);
  StringMember(out, "combination_max", e.combinationMax);
  Key(out, "combination_min");
  formats::AppendJsonString(out, e.combinationMin);
}

// With no state, max and min are both the solved reaction and the combinations are empty, as 50 on
// the triangle's roller without load cases. With no solution either, every value is 0. With a
// state, the envelope supplies the values and the solution is not read.
void Reactions(TextBuilder& out, const DesignResults& results, const verification::StateEnvelope* state) {
  const auto reaction = [&](std::string_view key, verification::ReactionQuantity quantity, long double value) {
    Key(out, key);
    out.Append("{");
    ExtremeMembers(out, state == nullptr ? Extremes{value, value, {}, {}}
                                         : ExtremesOf(results, *state, results.combined->QuantityOf(quantity)));
    out.Append("}");
  };
  const core::SupportReactions<long double> none{};
  const core::SupportReactions<long double>& r = results.solution != nullptr ? results.solution->reactions : none;
  out.Append("{");
  reaction("pin_fx", verification::kPinFx, r.pinFx);
  out.Append(", ");
  reaction("pin_fy", verification::kPinFy, r.pinFy);
  out.Append(", ");
  reaction("roller_fy", verification::kRollerFy, r.rollerFy);
  out.Append("}");
}

// Each file of a load-case line is its own case, labelled from a counter that runs across all
// lines, while action is the line's 1-based position, so every file of one line shares it. With no
// cases the list closes at once as [].
void Cases(TextBuilder& out, const verification::VerificationPlan& plan) {
  out.Append("  \"cases\": [");
  int c = 0;
  for (std::size_t g = 0; g < plan.cases.size(); ++g) {
    const verification::LoadCaseLine& line = plan.cases[g];
    for (const verification::CaseFile& file : line.files) {
      out.Append(c == 0 ? "\n    {" : ",\n    {");
      StringMember(out, "case", verification::CaseLabel(c++));
      StringMember(out, "category", CategoryName(line.category));
      StringMember(out, "file", file.name);
      Member(out, "action", static_cast<long double>(g + 1));
      Member(out, "psi0", line.psi.psi0);
      Member(out, "psi1", line.psi.psi1);
      Member(out, "psi2", line.psi.psi2, true);
      out.Append("}");
    }
  }
  out.Append(c == 0 ? "],\n" : "\n  ],\n");
}

// Each service state's envelope: every bar's and reaction's extremes.
void ServiceEnvelopes(TextBuilder& out, const DesignResults& results) {
  out.Append("  \"service_envelopes\": ");
  // Without load cases there are no envelopes, so the member is null.
  if (results.combined == nullptr) {
    out.Append("null,\n");
    return;
  }
  const verification::CombinedForces& forces = *results.combined;
  out.Append("{");
  // Index 0 of the states is skipped; every other state gets an object keyed by StateKey, listing
  // bars 1 to barCount and then that state's reactions.
  for (int s = 1; s < verification::kLimitStateCount; ++s) {
    const verification::StateEnvelope& state = forces.states[s];
    out.Append(s == 1 ? "\n    " : ",\n    ");
    Key(out, StateKey(state.state));
    out.Append("{\"bars\": [");
    for (int32_t k = 1; k <= forces.barCount; ++k) {
      out.Append(k == 1 ? "\n      {" : ",\n      {");
      Member(out, "bar", static_cast<long double>(k));
      ExtremeMembers(out, ExtremesOf(results, state, verification::CombinedForces::QuantityOfBar(k)));
      out.Append("}");
    }
    out.Append("\n    ], \"reactions\": ");
    Reactions(out, results, &state);
    out.Append("}");
  }
  out.Append("\n  },\n");
}

void Displacements(TextBuilder& out, const DesignResults& results) {
  const verification::VerificationPlan& plan = results.plan;
  const verification::DisplacementCheck& d = results.displacements;
  const long double spanMm = d.SpanMm(plan.length.factor);
  out.Append("  \"displacements\": {\"nodes\": [");
  const core::TrussModel<long double>& girder = results.girder;
  for (int32_t i = 1; i <= girder.nodeCount; ++i) {
    long double u = 0, v = 0;
    core::DisplacementOf(girder, d.shape, i, u, v);
    out.Append(i == 1 ? "\n    {" : ",\n    {");
    Member(out, "node", static_cast<long double>(i));
    Member(out, "u", u);
    Member(out, "v", v, true);
    out.Append("}");
  }
  out.Append("\n  ],\n    ");
  StringMember(out, "combination",
               d.combination ? verification::NamedCombination(plan, *results.combined,
                                                              combination::LimitState::kCharacteristic, *d.combination)
                             : "");
  Member(out, "max_v", d.maxV);
  Member(out, "at_node", static_cast<long double>(d.maxVNode));
  Member(out, "span", d.span);
  Member(out, "deflection", d.deflection);
  // ratio is the span over the deflection, only for a positive deflection: 2000 / 0.911530 gives
  // 2194.1 for the triangle.
  OptionalMember(out, "ratio", d.deflection > 0 ? std::optional(spanMm / d.deflection) : std::nullopt);
  OptionalMember(out, "limit_total", plan.deflectionLimitTotal);
  OptionalMember(out, "limit_variable", plan.deflectionLimitVariable);
  OptionalMember(out, "deflection_variable", d.deflectionVariable);
  Key(out, "small_displacements");
  out.Append(d.beyondSmallDisplacements ? "false, " : "true, ");
  Key(out, "verified");
  // null when neither deflection limit was checked.
  out.Append(!d.totalHolds && !d.variableHolds ? "null" : d.verified ? "true" : "false");
  out.Append("},\n");
}

}  // namespace

// The reactions are the ultimate envelope with load cases and the solved reactions without. The
// overall verified flag is the last member, followed by the closing brace and a newline.
void AppendVerificationJson(TextBuilder& out, const std::string& title, const DesignResults& results) {
  const verification::GirderVerification& result = results.verification;
  Head(out, title, results.plan);
  Sections(out, results.plan, result);
  Cases(out, results.plan);
  out.Append("  \"bars\": [");
  for (std::size_t k = 0; k < result.bars.size(); ++k) Bar(out, results, result.bars[k], k == 0);
  out.Append("\n  ],\n  \"reactions\": ");
  Reactions(out, results, results.combined == nullptr ? nullptr : &results.combined->Ultimate());
  out.Append(",\n");
  ServiceEnvelopes(out, results);
  Displacements(out, results);
  out.Append("  \"verified\": ");
  out.Append(results.Verified() ? "true" : "false");
  out.Append("\n}\n");
}

}  // namespace verifier
