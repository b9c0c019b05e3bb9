// A section of the tables by its name as the tables write it: a rolled I
// or H ("IPE330", "HEA200") or an equal angle ("L60x60x6"), alone or as
// two angles back to back. None for a name the tables do not hold.
#pragma once

#include <optional>
#include <string_view>

#include "steel/section.h"

namespace steel {

std::optional<SectionDimensions> RolledSection(std::string_view name);

// `family` is kAngle or kDoubleAngle.
std::optional<SectionDimensions> EqualAngleSection(std::string_view name,
                                                   SectionFamily family = SectionFamily::kAngle);

}  // namespace steel
