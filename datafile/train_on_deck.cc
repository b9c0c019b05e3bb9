/*
 * Checks the listed load nodes, builds the deck from them, and turns the written spacings into the
 * train's cumulative offsets.
 */
#include "datafile/train_on_deck.h"

#include <vector>

#include "datafile/girder_lists.h"

namespace datafile {

std::optional<std::string> PutTrainOnDeck(const core::TrussModel<long double>& girder, const text::TrainList& written,
                                          long double factor, const text::NumberList& deckNodes,
                                          std::string_view deckOption, core::LoadTrain<long double>& train,
                                          core::TrainDeck<long double>& deck) {
  std::vector<int32_t> nodes;
  if (std::optional<std::string> refused = ListLoadNodes(deckNodes, girder.nodeCount, nodes)) return refused;
  deck = core::MakeTrainDeck(girder, nodes);
  // A nonzero first entry of sameX names two load nodes at one x, which is refused with the option
  // that gives the load nodes.
  if (deck.sameX[0] != 0) {
    return "i nodi di carico " + std::to_string(deck.sameX[0]) + " e " + std::to_string(deck.sameX[1]) +
           " hanno la stessa x: il treno percorre un impalcato, indicarne i nodi con " + std::string(deckOption);
  }
  train.loads = written.loads;
  // Offsets start at 0 for the first load and each adds the next spacing: spacings 3 and 2 give
  // offsets 0, 3, 5.
  train.offsets.assign(1, 0.0L);
  for (const long double spacing : written.spacings) train.offsets.push_back(train.offsets.back() + spacing);
  train.factor = factor;
  return std::nullopt;
}

}  // namespace datafile
