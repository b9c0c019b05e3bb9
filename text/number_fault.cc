/*
 * Builds Italian diagnostics for malformed numbers from traits gathered one byte at a time: Add
 * updates flags and the length and keeps only the first kHeadBytes bytes, and
 * MalformedNumberMessage picks a message from those flags and puts it after an escaped, possibly
 * cut quote of the kept head.
 */
#include "text/number_fault.h"

#include "text/utf8.h"

namespace text {

void TokenTraits::Add(unsigned char byte) {
  if (head.size() < kHeadBytes) head += static_cast<char>(byte);
  ++length;
  comma = comma || byte == ',';
  point = point || byte == '.';
  const bool digit = byte >= '0' && byte <= '9';
  // A sign counts as a digit only as the first byte, so "-12" stays onlyDigits while "1-2" does
  // not.
  const bool sign = (byte == '+' || byte == '-') && length == 1;
  onlyDigits = onlyDigits && (digit || sign);
  beforeLast = last;
  last = static_cast<char>(byte);
}

TokenTraits TraitsOf(std::string_view token) {
  TokenTraits traits;
  for (const char c : token) traits.Add(static_cast<unsigned char>(c));
  return traits;
}

namespace {

std::string Quoted(const TokenTraits& token) {
  static constexpr char kHex[] = "0123456789abcdef";
  // A token longer than kHeadBytes shows only 32 bytes and then "...", so a 50-byte token is cut
  // to 32; a shorter one is shown whole.
  const std::size_t keep = token.length > TokenTraits::kHeadBytes ? TokenTraits::kHeadBytes - 8 : token.head.size();
  const std::string_view head = std::string_view(token.head).substr(0, keep);
  std::string shown = "'";
  for (std::size_t i = 0; i < head.size();) {
    const auto byte = static_cast<unsigned char>(head[i]);
    const std::size_t whole = byte >= 0x80 ? utf8::WholeCharacterAt(head.substr(i)) : 1;
    // DEL and any byte that does not start a whole UTF-8 character are written as \xHH; a real
    // backslash is doubled below so it cannot be mistaken for that escape.
    if (byte == 0x7f || whole == 0) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
      ++i;
    } else {
      if (byte == '\\') shown += '\\';
      shown.append(head.substr(i, whole));
      i += whole;
    }
  }
  if (token.length > keep) shown += "...";
  return shown + "'";
}

}  // namespace

std::string MalformedNumberMessage(const TokenTraits& token, bool integerItem, std::string_view item) {
  const std::string quoted = Quoted(token);
  const std::string what = item.empty() ? "va scritto" : std::string(item) + " si scrive";
  const std::string named = item.empty() ? "" : " (" + std::string(item) + ")";
  if (token.comma) return quoted + " non e' un numero: il separatore decimale e' il punto";
  if (integerItem) {
    if (token.point) return quoted + " non e' un numero intero: " + what + " senza punto decimale";
    // An integer item made only of a sign and digits that was still refused is reported as outside
    // the 32-bit range, e.g. "2147483648".
    if (token.onlyDigits) return quoted + " e' fuori dall'intervallo degli interi a 32 bit";
    return quoted + " non e' un numero intero" + named;
  }
  // "1e" and "1e+" end in an exponent mark, or in its sign, with no digit after it.
  const bool exponentWithoutDigits = token.last == 'e' || token.last == 'E' ||
                                     ((token.last == '+' || token.last == '-') &&
                                      (token.beforeLast == 'e' || token.beforeLast == 'E'));
  if (exponentWithoutDigits) return quoted + " non e' un numero: l'esponente non ha cifre";
  return quoted + " non e' un numero" + named;
}

}  // namespace text
