/*
 * Writes CSV fields, quoting a field and doubling its quotes only when it holds a comma, quote, CR
 * or LF, and writes finite numbers through the cache.
 */
#include "formats/csv_text.h"

#include <cmath>

#include "text/shortest_decimal.h"

namespace formats {

void AppendCsvField(TextBuilder& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.Append(field);
    return;
  }
  // Room for the worst case, every byte a doubled quote plus both enclosing quotes: 3 bytes need
  // 8.
  char* at = out.Room(2 + 2 * field.size());
  *at++ = '"';
  for (const char c : field) {
    if (c == '"') *at++ = '"';
    *at++ = c;
  }
  *at++ = '"';
  out.Commit(at);
}

char* PutCsvNumber(char* at, long double value, NumberCache& cache) {
  return std::isfinite(value) ? cache.Put(at, value) : at;
}

}  // namespace formats
