// A moving action of a verification: its train on the deck of its load
// nodes, checked against the girder, and the first of its two cases (the
// train at the positions of each quantity's largest value, then at those of
// its smallest: alternatives of each other, so a combination takes the
// worse for each quantity and each sign).
#pragma once

#include <optional>
#include <string>

#include "core/load_train.h"
#include "core/truss_model.h"
#include "verification/verification_plan.h"

namespace verification {

struct MobileCase {
  int firstCase = 0;
  core::LoadTrain<long double> train;
  core::TrainDeck<long double> deck;
};

// The moving action of `line` on `girder`, or what is wrong with its load
// nodes (a node outside the girder, two at one x) in a few Italian words.
std::optional<std::string> MakeMobileCase(const TrainLine& line, const core::TrussModel<long double>& girder,
                                          int firstCase, MobileCase& out);

}  // namespace verification
