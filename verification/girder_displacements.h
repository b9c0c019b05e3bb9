// The joint displacements of a verified girder and its deflection check.
// Every bar lengthens by N L / (E A) with its gross section. Without load
// cases the girder's shape under the data file's loads; with them, each
// case's displacements, every node's vertical one enveloped over the SLE
// characteristic combinations (the total, and the variable actions alone),
// and the shape under the combination of the largest deflection. The
// deflection is a node's vertical displacement relative to the line
// through the supports (both rest, so it is its v), checked among the
// nodes between the supports' abscissae against the limits L/VAL of the
// freccia line, L the supports' distance. Displacements in mm. Nothing is
// written here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "combination/envelope.h"
#include "core/displacements.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "verification/combined_forces.h"
#include "verification/girder_verification.h"
#include "verification/verification_plan.h"

namespace verification {

struct DisplacementCheck {
  bool fromCases = false;
  core::Displacements<long double> shape{0};  // u, v of every node, mm
  std::optional<combination::Combination> combination;  // the shape's, with load cases
  // With load cases: every node's v under the characteristic combinations.
  std::vector<combination::Extreme> vLargest, vSmallest;  // nodes 1..N at 0..N-1
  long double maxV = 0;           // the v of largest size among all nodes (signed)
  int32_t maxVNode = 0;
  long double span = 0;           // |x_roller - x_pin|, data file's length unit
  long double deflection = 0;     // the largest |v| between the supports, mm
  int32_t deflectionNode = 0;     // 0: no node between them
  std::optional<long double> deflectionVariable;  // the same of the variable actions alone (load cases only)
  int32_t deflectionVariableNode = 0;
  bool beyondSmallDisplacements = false;  // some displacement above L/100
  std::optional<bool> totalHolds, variableHolds;  // against the limits given
  bool verified = true;                           // every limit given holds

  long double SpanMm(long double millimetresPerUnit) const { return span * millimetresPerUnit; }
};

// `verification` must hold the girder's verified bars (their sections);
// `solution` the girder under the data file's loads, or `forces` its load
// cases (one of them null).
void CheckDisplacements(const VerificationPlan& plan, const core::TrussModel<long double>& girder,
                        const GirderVerification& verification, const core::TrussSolution<long double>* solution,
                        const CombinedForces* forces, DisplacementCheck& out);

}  // namespace verification
