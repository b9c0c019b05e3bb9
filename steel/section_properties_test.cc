// Section properties against the published tables (which round to four
// significant digits), and the corner radii of hollow sections.
#include "steel/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "steel/section_tables.h"
#include "steel/table_sections.h"

using namespace steel;

namespace {

// A name missing from the table fails the test but still returns a default section, so the
// remaining cases still run.
SectionDimensions Rolled(std::string_view name) {
  const std::optional<SectionDimensions> section = RolledSection(name);
  EXPECT_TRUE(section.has_value()) << name << " is not in the table";
  return section.value_or(SectionDimensions{});
}

SectionDimensions Angle(std::string_view name, SectionFamily family = SectionFamily::kAngle) {
  const std::optional<SectionDimensions> section = EqualAngleSection(name, family);
  EXPECT_TRUE(section.has_value()) << name << " is not in the table";
  return section.value_or(SectionDimensions{});
}

// Within half a unit of the published value's last digit.
void ExpectPublished(long double computed, double published, double lastDigit, const char* what) {
  // The tolerance is half the last published digit: IPE330's iy of 11770 cm4, with digit 10, must
  // fall within 11765..11775.
  EXPECT_NEAR(static_cast<double>(computed), published, lastDigit / 2) << what;
}

TEST(SectionProperties, RolledSectionsAsPublished) {
  const struct {
    const char* name;
    double area, iy, iz;  // cm2, cm4, cm4
    double areaDigit, iyDigit, izDigit;
  } cases[] = {
      {"IPE330", 62.61, 11770, 788.1, 0.01, 10, 0.1},
      {"HEA200", 53.83, 3692, 1336, 0.01, 1, 1},
      {"HEB200", 78.08, 5696, 2003, 0.01, 1, 1},
  };
  for (const auto& c : cases) {
    const SectionProperties p = ComputeSectionProperties(Rolled(c.name));
    // Properties come out in mm, so the area divided by 100 is in cm2 and the second moments
    // divided by 1e4 are in cm4.
    ExpectPublished(p.area / 100, c.area, c.areaDigit, c.name);
    ExpectPublished(p.iy / 1e4L, c.iy, c.iyDigit, c.name);
    ExpectPublished(p.iz / 1e4L, c.iz, c.izDigit, c.name);
  }
}

TEST(SectionProperties, EqualAngleAsPublished) {
  const SectionProperties p = ComputeSectionProperties(Angle("L60x60x6"));
  ExpectPublished(p.area / 100, 6.91, 0.01, "A");
  ExpectPublished(p.centroidDistance / 10, 1.69, 0.01, "e");
  // Radii and e are in mm, divided by 10 to compare with the cm of the table.
  ExpectPublished(p.radiusY / 10, 1.82, 0.01, "i");
  ExpectPublished(p.radiusZ / 10, 1.82, 0.01, "i");
  ExpectPublished(p.radiusV / 10, 1.17, 0.01, "iv");
}

// By the formulas of two angles acting as one member.
TEST(SectionProperties, TwoAnglesFromOne) {
  const SectionProperties one = ComputeSectionProperties(Angle("L60x60x6"));
  SectionDimensions two = Angle("L60x60x6", SectionFamily::kDoubleAngle);
  two.gusset = 10;
  const SectionProperties p = ComputeSectionProperties(two);
  // Exact equality holds because the double angle doubles the very same single-angle result.
  EXPECT_EQ(p.area, 2 * one.area);
  EXPECT_EQ(p.iy, 2 * one.iy);
  // 5 mm is half of the 10 mm gusset: the arm reaches the gusset's middle plane.
  const long double arm = one.centroidDistance + 5;
  EXPECT_NEAR(static_cast<double>(p.iz), static_cast<double>(2 * (one.iz + one.area * arm * arm)), 1e-6);
  // By hand: 2 x 6.91 cm2 at (1.69 + 0.5) cm from the gusset's middle.
  EXPECT_NEAR(static_cast<double>(p.iz / 1e4L), 2 * (22.79 + 6.91 * 2.19 * 2.19), 0.3);
}

TEST(SectionProperties, HollowSections) {
  SectionDimensions shs;
  shs.family = SectionFamily::kRectangularHollow;
  shs.h = shs.b = 100;
  shs.t = 5;
  // Hot-finished, so the corners are 1.5 t = 7.5 mm outside and 1.0 t = 5 mm inside.
  shs.coldFormed = false;
  const SectionProperties hot = ComputeSectionProperties(shs);
  ExpectPublished(hot.area / 100, 18.73, 0.01, "SHS100x5 A");
  ExpectPublished(hot.iy / 1e4L, 279.4, 0.1, "SHS100x5 I");
  // A square section has equal second moments about both axes.
  EXPECT_NEAR(static_cast<double>(hot.iy), static_cast<double>(hot.iz), 1e-6);

  SectionDimensions chs;
  chs.family = SectionFamily::kCircularHollow;
  chs.d = 88.9;
  chs.t = 4;
  const SectionProperties ring = ComputeSectionProperties(chs);
  // pi (D^2 - d^2) / 4 and pi (D^4 - d^4) / 64 with d = 80.9 mm.
  EXPECT_NEAR(static_cast<double>(ring.area), 3.14159265358979 * (88.9 * 88.9 - 80.9 * 80.9) / 4, 1e-9);
  // Two concentric discs give the ring exactly, so the tolerance can be this tight.
  EXPECT_NEAR(static_cast<double>(ring.iy), 3.14159265358979 * (std::pow(88.9, 4) - std::pow(80.9, 4)) / 64, 1e-4);
}

TEST(SectionProperties, HollowCornerRadiiByThickness) {
  const struct {
    long double t;
    bool cold;
    long double outside, inside;
  } cases[] = {{5, false, 7.5, 5}, {12, false, 18, 12}, {6, true, 12, 6},
               {6.3L, true, 15.75L, 9.45L}, {10, true, 25, 15}, {12.5L, true, 37.5L, 25}};
  // The cases straddle the cold-formed steps: 6 mm takes 2t/t (12, 6), 6.3 mm takes 2.5t/1.5t
  // (15.75, 9.45), 10 mm is still 2.5t/1.5t (25, 15), and 12.5 mm takes 3t/2t (37.5, 25).
  for (const auto& c : cases) {
    const CornerRadii r = HollowCornerRadii(c.t, c.cold);
    EXPECT_NEAR(static_cast<double>(r.outside), static_cast<double>(c.outside), 1e-12) << static_cast<double>(c.t);
    EXPECT_NEAR(static_cast<double>(r.inside), static_cast<double>(c.inside), 1e-12) << static_cast<double>(c.t);
  }
}

TEST(SectionTables, EveryProfileFamilyIsThere) {
  int ipe = 0, hea = 0, heb = 0, hem = 0;
  for (const RolledDimensions& row : RolledTable()) {
    // starts_with yields a bool, which counts as 0 or 1.
    ipe += row.name.starts_with("IPE");
    hea += row.name.starts_with("HEA");
    heb += row.name.starts_with("HEB");
    hem += row.name.starts_with("HEM");
    // Every row must have all five dimensions positive.
    EXPECT_TRUE(row.h > 0 && row.b > 0 && row.tw > 0 && row.tf > 0 && row.r > 0) << row.name;
  }
  EXPECT_GT(ipe, 0);
  EXPECT_GT(hea, 0);
  EXPECT_GT(heb, 0);
  EXPECT_GT(hem, 0);
  EXPECT_FALSE(AngleTable().empty());
}

}  // namespace
