// The structural steels of NTC 2018 Tab. 11.3.IX (hot-rolled): yield and
// ultimate strengths in MPa by the thickness of the thickest element, for
// t <= 40 mm and 40 < t <= 80 mm. Thicker elements have no tabulated value:
// the engineer gives fy and fu.
#pragma once

#include <optional>
#include <string_view>

namespace steel {

enum class SteelGrade { kS235, kS275, kS355, kS450 };

struct SteelStrength {
  long double fy = 0;
  long double fu = 0;
};

// The grade named "S355" (any case); none for another name.
std::optional<SteelGrade> GradeNamed(std::string_view name);
std::string_view GradeName(SteelGrade grade);

// The strengths for an element `thickness` mm thick; none above 80 mm.
std::optional<SteelStrength> GradeStrength(SteelGrade grade, long double thickness);

}  // namespace steel
