#include "verification/mobile_case.h"

#include <vector>

#include "datafile/girder_lists.h"

namespace verification {

std::optional<std::string> MakeMobileCase(const TrainLine& line, const core::TrussModel<long double>& girder,
                                          int firstCase, MobileCase& out) {
  std::vector<int32_t> nodes;
  if (std::optional<std::string> refused = datafile::ListLoadNodes(line.deckNodes, girder.nodeCount, nodes)) {
    return "nodi=" + line.deckText + ": " + *refused;
  }
  out.firstCase = firstCase;
  out.deck = core::MakeTrainDeck(girder, nodes);
  if (out.deck.sameX[0] != 0) {
    return "i nodi di carico " + std::to_string(out.deck.sameX[0]) + " e " + std::to_string(out.deck.sameX[1]) +
           " hanno la stessa x: il treno percorre un impalcato, indicarne i nodi con nodi=LISTA";
  }
  out.train.loads = line.train.loads;
  out.train.offsets.assign(1, 0.0L);
  for (const long double spacing : line.train.spacings) out.train.offsets.push_back(out.train.offsets.back() + spacing);
  out.train.factor = line.factor;
  return std::nullopt;
}

}  // namespace verification
