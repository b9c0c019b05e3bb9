// The text pieces of JSON and CSV: a title of any bytes is a valid JSON
// string (escapes, U+FFFD for bytes outside well-formed UTF-8); a CSV field
// is quoted exactly when RFC 4180 needs it; numbers have no exponent
// surprises for the readers (JSON's null for what it cannot hold).
#include "formats/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "formats/csv_text.h"

using namespace formats;

namespace {

TEST(JsonText, StringsOfAnyBytes) {
  struct Case {
    std::string bytes;
    std::string json;
  };
  const Case cases[] = {
      {"Ponte", "\"Ponte\""},
      {"Trave \"A\", campata 1\\2", "\"Trave \\\"A\\\", campata 1\\\\2\""},
      {"a\tb\x1b[31m\x01\x7f", "\"a\\tb\\u001b[31m\\u0001\x7f\""},
      {"citt\xc3\xa0 \xe6\xbc\xa2", "\"citt\xc3\xa0 \xe6\xbc\xa2\""},
      {"lone \xc3 end \xff\x80", "\"lone \xef\xbf\xbd end \xef\xbf\xbd\xef\xbf\xbd\""},
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate is not UTF-8
      {"", "\"\""},
  };
  for (const Case& c : cases) {
    TextBuilder out(1);
    AppendJsonString(out, c.bytes);
    EXPECT_EQ(out.view(), c.json) << c.json;
  }
}

TEST(JsonText, NumbersAndWhatJsonCannotHold) {
  struct Case {
    long double value;
    std::string json;
  };
  const Case cases[] = {
      {-7.0710678118654752440L, "-7.071067811865475244"},
      {5, "5"},
      {-0.0L, "-0"},
      {1e25L, "1e+25"},
      {std::numeric_limits<long double>::infinity(), "null"},
      {-std::numeric_limits<long double>::infinity(), "null"},
      {std::numeric_limits<long double>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    char out[kNumberRoom];
    NumberCache cache;
    EXPECT_EQ(std::string(out, PutJsonNumber(out, c.value, cache)), c.json);
    EXPECT_EQ(std::string(out, PutJsonNumber(out, c.value, cache)), c.json) << "met again";
  }
}

TEST(CsvText, FieldsQuotedOnlyWhenTheyMustBe) {
  struct Case {
    std::string field;
    std::string csv;
  };
  const Case cases[] = {
      {"-7.070", "-7.070"},
      {"compression", "compression"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    TextBuilder out(1);
    AppendCsvField(out, c.field);
    EXPECT_EQ(out.view(), c.csv) << c.csv;
  }
}

}  // namespace
