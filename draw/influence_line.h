// The influence line of one bar as the picture draws it: the bar, the load
// nodes with the ordinate at each (the bar's force under a unit load
// Py = -1 there, nothing else), their envelope, and how the heading names
// the loaded nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/influence.h"
#include "core/load_train.h"
#include "core/train_envelope.h"
#include "core/truss_model.h"

namespace draw {

// A load train on the line: its deck (the load nodes in ascending x), and
// the positions that give the bar its largest tension and compression.
struct TrainOnLine {
  core::LoadTrain<long double> train;
  core::TrainDeck<long double> deck;
  core::TrainEnvelope<long double> envelope;
  std::vector<long double> deckOrdinates;  // the unit ordinates in the deck's order
  std::string text;                        // as typed: "80,80@2.0, fattore 1.25"
};

struct InfluenceLine {
  int32_t bar = 0;
  std::string loadedNodesText;    // "in tutti i nodi", "nei nodi dispari", "nei nodi 1,3,5-9"
  std::vector<int32_t> loadNodes;  // ascending
  std::vector<long double> ordinates;  // one per load node
  core::InfluenceEnvelope<long double> envelope;
  std::optional<TrainOnLine> train;
};

// Solves the unit load at each of line.loadNodes on `girder`, which must
// have passed the solvability check, and fills the ordinates and envelope,
// and the train's envelope when there is a train.
void ComputeInfluenceLine(const core::TrussModel<long double>& girder, InfluenceLine& line);

}  // namespace draw
