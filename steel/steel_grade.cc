/*
 * Looks up the tabulated grades by name, by grade and by grade with thickness. Each function scans
 * the one kGrades table row by row.
 */
#include "steel/steel_grade.h"

#include <cctype>

namespace steel {

namespace {

struct GradeRow {
  SteelGrade grade;
  std::string_view name;
  SteelStrength upTo40, upTo80;
};

constexpr GradeRow kGrades[] = {
    {SteelGrade::kS235, "S235", {235, 360}, {215, 360}},
    {SteelGrade::kS275, "S275", {275, 430}, {255, 410}},
    {SteelGrade::kS355, "S355", {355, 510}, {335, 470}},
    {SteelGrade::kS450, "S450", {440, 550}, {420, 550}},
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast to unsigned char keeps toupper defined for bytes above 127, and the comparison
    // makes "s355" match "S355".
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<SteelGrade> GradeNamed(std::string_view name) {
  for (const GradeRow& row : kGrades) {
    if (SameLetters(row.name, name)) return row.grade;
  }
  return std::nullopt;
}

std::string_view GradeName(SteelGrade grade) {
  for (const GradeRow& row : kGrades) {
    if (row.grade == grade) return row.name;
  }
  // A grade missing from the table gives an empty name.
  return {};
}

std::optional<SteelStrength> GradeStrength(SteelGrade grade, long double thickness) {
  for (const GradeRow& row : kGrades) {
    if (row.grade != grade) continue;
    // A thickness above 80 mm falls out of the loop and gives no strength.
    if (thickness <= 40) return row.upTo40;
    if (thickness <= 80) return row.upTo80;
  }
  return std::nullopt;
}

}  // namespace steel
