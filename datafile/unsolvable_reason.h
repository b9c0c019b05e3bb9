// Why a girder cannot be computed, in Italian, written once for every
// program: the reason as a diagnostic says it ("i nodi 1 e 2 coincidono")
// and the cause line the consoles and the picture show ("  I nodi 1 e 2
// coincidono.").
#pragma once

#include <cstdint>
#include <string>

#include "core/solvability.h"

namespace datafile {

// The reason in lower case, without a full stop; `nodeCount` is named only
// by a support outside the girder. Empty for kNone.
std::string UnsolvableReason(const core::UnsolvableCause& cause, int32_t nodeCount);

// The cause line: the reason with a capital and a full stop after two
// blanks (one before the node-count limit, as the limit's own line has it).
std::string UnsolvableCauseLine(const core::UnsolvableCause& cause, int32_t nodeCount);

}  // namespace datafile
