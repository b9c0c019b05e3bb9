// The dimension tables of the rolled sections (IPE, HEA, HEB, HEM: h, b,
// tw, tf, r) and of the equal angles (b, t, r1 root, r2 toe), in mm, as the
// European standards give them. They are the project's data files
// (data/rolled-i-h.csv, data/equal-angles.csv), built into the program
// (section_tables_data.cc is generated from them), never typed as code.
#pragma once

#include <span>
#include <string_view>

namespace steel {

struct RolledDimensions {
  std::string_view name;  // "IPE330", "HEA200", ...
  long double h, b, tw, tf, r;
};

struct AngleDimensions {
  std::string_view name;  // "L60x60x6"
  long double b, t, r1, r2;
};

std::span<const RolledDimensions> RolledTable();
std::span<const AngleDimensions> AngleTable();

}  // namespace steel
