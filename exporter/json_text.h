// The pieces of JSON text (RFC 8259) the export is written in: a string
// from raw bytes, always valid UTF-8 (a byte that is not part of a
// well-formed character becomes U+FFFD; a quote, a backslash and the
// control characters are escaped), and a number as the shortest decimal
// that reads back to the same 80-bit value (null for an infinity or a
// not-a-number, which JSON cannot hold).
#pragma once

#include <string>
#include <string_view>

namespace exporter {

void AppendJsonString(std::string& out, std::string_view bytes);
void AppendJsonNumber(std::string& out, long double value);

}  // namespace exporter
