// The pieces of CSV text (RFC 4180) the export is written in: a field
// quoted only when it holds a comma, a quote, a CR or a LF (a quote inside
// doubled), and a number as the shortest decimal that reads back to the
// same 80-bit value, with the point as its decimal separator. A value that
// is not a finite number (an infinity, a not-a-number) is an empty field:
// a spreadsheet reads it as no value, never as a number.
#pragma once

#include <string_view>

#include "formats/number_cache.h"
#include "formats/text_builder.h"

namespace formats {

void AppendCsvField(TextBuilder& out, std::string_view field);
char* PutCsvNumber(char* at, long double value, NumberCache& cache);

}  // namespace formats
