// A load train's envelope as trussexport writes it. In the JSON document,
// "train" holds the loads, the spacings, the factor, the deck's load nodes
// in ascending x, and for each reaction and bar its largest tension and
// compression under the train with the head's x and the direction of
// travel ("+" towards +x, "-" towards -x) that give it, null where it never
// comes. As CSV ("--csv=envelope" with a train): "bar,from,to,max_tension,
// tension_at_x,tension_direction,max_compression,compression_at_x,
// compression_direction", a row per bar, then the reactions as rows named
// pin_fx, pin_fy and roller_fy in the bar column, empty fields where the
// bar or reaction is never pulled or pushed.
#pragma once

#include <cstdint>
#include <vector>

#include "core/load_train.h"
#include "core/train_envelope.h"
#include "exporter/text_output.h"

namespace exporter {

struct TrainExport {
  core::LoadTrain<long double> train;
  std::vector<long double> spacings;  // as the command line gave them
  core::TrainDeck<long double> deck;
  core::TrainResults<long double> results;
};

// Solves the train's envelope on the deck (which has no two nodes at one x).
void ComputeTrainExport(const core::TrussModel<long double>& girder, TrainExport& train);

// `,\n  "train": {...}` to follow the document's last member.
void AppendTrainJson(TextBuilder& out, const TrainExport& train);
void AppendTrainEnvelopeCsv(TextBuilder& out, const TrainExport& train);

}  // namespace exporter
