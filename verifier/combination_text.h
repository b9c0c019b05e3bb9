// The load cases and their combinations as the report and the JSON name
// them: a case is Q1, Q2... in the order of the caso lines (or its file),
// a combination the sum of its cases' factors, "1.3 Q1 + 1.5 Q3 + 0.9 Q4",
// with its leading action. Factors are written to three decimals at most,
// rounded ties away from zero, without trailing zeros.
#pragma once

#include <string>
#include <vector>

#include "combination/envelope.h"
#include "verification/combined_forces.h"
#include "verification/verification_plan.h"

namespace verifier {

// "G1", "neve-alta", "vento" as the caso line writes it.
const char* CategoryName(combination::Category category);

// "SLU", "SLE caratteristica", ... and the JSON's "uls", "characteristic", ...
const char* StateName(combination::LimitState state);
const char* StateKey(combination::LimitState state);

std::string FactorText(long double factor);

struct CombinationTerm {
  long double factor = 0;
  int caseIndex = 0;  // 0.. in the order of the caso lines' files
};

// The cases with a factor that is not zero, in the cases' order.
std::vector<CombinationTerm> TermsOf(const verification::CombinedForces& forces, combination::LimitState state,
                                     const combination::Combination& combination);

// The file of case `c`.
const verification::CaseFile& CaseFileOf(const verification::VerificationPlan& plan, int c);

enum class CaseNaming { kLabel, kFile };  // Q3, or neve.dat

// "1.3 Q1 + 1.5 Q3", "nessun carico" for an empty combination.
std::string CombinationText(const verification::VerificationPlan& plan, const verification::CombinedForces& forces,
                            combination::LimitState state, const combination::Combination& combination,
                            CaseNaming naming);

// The leading action's category and file, or "" when there is none.
std::string LeadingText(const verification::VerificationPlan& plan, const combination::Combination& combination,
                        CaseNaming naming);

}  // namespace verifier
