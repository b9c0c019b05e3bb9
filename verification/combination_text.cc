/*
 * Turns categories, limit states, factors and combinations into the text that the verification
 * file, the report and the JSON use. A case index c counts the files of the caso lines in order.
 * CaseFileOf and LeadingText both map between a case index and its line by summing each line's
 * file count. CombinationText builds its terms through TermsOf, which asks combination::FactorsOf
 * for every case's factor and keeps the nonzero ones. A case is then named either as Q1, Q2... or
 * by its file.
 */
#include "verification/combination_text.h"

#include <cctype>

#include "text/rounded_text.h"

namespace verification {

const char* CategoryName(combination::Category category) {
  using combination::Category;
  switch (category) {
    case Category::kG1: return "G1";
    case Category::kG2: return "G2";
    case Category::kA: return "A";
    case Category::kB: return "B";
    case Category::kC: return "C";
    case Category::kD: return "D";
    case Category::kE: return "E";
    case Category::kF: return "F";
    case Category::kG: return "G";
    case Category::kH: return "H";
    case Category::kWind: return "vento";
    case Category::kSnow: return "neve";
    case Category::kSnowHigh: return "neve-alta";
    case Category::kTemperature: return "temperatura";
    case Category::kMobile: return "mobile";
  }
  // Reached only for a value outside the listed categories.
  return "";
}

std::optional<combination::Category> CategoryNamed(std::string_view name) {
  const auto lower = [](std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  // Relies on the categories from kG1 to kMobile having consecutive values. Both sides are
  // lowercased, so "Neve-Alta" finds kSnowHigh.
  for (int c = static_cast<int>(combination::Category::kG1); c <= static_cast<int>(combination::Category::kMobile); ++c) {
    const auto category = static_cast<combination::Category>(c);
    if (lower(CategoryName(category)) == lower(name)) return category;
  }
  return std::nullopt;
}

const char* StateName(combination::LimitState state) {
  switch (state) {
    case combination::LimitState::kUltimate: return "SLU";
    case combination::LimitState::kCharacteristic: return "SLE caratteristica";
    case combination::LimitState::kFrequent: return "SLE frequente";
    case combination::LimitState::kQuasiPermanent: return "SLE quasi permanente";
  }
  return "";
}

const char* StateKey(combination::LimitState state) {
  switch (state) {
    case combination::LimitState::kUltimate: return "uls";
    case combination::LimitState::kCharacteristic: return "characteristic";
    case combination::LimitState::kFrequent: return "frequent";
    case combination::LimitState::kQuasiPermanent: return "quasi_permanent";
  }
  return "";
}

std::string FactorText(long double factor) {
  std::string text = text::RoundedText(factor, 3);
  // Trailing zeros and then a bare point are dropped: 1.300 becomes 1.3, and 1.000 becomes "1."
  // and then 1.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::vector<CombinationTerm> TermsOf(const CombinedForces& forces, combination::LimitState state,
                                     const combination::Combination& combination) {
  std::vector<long double> factors(static_cast<std::size_t>(forces.caseCount));
  combination::FactorsOf(combination, forces.groups, forces.code, state, factors);
  std::vector<CombinationTerm> terms;
  for (std::size_t c = 0; c < factors.size(); ++c) {
    // Cases with a factor of exactly zero take no part in this combination and are left out of the
    // text.
    if (factors[c] != 0) terms.push_back({factors[c], static_cast<int>(c)});
  }
  return terms;
}

std::string CaseLabel(int c) {
  std::string label = "Q";
  label += std::to_string(c + 1);
  return label;
}

const CaseFile& CaseFileOf(const VerificationPlan& plan, int c) {
  for (const LoadCaseLine& line : plan.cases) {
    // Subtracting each line's file count turns the global index into an index within a line. With
    // lines of 1 and 2 files, c = 2 gives the second file of the second line.
    if (c < static_cast<int>(line.files.size())) return line.files[static_cast<std::size_t>(c)];
    c -= static_cast<int>(line.files.size());
  }
  // Reached only when c is not below the total file count.
  return plan.cases.back().files.back();
}

namespace {

std::string CaseName(const VerificationPlan& plan, int c, CaseNaming naming) {
  return naming == CaseNaming::kLabel ? CaseLabel(c) : CaseFileOf(plan, c).name;
}

}  // namespace

std::string CombinationText(const VerificationPlan& plan, const CombinedForces& forces,
                            combination::LimitState state, const combination::Combination& combination,
                            CaseNaming naming) {
  std::string text;
  for (const CombinationTerm& term : TermsOf(forces, state, combination)) {
    if (!text.empty()) text += " + ";
    text += FactorText(term.factor) + " " + CaseName(plan, term.caseIndex, naming);
  }
  return text.empty() ? "nessun carico" : text;
}

std::string LeadingText(const VerificationPlan& plan, const combination::Combination& combination,
                        CaseNaming naming) {
  if (combination.leadingGroup < 0) return {};
  const auto g = static_cast<std::size_t>(combination.leadingGroup);
  int c = 0;
  // c becomes the global index of the leading line's first file, by the same counting as
  // CaseFileOf.
  for (std::size_t i = 0; i < g; ++i) c += static_cast<int>(plan.cases[i].files.size());
  for (std::size_t f = 0; f < plan.cases[g].files.size(); ++f, ++c) {
    // Bit c of present marks case c as present. The first present file of the leading line names
    // the action.
    if ((combination.present >> c) & 1u) return std::string(CategoryName(plan.cases[g].category)) + " " + CaseName(plan, c, naming);
  }
  // No file of the leading line is present, so only its category is named.
  return CategoryName(plan.cases[g].category);
}

std::string NamedCombination(const VerificationPlan& plan, const CombinedForces& forces, combination::LimitState state,
                             const combination::Combination& combination) {
  std::string text = CombinationText(plan, forces, state, combination, CaseNaming::kFile);
  const std::string leading = LeadingText(plan, combination, CaseNaming::kFile);
  if (!leading.empty()) text += " (principale: " + leading + ")";
  return text;
}

}  // namespace verification
