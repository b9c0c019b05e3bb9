// The influence line of one bar as the picture draws it: the bar, the load
// nodes with the ordinate at each (the bar's force under a unit load
// Py = -1 there, nothing else), their envelope, and how the heading names
// the loaded nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/influence.h"
#include "core/truss_model.h"

namespace draw {

struct InfluenceLine {
  int32_t bar = 0;
  std::string loadedNodesText;    // "in tutti i nodi", "nei nodi dispari", "nei nodi 1,3,5-9"
  std::vector<int32_t> loadNodes;  // ascending
  std::vector<long double> ordinates;  // one per load node
  core::InfluenceEnvelope<long double> envelope;
};

// Solves the unit load at each of line.loadNodes on `girder`, which must
// have passed the solvability check, and fills the ordinates and envelope.
void ComputeInfluenceLine(const core::TrussModel<long double>& girder, InfluenceLine& line);

}  // namespace draw
