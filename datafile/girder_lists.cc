/*
 * Turns a command line's number list into the girder's load nodes or bars. A number outside the
 * girder, or a list that leaves nothing, is refused with a one-line Italian reason.
 */
#include "datafile/girder_lists.h"

#include "core/truss_model.h"

namespace datafile {

std::optional<std::string> ListLoadNodes(const text::NumberList& list, int32_t nodeCount, std::vector<int32_t>& nodes) {
  if (const std::optional<int32_t> node = text::ExpandNumberList(list, nodeCount, text::NumberOrder::kAscending, nodes)) {
    return "il nodo " + std::to_string(*node) + " non e' nella trave (nodi 1-" + std::to_string(nodeCount) + ")";
  }
  if (nodes.empty()) return "nessun nodo caricato";
  return std::nullopt;
}

std::optional<std::string> ListBars(const text::NumberList& list, int32_t nodeCount, std::vector<int32_t>& bars) {
  // The list is checked against the bar count derived from the node count, not against the node
  // count itself.
  const int32_t count = core::BarCountOf(nodeCount);
  if (const std::optional<int32_t> bar = text::ExpandNumberList(list, count, text::NumberOrder::kAsGiven, bars)) {
    return BarOutsideGirder(*bar, nodeCount);
  }
  if (bars.empty()) return "nessuna asta elencata";
  return std::nullopt;
}

std::string BarOutsideGirder(int32_t bar, int32_t nodeCount) {
  const int32_t count = core::BarCountOf(nodeCount);
  const std::string head = "l'asta " + std::to_string(bar) + " non e' nella trave ";
  // A girder of fewer than two nodes has no bars, so the reason says that instead of giving an
  // empty range.
  if (count < 1) return head + "(non ha aste: servono almeno 2 nodi)";
  if (count == 1) return head + "(ha la sola asta 1)";
  return head + "(aste 1-" + std::to_string(count) + ")";
}

}  // namespace datafile
