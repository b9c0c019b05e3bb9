// The load cases and their combinations as the verification file, the
// report and the exports name them: a category as the caso line writes it; a case is Q1, Q2... in the order of the caso lines (or its file),
// a combination the sum of its cases' factors, "1.3 Q1 + 1.5 Q3 + 0.9 Q4",
// with its leading action. Factors are written to three decimals at most,
// rounded ties away from zero, without trailing zeros.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combination/envelope.h"
#include "verification/combined_forces.h"
#include "verification/verification_plan.h"

namespace verification {

// "G1", "neve-alta", "vento" as the caso line writes it; the category of
// such a name, in any letter case.
const char* CategoryName(combination::Category category);
std::optional<combination::Category> CategoryNamed(std::string_view name);

// "SLU", "SLE caratteristica", ... and the JSON's "uls", "characteristic", ...
const char* StateName(combination::LimitState state);
const char* StateKey(combination::LimitState state);

std::string FactorText(long double factor);

struct CombinationTerm {
  long double factor = 0;
  int caseIndex = 0;  // 0.. in the order of the caso lines' files
};

// The cases with a factor that is not zero, in the cases' order.
std::vector<CombinationTerm> TermsOf(const CombinedForces& forces, combination::LimitState state,
                                     const combination::Combination& combination);

// "Q3" for case 2 (cases count from 0).
std::string CaseLabel(int c);

// The file of case `c`.
const CaseFile& CaseFileOf(const VerificationPlan& plan, int c);

enum class CaseNaming { kLabel, kFile };  // Q3, or neve.dat

// "1.3 Q1 + 1.5 Q3", "nessun carico" for an empty combination.
std::string CombinationText(const VerificationPlan& plan, const CombinedForces& forces,
                            combination::LimitState state, const combination::Combination& combination,
                            CaseNaming naming);

// The leading action's category and file, or "" when there is none.
std::string LeadingText(const VerificationPlan& plan, const combination::Combination& combination,
                        CaseNaming naming);

// A combination with its cases named by their files and its leading
// action: "1.3 peso.dat + 1.5 neve.dat (principale: neve neve.dat)".
std::string NamedCombination(const VerificationPlan& plan, const CombinedForces& forces, combination::LimitState state,
                             const combination::Combination& combination);

}  // namespace verification
