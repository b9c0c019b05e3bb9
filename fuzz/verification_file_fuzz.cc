// Any bytes as a verification file: the reader gives a plan or one fault
// with a place inside the text, and a plan that reads is verified on a
// small girder without a fault of arithmetic (the build traps a division
// by zero) or a verdict that is not a plain yes or no; with load cases
// (made-up loads, one set a case file; a moving action's train over the
// girder) on their envelope, whose largest value is never below its
// smallest; the displacements and the deflection are numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/solver.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
#include "verification/combined_forces.h"
#include "verification/girder_displacements.h"
#include "verification/girder_verification.h"
#include "verification/verification_reader.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// A girder of five nodes, some bars long, some short, loaded at the top.
const core::TrussModel<long double>& Girder() {
  static const core::TrussModel<long double> girder = [] {
    core::TrussModel<long double> m(5);
    const long double nodes[5][4] = {{0, 0, 0, 0}, {1, 1.5L, 0, -10}, {2.5L, 0, 3, 0}, {3, 1.5L, 0, -7}, {5, 0, 0, 0}};
    m.nodeCount = 5;
    for (int32_t i = 1; i <= 5; ++i) {
      m.x[i] = nodes[i - 1][0];
      m.y[i] = nodes[i - 1][1];
      m.px[i] = nodes[i - 1][2];
      m.py[i] = nodes[i - 1][3];
    }
    m.pinNode = 1;
    m.rollerNode = 5;
    return m;
  }();
  return girder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const verification::VerificationReading reading = verification::ReadVerificationText("v.ver", text);
  if (reading.outcome != verification::ReadingOutcome::kRead) {
    Check(reading.outcome == verification::ReadingOutcome::kRefused);
    Check(reading.diagnostic.place.line >= 1 && !reading.diagnostic.message.empty());
    return 0;
  }
  verification::GirderVerification result;
  if (reading.plan.cases.empty()) {
    static core::TrussSolution<long double> solution(5);
    core::SolveTruss(Girder(), solution);
    if (verification::VerifyGirder(reading.plan, Girder(), solution, result)) return 0;
    verification::DisplacementCheck displacements;
    verification::CheckDisplacements(reading.plan, Girder(), result, &solution, nullptr, displacements);
    Check(!std::isnan(displacements.deflection) && displacements.deflectionNode >= 1);
  } else {
    // Case c: the girder's loads turned by c quarter turns and scaled.
    std::vector<std::vector<long double>> px, py;
    std::vector<core::LoadSet<long double>> cases;
    for (const verification::LoadCaseLine& line : reading.plan.cases) {
      for (std::size_t f = 0; f < line.files.size(); ++f) {
        const auto c = static_cast<long double>(px.size());
        px.emplace_back(6, 0);
        py.emplace_back(6, 0);
        for (int32_t i = 1; i <= 5; ++i) {
          px.back()[static_cast<std::size_t>(i)] = (static_cast<int>(c) % 2 == 0 ? 1 : -1) * Girder().py[i] * (c + 1);
          py.back()[static_cast<std::size_t>(i)] = (static_cast<int>(c) % 3 == 0 ? 1 : -1) * Girder().px[i] * (c + 2);
        }
      }
    }
    for (std::size_t c = 0; c < px.size(); ++c) cases.push_back({px[c], py[c]});
    // A moving action's train on the girder, when its deck fits it.
    std::vector<verification::MobileCase> mobiles;
    int first = 0;
    for (const verification::LoadCaseLine& line : reading.plan.cases) {
      if (line.train && verification::MakeMobileCase(*line.train, Girder(), first, mobiles.emplace_back())) return 0;
      first += static_cast<int>(line.files.size());
    }
    verification::CombinedForces combined;
    verification::CombineCases(reading.plan, Girder(), cases, combined, 1, mobiles);
    verification::CombineServiceStates(combined);
    for (const verification::StateEnvelope& state : combined.states) {
      for (std::size_t q = 0; q < state.largest.size(); ++q) {
        Check(!std::isnan(state.largest[q].value) && state.largest[q].value >= state.smallest[q].value);
      }
    }
    if (verification::VerifyGirder(reading.plan, Girder(), combined, result)) return 0;
    verification::DisplacementCheck displacements;
    verification::CheckDisplacements(reading.plan, Girder(), result, nullptr, &combined, displacements);
    Check(!std::isnan(displacements.deflection) && displacements.deflectionNode >= 1);
  }
  Check(result.bars.size() == 7);
  for (const verification::BarResult& bar : result.bars) {
    const long double utilisation = result.Utilisation(bar);
    Check(!std::isnan(utilisation) && utilisation >= 0);
  }
  return 0;
}
