/*
 * Turns a row of the built-in tables into SectionDimensions, matching the name exactly and
 * case-sensitively. It returns none when no row matches.
 */
#include "steel/table_sections.h"

#include <algorithm>

#include "steel/section_tables.h"

namespace steel {

std::optional<SectionDimensions> RolledSection(std::string_view name) {
  for (const RolledDimensions& row : RolledTable()) {
    if (row.name != name) continue;
    SectionDimensions s;
    s.family = SectionFamily::kRolledIH;
    s.h = row.h;
    s.b = row.b;
    s.tw = row.tw;
    s.tf = row.tf;
    s.r = row.r;
    // t holds the thicker of web and flange.
    s.t = std::max(row.tw, row.tf);
    return s;
  }
  return std::nullopt;
}

std::optional<SectionDimensions> EqualAngleSection(std::string_view name, SectionFamily family) {
  for (const AngleDimensions& row : AngleTable()) {
    if (row.name != name) continue;
    SectionDimensions s;
    s.family = family;
    // Both legs of an equal angle are b, so h is set equal to b.
    s.b = s.h = row.b;
    s.t = row.t;
    s.r1 = row.r1;
    s.r2 = row.r2;
    return s;
  }
  return std::nullopt;
}

}  // namespace steel
