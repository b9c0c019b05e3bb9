// UTF-8 as the console takes it: a well-formed character (no overlong form,
// no surrogate, nothing above U+10FFFF) is one character, never split by a
// length limit, and takes the columns CharacterWidth gives it; other bytes
// of 128 and above are bytes on their own. Limits stay counted in bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace text::utf8 {

constexpr std::size_t kMaxCharacterLength = 4;

bool IsContinuation(unsigned char byte);

// The byte count of the character a lead byte begins (1 for ASCII), 0 for a
// byte that begins none (a continuation byte, C0, C1, F5..FF).
std::size_t LengthFromLead(unsigned char lead);

// Whether `next` may be the byte after `lead` (the first continuation byte
// narrows the range for E0, ED, F0 and F4; any later one is 80..BF).
bool MayFollowLead(unsigned char lead, unsigned char next);

// The length of the well-formed character at the start of text, 0 when
// text does not start with a whole one.
std::size_t WholeCharacterAt(std::string_view text);

// The code point of the well-formed character at the start of text and its
// length; a length of 0 when text does not start with a whole one.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};
Decoded DecodeAt(std::string_view text);

// The characters of well-formed text (a column of a diagnostic counts them).
std::size_t CharacterCount(std::string_view text);

// The columns well-formed text takes on a terminal, without wrapping: two
// for a wide character, none for a combining mark, one for any other.
std::size_t DisplayWidth(std::string_view text);

// How many bytes of `text` a limit of `limit` bytes keeps: the limit itself,
// unless a well-formed character lies across it, in which case that
// character's leading bytes are dropped too, whatever bytes (well-formed or
// not) stand before it.
std::size_t KeptLength(std::string_view text, std::size_t limit);
// The same with the text in two parts: the bytes up to the limit, and those
// after it (the first three of them are enough).
std::size_t KeptLength(std::string_view kept, std::string_view following);

}  // namespace text::utf8
