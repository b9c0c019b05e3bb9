/*
 * Gives a code point's terminal columns by binary search in the generated range tables, checking
 * combining marks before wide ranges.
 */
#include "text/char_width.h"

#include <algorithm>
#include <iterator>

#include "text/char_width_table.h"

namespace text {

namespace {

template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t code) {
  // Needs ranges sorted by first: only the range just before the first one starting above code is
  // checked, e.g. code 5 in {1..3},{4..9} checks 4..9.
  const auto after = std::upper_bound(std::begin(ranges), std::end(ranges), code,
                                      [](char32_t c, const CodeRange& range) { return c < range.first; });
  return after != std::begin(ranges) && code <= std::prev(after)->last;
}

}  // namespace

bool IsCombiningMark(char32_t code) { return code >= 0x300 && InRanges(kCombiningRanges, code); }

int CharacterWidth(char32_t code) {
  if (code < 0x300) return 1;  // below the first mark and the first wide character
  if (InRanges(kCombiningRanges, code)) return 0;
  return InRanges(kWideRanges, code) ? 2 : 1;
}

}  // namespace text
