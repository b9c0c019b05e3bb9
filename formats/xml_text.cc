#include "formats/xml_text.h"

#include <cstddef>
#include <cstdint>

#include "text/utf8.h"

namespace formats {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character of an XML character that
// starts at `bytes[at]` (a byte of 0x80 or more), or 0 when there is none.
std::size_t MultiByteLength(std::string_view bytes, std::size_t at) {
  const std::string_view rest = bytes.substr(at);
  const std::size_t length = text::utf8::WholeCharacterAt(rest);
  // U+FFFE and U+FFFF are not XML characters.
  if (length == 3 && rest[0] == '\xEF' && rest[1] == '\xBF' && static_cast<unsigned char>(rest[2]) >= 0xBE) {
    return 0;
  }
  return length;
}

void AppendAscii(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    case '\t':
    case '\n':
    case '\r': out += c; break;
    default:
      if (static_cast<unsigned char>(c) < 0x20) {
        out += kReplacement;
      } else {
        out += c;
      }
  }
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      AppendAscii(out, bytes[at]);
      ++at;
      continue;
    }
    const std::size_t length = MultiByteLength(bytes, at);
    if (length == 0) {
      out += kReplacement;
      ++at;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
}

}  // namespace formats
