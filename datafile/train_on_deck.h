// A load train as a command line or a verification file gives it, put on
// the deck of its load nodes: the same checks and the same one-line reasons
// for every program (a load node outside the girder, two at one x).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/load_train.h"
#include "core/truss_model.h"
#include "text/number_list.h"
#include "text/train_list.h"

namespace datafile {

// `train` and `deck` from the written train, its factor and the listed
// load nodes of `girder`; the reason when they cannot be taken.
// `deckOption` is how the load nodes are given ("--load-nodes", "nodi=LISTA").
std::optional<std::string> PutTrainOnDeck(const core::TrussModel<long double>& girder, const text::TrainList& written,
                                          long double factor, const text::NumberList& deckNodes,
                                          std::string_view deckOption, core::LoadTrain<long double>& train,
                                          core::TrainDeck<long double>& deck);

}  // namespace datafile
