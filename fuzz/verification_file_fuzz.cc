// Any bytes as a verification file: the reader gives a plan or one fault
// with a place inside the text, and a plan that reads is verified on a
// small girder without a fault of arithmetic (the build traps a division
// by zero) or a verdict that is not a plain yes or no.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/solver.h"
#include "core/truss_model.h"
#include "core/truss_solution.h"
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
  static core::TrussSolution<long double> solution(5);
  core::SolveTruss(Girder(), solution);
  verification::GirderVerification result;
  if (verification::VerifyGirder(reading.plan, Girder(), solution, result)) return 0;
  Check(result.bars.size() == 7);
  for (const verification::BarResult& bar : result.bars) {
    const long double utilisation = result.Utilisation(bar);
    Check(!std::isnan(utilisation) && utilisation >= 0);
  }
  return 0;
}
