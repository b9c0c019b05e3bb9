#include "draw/influence_line.h"

#include <algorithm>
#include <thread>

namespace draw {

void ComputeInfluenceLine(const core::TrussModel<long double>& girder, InfluenceLine& line) {
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2);
  const int32_t bars[] = {line.bar};
  core::InfluenceResults<long double> results =
      core::ComputeInfluence<long double>(girder, line.loadNodes, bars, workers);
  line.ordinates = std::move(results.ordinates);
  line.envelope = results.bars[static_cast<std::size_t>(line.bar)];
}

}  // namespace draw
