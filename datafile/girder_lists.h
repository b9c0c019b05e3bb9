// The load nodes and bars a command line lists, taken among a girder's own:
// both trussexport and trussdraw refuse a number outside the girder, or a
// list that leaves nothing, with the same one-line reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/number_list.h"

namespace datafile {

// The listed nodes of 1..nodeCount, ascending, into `nodes`; the reason
// when the list cannot be taken.
std::optional<std::string> ListLoadNodes(const text::NumberList& list, int32_t nodeCount, std::vector<int32_t>& nodes);

// The listed bars of the girder, in the list's order, into `bars`; the
// reason when the list cannot be taken.
std::optional<std::string> ListBars(const text::NumberList& list, int32_t nodeCount, std::vector<int32_t>& bars);

// "l'asta 8 non e' nella trave (aste 1-7)".
std::string BarOutsideGirder(int32_t bar, int32_t nodeCount);

}  // namespace datafile
