// The pieces of JSON text (RFC 8259) the export is written in: a string
// from raw bytes, always valid UTF-8 (a byte that is not part of a
// well-formed character becomes U+FFFD; a quote, a backslash and the
// control characters are escaped), a number as the shortest decimal that
// reads back to the same 80-bit value (null for an infinity or a
// not-a-number, which JSON cannot hold), and a whole number.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/number_cache.h"
#include "formats/text_builder.h"
#include "text/fixed_field.h"
#include "text/shortest_decimal.h"

namespace formats {

// The most bytes PutJsonNumber and PutInteger write.
inline constexpr std::size_t kNumberRoom = text::kShortestDecimalCapacity;

void AppendJsonString(TextBuilder& out, std::string_view bytes);
char* PutJsonNumber(char* at, long double value, NumberCache& cache);
// The same without the table, for values that seldom repeat.
char* PutJsonNumber(char* at, long double value);
char* PutInteger(char* at, int32_t value);
// "NAME": value, "NAME_printed": "text": a result with the report's text for it.
char* PutJsonResult(char* at, std::string_view name, long double value, const text::FixedField& printed,
                    NumberCache& cache);

}  // namespace formats
