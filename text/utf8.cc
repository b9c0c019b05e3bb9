// The well-formed byte sequences of UTF-8 (RFC 3629 table 3-7):
//   00..7F | C2..DF 80..BF | E0 A0..BF 80..BF | E1..EC 80..BF 80..BF
//   | ED 80..9F 80..BF | EE..EF 80..BF 80..BF | F0 90..BF 80..BF 80..BF
//   | F1..F3 80..BF 80..BF 80..BF | F4 80..8F 80..BF 80..BF
#include "text/utf8.h"

#include <algorithm>
#include <cstring>

#include "text/char_width.h"

namespace text::utf8 {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t LengthFromLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Only the second byte needs the narrower ranges. They keep E0 and F0 from overlong forms, ED from
// surrogates, and F4 from code points past U+10FFFF.
bool MayFollowLead(unsigned char lead, unsigned char next) {
  switch (lead) {
    case 0xE0: return next >= 0xA0 && next <= 0xBF;
    case 0xED: return next >= 0x80 && next <= 0x9F;
    case 0xF0: return next >= 0x90 && next <= 0xBF;
    case 0xF4: return next >= 0x80 && next <= 0x8F;
    default: return IsContinuation(next);
  }
}

std::size_t WholeCharacterAt(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = LengthFromLead(lead);
  // A character that runs past the end of text counts as not whole. KeptLength relies on this to
  // find a character cut by a limit.
  if (length == 0 || length > text.size()) return 0;
  if (length > 1 && !MayFollowLead(lead, static_cast<unsigned char>(text[1]))) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  return length;
}

Decoded DecodeAt(std::string_view text) {
  const std::size_t length = WholeCharacterAt(text);
  if (length == 0) return {};
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // The lead keeps 7, 5, 4 or 3 payload bits according to length, and each continuation byte adds
  // its low 6. A two-byte character therefore yields 5+6 = 11 bits.
  char32_t code = static_cast<unsigned char>(text[0]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return {code, length};
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts the bytes that are not continuations, one per character when the text is well-formed.
  for (char c : text) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t columns = 0;
  while (!text.empty()) {
    const Decoded character = DecodeAt(text);
    // A byte that begins no whole character advances the loop by one and takes one column.
    const std::size_t length = character.length > 0 ? character.length : 1;
    columns += character.length > 0 ? static_cast<std::size_t>(CharacterWidth(character.code)) : 1;
    text.remove_prefix(length);
  }
  return columns;
}

std::size_t KeptLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  return KeptLength(text.substr(0, limit), text.substr(limit));
}

std::size_t KeptLength(std::string_view kept, std::string_view following) {
  if (following.empty()) return kept.size();
  std::size_t position = 0;
  while (position < kept.size()) {
    // rest is shorter than four bytes only within the last three bytes of kept, where a character
    // can cross the cut.
    const std::string_view rest = kept.substr(position, kMaxCharacterLength);
    std::size_t length = WholeCharacterAt(rest);
    if (length == 0 && rest.size() < kMaxCharacterLength) {  // a character across the cut?
      char joined[kMaxCharacterLength];
      const std::size_t taken = std::min(following.size(), kMaxCharacterLength - rest.size());
      std::memcpy(joined, rest.data(), rest.size());
      std::memcpy(joined + rest.size(), following.data(), taken);
      // With a limit of 5 on four ASCII letters followed by a two-byte character, position 4 holds
      // the lone lead. Joined with one following byte it is whole, so 4 is returned.
      if (WholeCharacterAt(std::string_view(joined, rest.size() + taken)) != 0) return position;
    }
    position += length == 0 ? 1 : length;  // a byte that begins no character stands alone
  }
  return kept.size();
}

}  // namespace text::utf8
