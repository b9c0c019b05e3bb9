// No division meets a zero divisor: the precondition check refuses a truss
// without dividing by zero on the way (a bar of zero length used to be
// divided by its length before its length was looked at), and a truss it
// passes is solved without one. Watched through the floating-point status
// flags (division by zero, and 0/0 as an invalid operation), so the normal
// build sees what the sanitizer build's zero-divisor check sees.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "core/solvability.h"
#include "core/solver.h"
#include "core/truss_test_util.h"

using namespace core;

namespace {

constexpr int kZeroDivisionFlags = FE_DIVBYZERO | FE_INVALID;

// The check, then (when it passes) the solver as the programs run it; the
// flags raised on the way.
template <class Real>
int FlagsOfCheckAndSolve(TrussModel<Real> m, UnsolvableKind& kind) {
  std::feclearexcept(FE_ALL_EXCEPT);
  kind = FindUnsolvableCause(m).kind;
  if (kind == UnsolvableKind::kNone) {
    TrussSolution<Real> solution(m.nodeCount);
    SolveTruss(m, solution);
    volatile Real shown = RoundTo3(solution.residual);
    (void)shown;
  }
  return std::fetestexcept(kZeroDivisionFlags);
}

template <class Real>
struct Case {
  const char* what;
  TrussModel<Real> model;
  UnsolvableKind kind;
};

template <class Real>
std::vector<Case<Real>> Cases() {
  return {
      {"coincident next node", MakeTruss<Real>({{0, 0}, {0, 0, 0, -1}, {1, 1}}, 1, 3),
       UnsolvableKind::kCoincidentNodes},
      {"coincident far node", MakeTruss<Real>({{0, 0}, {1, 1, 0, -1}, {0, 0}, {2, 0}}, 1, 4),
       UnsolvableKind::kCoincidentNodes},
      {"a negative zero against a zero", MakeTruss<Real>({{0, 0}, {1, 0, 0, -1}, {0, -0.0L}}, 2, 1),
       UnsolvableKind::kCoincidentNodes},
      {"collinear", MakeTruss<Real>({{0, 0}, {1, 0, 0, -1}, {2, 0}}, 1, 3), UnsolvableKind::kCollinearNodes},
      {"solvable", MakeTruss<Real>({{0, 0}, {1, 1, 0, -10}, {2, 0}, {3, 1, 0, -5}}, 1, 3), UnsolvableKind::kNone},
      {"solvable, a bar parallel to y closes it", MakeTruss<Real>({{0, 0}, {1, 1, 0, -1}, {1, 0}}, 1, 3),
       UnsolvableKind::kNone},
  };
}

template <class Real>
void ExpectNoZeroDivision(const std::vector<Case<Real>>& cases, const std::string& type) {
  for (const Case<Real>& c : cases) {
    UnsolvableKind kind = UnsolvableKind::kNone;
    EXPECT_EQ(FlagsOfCheckAndSolve(c.model, kind), 0) << type << ": " << c.what;
    EXPECT_EQ(kind, c.kind) << type << ": " << c.what;
  }
}

TEST(ZeroDivisorTest, TheCheckAndTheSolverNeverDivideByZero) {
  ExpectNoZeroDivision(Cases<double>(), "double");
  std::vector<Case<long double>> extended = Cases<long double>();
  // Nodes 1e-2500 apart: the squares of the projections fall below the
  // extended range, so the bar's length is zero.
  extended.push_back({"apart, but the squares underflow",
                      MakeTruss<long double>({{0, 0}, {1e-2500L, 1e-2500L, 0, -1}, {1, 0}}, 1, 3),
                      UnsolvableKind::kCoincidentNodes});
  ExpectNoZeroDivision(extended, "long double");
}

}  // namespace
