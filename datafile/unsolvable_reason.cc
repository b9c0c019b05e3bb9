/*
 * Words each unsolvable cause as an Italian reason, which UnsolvableCauseLine turns into an
 * indented, capitalized sentence ending in a full stop.
 */
#include "datafile/unsolvable_reason.h"

#include <cctype>

namespace datafile {

namespace {

// A count as the node-count limit lines write it, with an apostrophe
// between groups of three digits: 9'999, 100'000.
std::string Grouped(int32_t value) {
  // The recursion splits off three digits at a time: 100000 gives Grouped(100), then "'", then
  // "000", that is 100'000. The zero padding keeps inner groups three digits wide.
  if (value < 1000) return std::to_string(value);
  const std::string low = std::to_string(value % 1000);
  return Grouped(value / 1000) + "'" + std::string(3 - low.size(), '0') + low;
}

}  // namespace

std::string UnsolvableReason(const core::UnsolvableCause& cause, int32_t nodeCount) {
  const std::string a = std::to_string(cause.first), b = std::to_string(cause.second);
  switch (cause.kind) {
    case core::UnsolvableKind::kNone: return {};
    case core::UnsolvableKind::kTooFewNodes: return "servono almeno 2 nodi";
    case core::UnsolvableKind::kTooManyNodes:
      return std::string("il numero totale dei nodi deve essere <= ") + Grouped(cause.second);
    case core::UnsolvableKind::kSupportOutsideTruss:
      return std::string("i nodi vincolo devono essere compresi tra 1 e ") + std::to_string(nodeCount);
    case core::UnsolvableKind::kNonFiniteNode: return std::string("il nodo ") + a + " ha coordinate o carichi non finiti";
    case core::UnsolvableKind::kSameAbscissa: return std::string("i nodi vincolo ") + a + " e " + b + " hanno la stessa ascissa X";
    case core::UnsolvableKind::kCoincidentNodes: return std::string("i nodi ") + a + " e " + b + " coincidono";
    case core::UnsolvableKind::kDistanceTooLarge:
      return std::string("la distanza tra i nodi ") + a + " e " + b + " e' troppo grande";
    case core::UnsolvableKind::kCollinearNodes:
      // Only the first of the three collinear nodes is carried in the cause; the other two are the
      // next two numbers.
      return std::string("i nodi ") + a + ", " + std::to_string(cause.first + 1) + " e " + std::to_string(cause.first + 2) +
             " sono allineati";
  }
  return {};
}

std::string UnsolvableCauseLine(const core::UnsolvableCause& cause, int32_t nodeCount) {
  std::string reason = UnsolvableReason(cause, nodeCount);
  // kNone gives an empty reason, which is returned as it is, so front() is never taken on an empty
  // string.
  if (reason.empty()) return reason;
  reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
  // The too-many-nodes line is indented by one space, every other cause by two.
  const char* indent = cause.kind == core::UnsolvableKind::kTooManyNodes ? " " : "  ";
  return indent + reason + ".";
}

}  // namespace datafile
