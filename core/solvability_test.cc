// The solvability check names the first cause in the solver's order and
// passes every truss the solver can take.
#include "core/solvability.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct Point {
  double x, y;
};

TrussModel<double> Strip(const std::vector<Point>& points, int32_t pin, int32_t roller) {
  TrussModel<double> m(10);
  for (const Point& p : points) {
    ++m.nodeCount;
    m.x[m.nodeCount] = p.x;
    m.y[m.nodeCount] = p.y;
  }
  m.pinNode = pin;
  m.rollerNode = roller;
  return m;
}

std::string CauseLine(const TrussModel<double>& m) {
  char buffer[kCauseLineCapacity];
  return std::string(UnsolvableCauseLine(FindUnsolvableCause(m), m.nodeCount, buffer));
}

TEST(SolvabilityTest, NamesTheFirstCause) {
  const double inf = std::numeric_limits<double>::infinity();
  const double big = 1.5e308;  // its length overflows a double
  struct Case {
    const char* what;
    TrussModel<double> model;
    std::string line;
  };
  const Case cases[] = {
      {"one node", Strip({{0, 0}}, 1, 1), "  Servono almeno 2 nodi."},
      {"infinite coordinate", Strip({{0, 0}, {1, 1}, {inf, 0}}, 1, 2),
       "  Il nodo 3 ha coordinate o carichi non finiti."},
      {"same abscissa", Strip({{0, 0}, {1, 1}, {0, 2}}, 1, 3),
       "  I nodi vincolo 1 e 3 hanno la stessa ascissa X."},
      {"pin equals roller", Strip({{0, 0}, {1, 1}}, 2, 2),
       "  I nodi vincolo 2 e 2 hanno la stessa ascissa X."},
      {"coincident far node", Strip({{0, 0}, {1, 1}, {0, 0}, {2, 0}}, 1, 4),
       "  I nodi 1 e 3 coincidono."},
      {"collinear", Strip({{0, 0}, {1, 0}, {2, 0}, {3, 1}}, 1, 4),
       "  I nodi 1, 2 e 3 sono allineati."},
      {"overflowing length", Strip({{0, 0}, {big, big}, {big, 0}}, 1, 3),
       "  La distanza tra i nodi 1 e 2 e' troppo grande."},
      {"coincident next node", Strip({{0, 0}, {0, 0}, {1, 1}}, 1, 3),
       "  I nodi 1 e 2 coincidono."},
      {"coincident last nodes meet a zero det first", Strip({{0, 0}, {1, 1}, {2, 0}, {2, 0}}, 1, 2),
       "  I nodi 2, 3 e 4 sono allineati."},
      {"solvable", Strip({{0, 0}, {1, 1}, {2, 0}}, 1, 3), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CauseLine(c.model), c.line) << c.what;
}

TEST(SolvabilityTest, ANonFiniteLoadIsRefused) {
  TrussModel<long double> m(4);
  m.nodeCount = 2;
  m.x[2] = 1;
  m.py[2] = std::numeric_limits<long double>::quiet_NaN();
  m.pinNode = 1;
  m.rollerNode = 2;
  const UnsolvableCause cause = FindUnsolvableCause(m);
  EXPECT_EQ(cause.kind, UnsolvableKind::kNonFiniteNode);
  EXPECT_EQ(cause.first, 2);
}

TEST(SolvabilityTest, SupportsOutsideTheTrussAreRefusedWithoutReadingThem) {
  TrussModel<double> m = Strip({{0, 0}, {1, 1}}, 0, 2);
  EXPECT_EQ(FindUnsolvableCause(m).kind, UnsolvableKind::kSupportOutsideTruss);
  m.pinNode = 1;
  m.rollerNode = 11;
  EXPECT_EQ(FindUnsolvableCause(m).kind, UnsolvableKind::kSupportOutsideTruss);
}

}  // namespace
