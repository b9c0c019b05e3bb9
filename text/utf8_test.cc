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

TEST(Utf8, CountsCharactersAndTheirColumns) {
  EXPECT_EQ(CharacterCount("citt\xc3\xa0 \xe2\x82\xac\xf0\x9f\x98\x80"), 8u);
  const struct {
    const char* text;
    std::size_t width;
  } cases[] = {
      {"abc", 3},
      {"citt\xc3\xa0", 5},                      // a precomposed letter: one column
      {"e\xcc\x81", 1},                          // e and a combining acute: one column
      {"\xe6\xbc\xa2\xe5\xad\x97" "ab", 6},          // two CJK ideographs: two columns each
      {"\xef\xbc\xa1", 2},                      // a fullwidth A
      {"\xf0\x9f\x98\x80", 2},                  // an emoji of wide presentation
      {"\xe2\x82\xac", 1},                      // the euro sign
      {"\xea\xb0\x80", 2},                      // a Hangul syllable
      {"a\xe2\x83\x9d", 1},                     // an enclosing circle (Me)
      {"\xff", 1},                              // a stray byte: one column
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
  EXPECT_EQ(DecodeAt("\xf0\x9f\x98\x80").code, 0x1F600u);
  EXPECT_EQ(DecodeAt("\xe6\xbc\xa2").length, 3u);
  EXPECT_EQ(DecodeAt("\xe6\xbc").length, 0u);
}

}  // namespace
}  // namespace text::utf8
