#include "text/shell_quoted.h"

#include "text/utf8.h"

namespace text {

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

// The length of the safe piece at the start of text: a printable ASCII
// byte or a well-formed UTF-8 character; 0 when the first byte needs an escape.
std::size_t SafePieceAt(std::string_view text) {
  const auto first = static_cast<unsigned char>(text.front());
  if (first < 0x80) return IsControl(first) ? 0 : 1;
  return utf8::WholeCharacterAt(text);
}

bool NeedsQuoting(std::string_view name) {
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t piece = SafePieceAt(name.substr(at));
    if (piece == 0) return true;
    at += piece;
  }
  return false;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case 0x1b: out += "\\E"; return;
    default:
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
  }
}

}  // namespace

std::string ShellQuoted(std::string_view name) {
  if (!NeedsQuoting(name)) return std::string(name);
  std::string out = "$'";
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t piece = SafePieceAt(name.substr(at));
    if (piece == 0) {
      AppendEscaped(out, static_cast<unsigned char>(name[at++]));
      continue;
    }
    if (name[at] == '\'' || name[at] == '\\') out += '\\';
    out.append(name, at, piece);
    at += piece;
  }
  out += '\'';
  return out;
}

}  // namespace text
