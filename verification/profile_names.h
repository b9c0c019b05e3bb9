// The profile names of the verification file, in any letter case and with
// or without a blank after the family: IPE330, HEA200, HEB200, HEM200 (from
// the table of rolled sections), L60x6 or L60x60x6 (from the table of
// equal angles), 2L60x6 (two of them), CHS88.9x4, SHS100x5 and
// RHS120x80x5 (any dimensions). An unknown name gets the nearest names of
// the tables as a hint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "steel/section.h"

namespace verification {

enum class ProfileOutcome {
  kFound,
  kUnknown,     // a name of a table family that the table lacks, or no family at all
  kBadSizes,    // a hollow section whose sizes cannot be (t too large, zero)
};

struct ProfileName {
  ProfileOutcome outcome = ProfileOutcome::kUnknown;
  steel::SectionDimensions dimensions;
  std::string canonical;  // "IPE330", "L60x60x6", "2L60x60x6", "SHS100x5", "RHS120x80x5", "CHS88.9x4"
};

// The profile named by `name` (one word: "IPE330", "ipe330", "2L60x6").
ProfileName ParseProfileName(std::string_view name);

// Whether `word` is a family written apart from its sizes ("IPE" in "IPE 330").
bool IsFamilyWord(std::string_view word);

// Up to `count` names of the tables nearest to `name`, nearest first: the
// same family by size, else by spelling.
std::vector<std::string> NearestProfileNames(std::string_view name, std::size_t count);

}  // namespace verification
