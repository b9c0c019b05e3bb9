// Byte limits that must not split a UTF-8 character: where the cut falls
// for ASCII, for characters of two to four bytes across the limit, also
// after bytes that are not well-formed, and for bytes across the limit that
// are no character (cut at the limit, as any bytes).
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace text::utf8 {
namespace {

struct CutCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::size_t kept;
};

TEST(Utf8, KeepsWholeCharactersWithinALimit) {
  const CutCase cases[] = {
      {"ASCII", "abcdef", 4, 4},
      {"shorter than the limit", "ab\xff", 4, 3},
      {"a character ends at the limit", "citt\xc3\xa0x", 6, 6},
      {"a two-byte character across the limit", "citt\xc3\xa0", 5, 4},
      {"a three-byte character across the limit", "ab\xe2\x82\xac", 3, 2},
      {"a four-byte character across the limit", "a\xf0\x9f\x98\x80", 4, 1},
      {"a byte that is no UTF-8 before a character across the limit", "\xff" "b\xc3\xa0", 3, 2},
      {"a title of the report: a broken lead byte, then a character across byte 34",
       "\xda-" + std::string(31, 'a') + "\xc3\xa0zz", 34, 33},
      {"a lone continuation byte before it", "\x80" "a\xe2\x82\xac", 4, 2},
      {"a lone lead byte before it", "a\xc3" "b\xc3\xa0", 4, 3},
      {"a lead byte not followed by its character", "ab\xc3x", 3, 3},
      {"a surrogate is no character", "ab\xed\xa0\x80", 3, 3},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(KeptLength(c.text, c.limit), c.kept) << c.name;
  }
}

TEST(Utf8, CountsOneColumnPerCharacter) {
  EXPECT_EQ(Columns("citt\xc3\xa0 \xe2\x82\xac\xf0\x9f\x98\x80"), 8u);
}

}  // namespace
}  // namespace text::utf8
