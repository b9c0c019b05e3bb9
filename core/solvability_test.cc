// The solvability check names the first cause in the solver's order and
// passes every truss the solver can take.
#include "core/solvability.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/truss_test_util.h"

using namespace core;

namespace {

// Builds the printed line of the first cause through UnsolvableCauseLine in a buffer of
// kCauseLineCapacity chars. A truss that passes gives the empty string, and each line is compared
// whole, leading spaces included.
std::string CauseLine(const TrussModel<double>& m) {
  char buffer[kCauseLineCapacity];
  return std::string(UnsolvableCauseLine(FindUnsolvableCause(m), m.nodeCount, buffer));
}

TEST(SolvabilityTest, NamesTheFirstCause) {
  const double inf = std::numeric_limits<double>::infinity();
  // Bar 1-2 measures big·√2 ≈ 2.1e308, above the largest double near 1.8e308, so its length is not
  // finite while every coordinate still is.
  const double big = 1.5e308;  // its length overflows a double
  struct Case {
    const char* what;
    TrussModel<double> model;
    std::string line;
  };
  // The cases follow the check's order. In "coincident far node" bar 1-2 (length √2) passes and
  // bar 1-3 has length 0 before the determinant is reached. In the last failing case, bars 2-3 and
  // 2-4 both run from (1,1) to (2,0), so the determinant at i = 2 is zero and is met before the
  // zero-length closing bar 3-4.
  const Case cases[] = {
      {"one node", MakeTruss<double>({{0, 0}}, 1, 1), "  Servono almeno 2 nodi."},
      {"infinite coordinate", MakeTruss<double>({{0, 0}, {1, 1}, {inf, 0}}, 1, 2),
       "  Il nodo 3 ha coordinate o carichi non finiti."},
      {"same abscissa", MakeTruss<double>({{0, 0}, {1, 1}, {0, 2}}, 1, 3),
       "  I nodi vincolo 1 e 3 hanno la stessa ascissa X."},
      {"pin equals roller", MakeTruss<double>({{0, 0}, {1, 1}}, 2, 2),
       "  I nodi vincolo 2 e 2 hanno la stessa ascissa X."},
      {"coincident far node", MakeTruss<double>({{0, 0}, {1, 1}, {0, 0}, {2, 0}}, 1, 4),
       "  I nodi 1 e 3 coincidono."},
      {"collinear", MakeTruss<double>({{0, 0}, {1, 0}, {2, 0}, {3, 1}}, 1, 4),
       "  I nodi 1, 2 e 3 sono allineati."},
      {"overflowing length", MakeTruss<double>({{0, 0}, {big, big}, {big, 0}}, 1, 3),
       "  La distanza tra i nodi 1 e 2 e' troppo grande."},
      {"coincident next node", MakeTruss<double>({{0, 0}, {0, 0}, {1, 1}}, 1, 3),
       "  I nodi 1 e 2 coincidono."},
      {"coincident last nodes meet a zero det first", MakeTruss<double>({{0, 0}, {1, 1}, {2, 0}, {2, 0}}, 1, 2),
       "  I nodi 2, 3 e 4 sono allineati."},
      {"solvable", MakeTruss<double>({{0, 0}, {1, 1}, {2, 0}}, 1, 3), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CauseLine(c.model), c.line) << c.what;
}

// Only the vertical load of node 2 is NaN, and on the extended type: the node check covers loads
// as well as coordinates, and it names the node.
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

TEST(SolvabilityTest, MoreNodesThanTheTablesHoldAreRefusedWithTheLimitLine) {
  struct Case {
    int32_t capacity;
    std::string line;
  };
  const Case cases[] = {
      {9999, " Il numero totale dei nodi deve essere <= 9'999."},
      {100000, " Il numero totale dei nodi deve essere <= 100'000."},
      {10, " Il numero totale dei nodi deve essere <= 10."},
  };
  for (const Case& c : cases) {
    TrussModel<double> m(c.capacity);
    // One node more than the tables hold; the count is refused before any table entry is read.
    m.nodeCount = c.capacity + 1;
    m.pinNode = 1;
    m.rollerNode = 2;
    const UnsolvableCause cause = FindUnsolvableCause(m);
    EXPECT_EQ(cause.kind, UnsolvableKind::kTooManyNodes) << c.capacity;
    // The limit line has a single leading space and groups thousands with an apostrophe from 9'999
    // up, while 10 prints plain.
    EXPECT_EQ(CauseLine(m), c.line);
  }
}

TEST(SolvabilityTest, SupportsOutsideTheTrussAreRefusedWithoutReadingThem) {
  // Pin 0 is out of range and is refused before x[0], or later x[11], would be compared in the
  // same-abscissa check.
  TrussModel<double> m = MakeTruss<double>({{0, 0}, {1, 1}}, 0, 2);
  EXPECT_EQ(FindUnsolvableCause(m).kind, UnsolvableKind::kSupportOutsideTruss);
  m.pinNode = 1;
  m.rollerNode = 11;
  EXPECT_EQ(FindUnsolvableCause(m).kind, UnsolvableKind::kSupportOutsideTruss);
  EXPECT_EQ(CauseLine(m), "  I nodi vincolo devono essere compresi tra 1 e 2.");
}

}  // namespace
