/*
 * Writes JSON strings, numbers and named results. AppendJsonString reserves its worst case in a
 * TextBuilder and commits the end it reached, while the Put functions write at a caller's pointer
 * and return the new end, so several calls chain inside one stretch of room the caller has
 * reserved.
 */
#include "formats/json_text.h"

#include <charconv>
#include <cmath>

#include "text/utf8.h"

namespace formats {

namespace {

constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";  // U+FFFD

// The escape of one byte (at most 6 bytes).
char* PutEscaped(char* at, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '"': return Put(at, "\\\"");
    case '\\': return Put(at, "\\\\");
    case '\n': return Put(at, "\\n");
    case '\r': return Put(at, "\\r");
    case '\t': return Put(at, "\\t");
    case '\b': return Put(at, "\\b");
    case '\f': return Put(at, "\\f");
    default:
      at = Put(at, "\\u00");
      *at++ = kHex[byte >> 4];
      *at++ = kHex[byte & 0xf];
      return at;
  }
}

}  // namespace

void AppendJsonString(TextBuilder& out, std::string_view bytes) {
  // Each byte takes at most 6 bytes of text (an escape; U+FFFD takes 3).
  char* at = out.Room(2 + 6 * bytes.size());
  *at++ = '"';
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes.front());
    if (byte >= 0x80) {
      // A zero length means this byte does not start a whole character, so only this byte becomes
      // U+FFFD and the next byte is tried afresh; a surrogate's three bytes thus give three
      // replacements.
      const std::size_t length = text::utf8::WholeCharacterAt(bytes);
      if (length == 0) {
        at = Put(at, kReplacementCharacter);
        bytes.remove_prefix(1);
      } else {
        at = Put(at, bytes.substr(0, length));
        bytes.remove_prefix(length);
      }
      continue;
    }
    if (byte < 0x20 || byte == '"' || byte == '\\') {
      at = PutEscaped(at, byte);
    } else {
      *at++ = static_cast<char>(byte);
    }
    bytes.remove_prefix(1);
  }
  *at++ = '"';
  out.Commit(at);
}

char* PutJsonNumber(char* at, long double value, NumberCache& cache) {
  if (!std::isfinite(value)) return Put(at, "null");
  return cache.Put(at, value);
}

char* PutJsonNumber(char* at, long double value) {
  if (!std::isfinite(value)) return Put(at, "null");
  return at + text::WriteShortestDecimal(value, at);
}

// 11 bytes fit the widest int32_t, -2147483648: a sign and ten digits.
char* PutInteger(char* at, int32_t value) { return std::to_chars(at, at + 11, value).ptr; }

// The room needed is the name twice, one number, the printed text and eight bytes of quotes and
// separators.
char* PutJsonResult(char* at, std::string_view name, long double value, const text::FixedField& printed,
                    NumberCache& cache) {
  *at++ = '"';
  at = Put(at, name);
  at = Put(at, "\": ");
  at = PutJsonNumber(at, value, cache);
  at = Put(at, ", \"");
  at = Put(at, name);
  at = Put(at, "_printed\": \"");
  at = Put(at, printed.view());
  *at++ = '"';
  return at;
}

}  // namespace formats
