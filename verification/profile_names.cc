/*
 * Turns a profile name into section dimensions. The name is uppercased and sent, by its leading
 * family, to one of three routes: a lookup in the rolled table, a lookup in the equal-angle table
 * (for one angle or two), or a parse of hollow-section sizes. Each route returns an outcome, a
 * canonical name and the dimensions. For a name that fails, every row of both tables is scored and
 * the closest few are returned. Same-family rows are scored by size gap, and all others by
 * spelling with a 1e9 offset that ranks them behind any ordinary size gap.
 */
#include "verification/profile_names.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "steel/section_tables.h"
#include "steel/table_sections.h"
#include "text/real_token.h"

namespace verification {

namespace {

// The pieces in one string, appended in order.
std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string joined;
  for (const std::string_view piece : pieces) joined.append(piece);
  return joined;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A size in mm: digits with an optional decimal point.
std::optional<long double> Size(std::string_view text) {
  // At most 16 characters, and only digits and points: signs, exponents and blanks are refused
  // before the number reader sees the text.
  if (text.empty() || text.size() > 16) return std::nullopt;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
  }
  text::RealTokenReader reader;
  reader.Take(text);
  long double value = 0;
  // From a tenth of a millimetre to ten metres: any real profile.
  if (!reader.Finish(value) || !(value >= 0.1L && value <= 10000)) return std::nullopt;
  return value;
}

// "100x5" or "120x80x5" into its sizes.
std::vector<long double> Sizes(std::string_view text) {
  std::vector<long double> sizes;
  for (;;) {
    // Splits only at an uppercase X, so it works on names already uppercased. An empty piece, as
    // in 100XX5 or after a trailing X, fails Size and empties the whole result.
    const std::size_t cross = text.find('X');
    const std::optional<long double> size = Size(text.substr(0, cross));
    if (!size) return {};
    sizes.push_back(*size);
    if (cross == std::string_view::npos) return sizes;
    text.remove_prefix(cross + 1);
  }
}

std::string SizeText(std::string_view text) { return std::string(text); }

// The table is asked with the uppercased name, which also becomes the canonical name. A miss
// leaves the outcome kUnknown.
ProfileName Rolled(const std::string& upper) {
  ProfileName found;
  if (const std::optional<steel::SectionDimensions> section = steel::RolledSection(upper)) {
    found.outcome = ProfileOutcome::kFound;
    found.canonical = upper;
    found.dimensions = *section;
  }
  return found;
}

// "L60X6" or "L60X60X6", with or without the leading "2".
ProfileName Angle(std::string_view sizes, bool doubled) {
  ProfileName found;
  std::string canonical = Joined({"L", sizes});
  const std::size_t first = sizes.find('X');
  // With exactly one X the short form is widened by repeating the leg in front of the whole text,
  // so sizes 60X6 become L60X60X6.
  if (first != std::string_view::npos && sizes.find('X', first + 1) == std::string_view::npos) {
    canonical = Joined({"L", sizes.substr(0, first), "X", sizes});  // L60x6 is L60x60x6
  }
  for (char& c : canonical) c = c == 'X' ? 'x' : c;
  const steel::SectionFamily family = doubled ? steel::SectionFamily::kDoubleAngle : steel::SectionFamily::kAngle;
  // A double angle is looked up under its single-angle name with the double family, and only its
  // canonical name gains the leading 2.
  if (const std::optional<steel::SectionDimensions> section = steel::EqualAngleSection(canonical, family)) {
    found.outcome = ProfileOutcome::kFound;
    found.canonical = doubled ? Joined({"2", canonical}) : canonical;
    found.dimensions = *section;
  }
  return found;
}

ProfileName Hollow(std::string_view family, std::string_view sizeText) {
  ProfileName found;
  const std::vector<long double> sizes = Sizes(sizeText);
  steel::SectionDimensions& d = found.dimensions;
  // CHS needs a diameter and a thickness, with t below d/2: CHS88.9X4 passes, since 4 < 44.45.
  if (family == "CHS" && sizes.size() == 2) {
    d.family = steel::SectionFamily::kCircularHollow;
    d.d = sizes[0];
    d.t = sizes[1];
    found.outcome = d.t < d.d / 2 ? ProfileOutcome::kFound : ProfileOutcome::kBadSizes;
  } else if ((family == "SHS" && sizes.size() == 2) || (family == "RHS" && sizes.size() == 3)) {
    // SHS repeats its side as the width. For SHS and RHS, three thicknesses must fit in the
    // smaller side: SHS100X5 passes (15 < 100), while SHS10X4 gets kBadSizes (12 is not below 10).
    d.family = steel::SectionFamily::kRectangularHollow;
    d.h = sizes[0];
    d.b = sizes.size() == 3 ? sizes[1] : sizes[0];
    d.t = sizes.back();
    found.outcome = 3 * d.t < std::min(d.h, d.b) ? ProfileOutcome::kFound : ProfileOutcome::kBadSizes;
  } else {
    // A wrong count of sizes, or a size list that failed to parse, leaves the outcome kUnknown.
    return found;
  }
  std::string canonical = std::string(family) + SizeText(sizeText);
  // Starts after the three-letter family, so only the separators become lowercase: CHS88.9X4
  // becomes CHS88.9x4.
  for (std::size_t i = 3; i < canonical.size(); ++i) canonical[i] = canonical[i] == 'X' ? 'x' : canonical[i];
  found.canonical = canonical;
  return found;
}

// Levenshtein distance kept in one row. `diagonal` carries the previous row's value at j-1 before
// that value is overwritten, so IPE33 against IPE330 costs 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The leading letters of a name, and the number after them.
std::string FamilyOf(std::string_view name) {
  std::size_t i = 0;
  while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) ++i;
  return Upper(name.substr(0, i));
}

long double LeadingNumber(std::string_view name) {
  const std::string family = FamilyOf(name);
  // strtold reads as far as the number goes and ignores the rest: HEA200 gives 200, L60X6 gives
  // 60, and a name with no digits after its letters gives 0.
  return std::strtold(std::string(name.substr(family.size())).c_str(), nullptr);
}

}  // namespace

bool IsFamilyWord(std::string_view word) {
  const std::string upper = Upper(word);
  // Only a whole word matches, in any letter case. 2L is listed, so a separated 2L is recognised
  // as well.
  for (const char* family : {"IPE", "HEA", "HEB", "HEM", "L", "2L", "CHS", "SHS", "RHS"}) {
    if (upper == family) return true;
  }
  return false;
}

ProfileName ParseProfileName(std::string_view name) {
  const std::string upper = Upper(name);
  for (const char* family : {"IPE", "HEA", "HEB", "HEM"}) {
    // Rolled families are tried first, and any name starting with one goes to the table whole.
    if (upper.starts_with(family)) return Rolled(upper);
  }
  // The family letters are cut off and only the sizes go on; the doubled flag carries the 2.
  if (upper.starts_with("2L")) return Angle(std::string_view(upper).substr(2), true);
  if (upper.starts_with("L")) return Angle(std::string_view(upper).substr(1), false);
  for (const char* family : {"CHS", "SHS", "RHS"}) {
    if (upper.starts_with(family)) return Hollow(family, std::string_view(upper).substr(3));
  }
  // Any other leading text keeps the default kUnknown outcome.
  return {};
}

std::vector<std::string> NearestProfileNames(std::string_view name, std::size_t count) {
  struct Candidate {
    long double distance;
    std::string name;
  };
  std::vector<Candidate> candidates;
  const std::string upper = Upper(name);
  // For a doubled angle the family is L and the size is read after the 2. So 2L60x6 is compared
  // with angles of leg 60, and every candidate is offered back with the 2 in front.
  const bool doubled = upper.starts_with("2L");
  const std::string family = doubled ? std::string(1, 'L') : FamilyOf(upper);
  const long double size = doubled ? LeadingNumber(upper.substr(1)) : LeadingNumber(upper);
  // Same-family rows score by the gap between leading numbers: for HEA210, a row HEA200 scores 10,
  // ahead of HEA240 at 30. Other rows score by edit distance plus 1e9, and so does every row when
  // the name has no leading letters.
  const auto consider = [&](std::string_view tableName) {
    const std::string candidate = doubled ? Joined({"2", tableName}) : std::string(tableName);
    if (!family.empty() && FamilyOf(tableName) == family) {
      candidates.push_back({std::fabs(LeadingNumber(tableName) - size), candidate});
    } else {
      candidates.push_back({1e9L + EditDistance(upper, Upper(candidate)), candidate});
    }
  };
  for (const steel::RolledDimensions& row : steel::RolledTable()) consider(row.name);
  for (const steel::AngleDimensions& row : steel::AngleTable()) consider(row.name);
  // stable_sort keeps table order among equal scores: rolled rows before angle rows, each in its
  // table's order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  std::vector<std::string> nearest;
  // A name already taken is skipped, so the result holds distinct names. It is shorter than count
  // only when the tables hold fewer distinct names.
  for (std::size_t i = 0; i < candidates.size() && nearest.size() < count; ++i) {
    if (std::find(nearest.begin(), nearest.end(), candidates[i].name) == nearest.end()) {
      nearest.push_back(candidates[i].name);
    }
  }
  return nearest;
}

}  // namespace verification
