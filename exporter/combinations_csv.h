// The envelopes of a girder's load cases as one CSV table for spreadsheets:
// header "state,bar,from,to,max,max_combination,min,min_combination", then
// for each limit state (uls, characteristic, frequent, quasi_permanent)
// one row a bar and three rows for the reactions, named pin_fx, pin_fy and
// roller_fy in the bar column with from and to empty. Each extreme with
// its combination ("1.3 peso.dat + 1.5 neve.dat (principale: neve
// neve.dat)"). LF line ends, every number the shortest that reads back
// exactly. Every limit state must have been combined (CombineCases, then
// CombineServiceStates).
#pragma once

#include "exporter/text_output.h"
#include "verification/combined_forces.h"
#include "verification/verification_plan.h"

namespace exporter {

void AppendCombinationsCsv(TextBuilder& out, const verification::VerificationPlan& plan,
                           const verification::CombinedForces& forces);

}  // namespace exporter
