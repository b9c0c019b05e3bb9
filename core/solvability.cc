/*
 * Turns an UnsolvableCause into the Italian line the programs print for it, written into the
 * caller's buffer of kCauseLineCapacity characters. It returns a view of the characters written,
 * so kNone gives an empty view. The too-many-nodes limit is printed with apostrophes between
 * groups of three digits by a recursive helper.
 */
#include "core/solvability.h"

#include <cstdio>

namespace core {

namespace {

// A count as the node-count limit lines write it, with an apostrophe
// between groups of three digits: 9'999, 100'000.
int WriteGrouped(int32_t value, char* out, std::size_t room) {
  // Below 1000 the value is printed as it stands and ends the recursion; above it, the thousands
  // are written first and this call appends the last group.
  if (value < 1000) return std::snprintf(out, room, "%d", value);
  const int head = WriteGrouped(value / 1000, out, room);
  // %03d keeps the zeros inside a group: 9005 becomes "9" then "'005", giving 9'005, and 100000
  // gives "100'000".
  return head + std::snprintf(out + head, room - static_cast<std::size_t>(head), "'%03d",
                              value % 1000);
}

}  // namespace

std::string_view UnsolvableCauseLine(const UnsolvableCause& cause, int32_t nodeCount, char* out) {
  const int a = cause.first;
  const int b = cause.second;
  int length = 0;
  switch (cause.kind) {
    case UnsolvableKind::kNone:
      length = 0;
      break;
    case UnsolvableKind::kTooFewNodes:
      length = std::snprintf(out, kCauseLineCapacity, "  Servono almeno 2 nodi.");
      break;
    case UnsolvableKind::kTooManyNodes: {
      char limit[16];
      // For this kind, `second` carries the node-count limit, not a node number.
      WriteGrouped(b, limit, sizeof limit);
      length = std::snprintf(out, kCauseLineCapacity,
                             " Il numero totale dei nodi deve essere <= %s.", limit);
      break;
    }
    case UnsolvableKind::kSupportOutsideTruss:
      length = std::snprintf(out, kCauseLineCapacity,
                             "  I nodi vincolo devono essere compresi tra 1 e %d.", nodeCount);
      break;
    case UnsolvableKind::kNonFiniteNode:
      length = std::snprintf(out, kCauseLineCapacity,
                             "  Il nodo %d ha coordinate o carichi non finiti.", a);
      break;
    case UnsolvableKind::kSameAbscissa:
      length = std::snprintf(out, kCauseLineCapacity,
                             "  I nodi vincolo %d e %d hanno la stessa ascissa X.", a, b);
      break;
    case UnsolvableKind::kCoincidentNodes:
      length = std::snprintf(out, kCauseLineCapacity, "  I nodi %d e %d coincidono.", a, b);
      break;
    case UnsolvableKind::kDistanceTooLarge:
      length = std::snprintf(out, kCauseLineCapacity,
                             "  La distanza tra i nodi %d e %d e' troppo grande.", a, b);
      break;
    case UnsolvableKind::kCollinearNodes:
      // A collinear cause names only its first node; the other two are taken as the next two node
      // numbers.
      length = std::snprintf(out, kCauseLineCapacity, "  I nodi %d, %d e %d sono allineati.", a,
                             a + 1, a + 2);
      break;
  }
  return {out, static_cast<std::size_t>(length)};
}

}  // namespace core
