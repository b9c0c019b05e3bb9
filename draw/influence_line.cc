/*
 * Fills an InfluenceLine from a girder. The bar's unit-load ordinates and envelope come from
 * core::ComputeInfluence. With a train, a sweep along its deck against the bar's influence form
 * gives the train's extremes, and the deck nodes' ordinates are then copied in deck order.
 */
#include "draw/influence_line.h"

#include <algorithm>
#include <utility>

namespace draw {

void ComputeInfluenceLine(const core::TrussModel<long double>& girder, InfluenceLine& line) {
  const int32_t bars[] = {line.bar};
  core::InfluenceResults<long double> results =
      core::ComputeInfluence<long double>(girder, line.loadNodes, bars, core::InfluenceWorkers());
  line.ordinates = std::move(results.ordinates);
  // The results hold envelopes indexed by bar number, so the studied bar's own entry is taken.
  line.envelope = results.bars[static_cast<std::size_t>(line.bar)];
  if (!line.train) return;
  TrainOnLine& train = *line.train;
  const core::GirderGeometry<long double> geometry(girder);
  const core::BarInfluenceLines<long double> lines(girder, geometry);
  core::TrainSweep<long double> sweep(train.deck, train.train);
  train.envelope = sweep.Envelope(lines.BarForm(line.bar));
  // The unit ordinates again in the deck's order, for the loads' places on the line.
  for (const int32_t node : train.deck.nodes) {
    const auto at = std::lower_bound(line.loadNodes.begin(), line.loadNodes.end(), node);
    train.deckOrdinates.push_back(line.ordinates[static_cast<std::size_t>(at - line.loadNodes.begin())]);
  }
}

}  // namespace draw
