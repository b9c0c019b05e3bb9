/*
 * Builds JSON text in a std::string. AppendJsonString quotes raw bytes: it copies well-formed
 * UTF-8 characters whole, turns each byte that starts no whole character into U+FFFD, and escapes
 * quotes, backslashes and control bytes. AppendJsonNumber writes the shortest decimal, or null
 * when the value is not finite.
 */
#include "exporter/json_text.h"

#include <cmath>

#include "text/shortest_decimal.h"
#include "text/utf8.h"

namespace exporter {

namespace {

constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";  // U+FFFD

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    default:
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view bytes) {
  out += '"';
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes.front());
    if (byte >= 0x80) {
      const std::size_t length = text::utf8::WholeCharacterAt(bytes);
      // A length of 0 means no whole character starts here; only this one byte is replaced, and
      // the scan tries again at the next byte.
      if (length == 0) {
        out += kReplacementCharacter;
        bytes.remove_prefix(1);
      } else {
        out.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
      }
    } else {
      if (byte < 0x20 || byte == '"' || byte == '\\') {
        AppendEscaped(out, byte);
      } else {
        out += static_cast<char>(byte);
      }
      bytes.remove_prefix(1);
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, long double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[text::kShortestDecimalCapacity];
  // The writer returns how many bytes it put in the buffer, and only those are appended.
  out.append(text, text::WriteShortestDecimal(value, text));
}

}  // namespace exporter
