#include "draw/influence_line.h"

#include <utility>

namespace draw {

void ComputeInfluenceLine(const core::TrussModel<long double>& girder, InfluenceLine& line) {
  const int32_t bars[] = {line.bar};
  core::InfluenceResults<long double> results =
      core::ComputeInfluence<long double>(girder, line.loadNodes, bars, core::InfluenceWorkers());
  line.ordinates = std::move(results.ordinates);
  line.envelope = results.bars[static_cast<std::size_t>(line.bar)];
}

}  // namespace draw
