// What the report and the JSON of trussverify are written from: the plan,
// the verification of every bar, and the design forces it used: the data
// file's loads solved (no load cases) or the load cases combined; the
// joints' displacements and the deflection check.
#pragma once

#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "verification/combined_forces.h"
#include "verification/girder_displacements.h"
#include "verification/girder_verification.h"
#include "verification/verification_plan.h"

namespace verifier {

struct DesignResults {
  const core::TrussModel<long double>& girder;
  const verification::VerificationPlan& plan;
  const verification::GirderVerification& verification;
  const core::TrussSolution<long double>* solution;  // without load cases
  const verification::CombinedForces* combined;      // with them
  const verification::DisplacementCheck& displacements;

  // Every bar and the deflection hold.
  bool Verified() const { return verification.allVerified && displacements.verified; }
};

}  // namespace verifier
