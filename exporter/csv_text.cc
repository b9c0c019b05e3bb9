/*
 * Appends CSV text: fields are quoted only when they hold a comma, quote or line break, and
 * numbers are written as WriteShortestDecimal's text.
 */
#include "exporter/csv_text.h"

#include "text/shortest_decimal.h"

namespace exporter {

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (const char c : field) {
    // Each quote is doubled inside the quotes, so a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvNumber(std::string& out, long double value) {
  char text[text::kShortestDecimalCapacity];
  out.append(text, text::WriteShortestDecimal(value, text));
}

}  // namespace exporter
