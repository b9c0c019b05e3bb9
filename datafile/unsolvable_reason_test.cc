// The solvability check names the first cause in the solver's order and
// passes every truss the solver can take; its cause line and the
// diagnostic's reason are the same words.
#include "datafile/unsolvable_reason.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "core/truss_test_util.h"

using namespace core;
using datafile::UnsolvableCauseLine;
using datafile::UnsolvableReason;

namespace {

// Passes the model's own node count, so a support-outside cause can name the range 1..nodeCount in
// its line.
std::string CauseLine(const TrussModel<double>& m) { return UnsolvableCauseLine(FindUnsolvableCause(m), m.nodeCount); }

// Each case is built so that one cause fires while every check before it passes. The last faulty
// case puts nodes 3 and 4 both at (2,0), yet the expected line names nodes 2, 3 and 4 as aligned
// rather than 3 and 4 as coincident, so the test pins which of the two checks comes first.
TEST(SolvabilityTest, NamesTheFirstCause) {
  const double inf = std::numeric_limits<double>::infinity();
  // hypot(1.5e308, 1.5e308) is about 2.12e308, beyond the largest double (about 1.8e308), so the
  // length of bar 1-2 overflows although each coordinate is finite.
  const double big = 1.5e308;  // its length overflows a double
  struct Case {
    const char* what;
    TrussModel<double> model;
    std::string line;
  };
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
  // The streamed `what` labels a failing case.
  for (const Case& c : cases) EXPECT_EQ(CauseLine(c.model), c.line) << c.what;
}

// Each cause is built by hand with a node count of 12. For kCollinearNodes only `first` is set,
// and the reason counts on from it: 8 gives "8, 9 e 10".
TEST(SolvabilityTest, TheDiagnosticsReasonIsTheCauseLineInLowerCase) {
  const struct {
    UnsolvableCause cause;
    const char* reason;
  } cases[] = {
      {{UnsolvableKind::kNonFiniteNode, 4, 0}, "il nodo 4 ha coordinate o carichi non finiti"},
      {{UnsolvableKind::kSameAbscissa, 1, 3}, "i nodi vincolo 1 e 3 hanno la stessa ascissa X"},
      {{UnsolvableKind::kCoincidentNodes, 1, 2}, "i nodi 1 e 2 coincidono"},
      {{UnsolvableKind::kDistanceTooLarge, 5, 7}, "la distanza tra i nodi 5 e 7 e' troppo grande"},
      {{UnsolvableKind::kCollinearNodes, 8, 0}, "i nodi 8, 9 e 10 sono allineati"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnsolvableReason(c.cause, 12), c.reason);
    std::string line = UnsolvableCauseLine(c.cause, 12);
    // Guards the read of line[2], the first letter after the two leading blanks.
    ASSERT_GE(line.size(), 3u);
    // The cast to unsigned char keeps std::tolower defined for chars with the high bit set.
    line[2] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[2])));
    EXPECT_EQ(line, std::string("  ") + c.reason + ".");
  }
  // A value-initialized cause gives an empty line.
  EXPECT_EQ(UnsolvableCauseLine({}, 3), "");
}

// The coordinates are finite and distinct (node 2 at x = 1), so only the NaN load on node 2 can be
// refused, and `first` must name that node.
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

// Unlike the other cause lines, the limit line starts with one blank. Limits from four digits up
// group their thousands with an apostrophe (9999 gives 9'999), while 10 is printed plain.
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
    // The node count is one past what the model was built to hold.
    m.nodeCount = c.capacity + 1;
    m.pinNode = 1;
    m.rollerNode = 2;
    const UnsolvableCause cause = FindUnsolvableCause(m);
    EXPECT_EQ(cause.kind, UnsolvableKind::kTooManyNodes) << c.capacity;
    EXPECT_EQ(CauseLine(m), c.line);
  }
}

// With 2 nodes, support 0 and support 11 are both out of range, and the line names the range as 1
// to the node count.
TEST(SolvabilityTest, SupportsOutsideTheTrussAreRefusedWithoutReadingThem) {
  TrussModel<double> m = MakeTruss<double>({{0, 0}, {1, 1}}, 0, 2);
  EXPECT_EQ(FindUnsolvableCause(m).kind, UnsolvableKind::kSupportOutsideTruss);
  m.pinNode = 1;
  m.rollerNode = 11;
  EXPECT_EQ(FindUnsolvableCause(m).kind, UnsolvableKind::kSupportOutsideTruss);
  EXPECT_EQ(CauseLine(m), "  I nodi vincolo devono essere compresi tra 1 e 2.");
}

}  // namespace
