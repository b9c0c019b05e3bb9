/*
 * Lays the train of a caso mobile line, with its factor, on the girder's load nodes into `out`,
 * and records the index of its first case.
 */
#include "verification/mobile_case.h"

#include "datafile/train_on_deck.h"

namespace verification {

std::optional<std::string> MakeMobileCase(const TrainLine& line, const core::TrussModel<long double>& girder,
                                          int firstCase, MobileCase& out) {
  out.firstCase = firstCase;
  std::optional<std::string> refused =
      datafile::PutTrainOnDeck(girder, line.train, line.factor, line.deckNodes, "nodi=LISTA", out.train, out.deck);
  // Only a nodi= option that was written gets its text quoted ahead of the refusal.
  if (refused && line.deckPlace) return "nodi=" + line.deckText + ": " + *refused;
  return refused;
}

}  // namespace verification
