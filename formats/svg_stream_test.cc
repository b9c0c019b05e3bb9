// Tests of the SVG text writers: page numbers (two decimals at most, no
// trailing zeros, no "-0", no exponent, non-finite values as 0), escaped
// text and integers through SvgStream.
#include "formats/svg_stream.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace outfile;
using namespace formats;

namespace {

TEST(SvgStream, PageNumbers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},         {-0.0, "0"},       {12, "12"},          {12.5, "12.5"},
      {12.25, "12.25"}, {0.004, "0"},      {-0.004, "0"},       {-0.006, "-0.01"},
      {100, "100"},     {2.996, "3"},      {1234567.891, "1234567.89"},
      {1e21, "1000000000000000000000"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) {
    std::string text;
    AppendPageNumber(text, c.value);
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// The text std::to_chars gives for two fixed decimals, trimmed as page
// numbers are.
std::string Reference(double value) {
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  std::string written(text, result.ptr);
  while (written.back() == '0') written.pop_back();
  if (written.back() == '.') written.pop_back();
  return written == "-0" ? "0" : written;
}

TEST(SvgStream, PageNumbersAreToCharsTwoDecimals) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> page(-5000, 5000);
  std::uniform_int_distribution<int> exponent(-12, 16);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) values.push_back(page(random));
  for (int i = 0; i < 200000; ++i) values.push_back(page(random) * std::pow(10.0, exponent(random)));
  // Ties: an odd number of eighths is exactly halfway between hundredths.
  for (int i = -4000; i <= 4000; ++i) values.push_back(i / 8.0);
  for (int i = 0; i < 1000; ++i) values.push_back((i + 0.5) / 100);
  for (const double big : {999999999999999.9, 1e15, -1e15, 123456789012.345}) values.push_back(big);
  for (const double value : values) {
    std::string text;
    AppendPageNumber(text, value);
    ASSERT_EQ(text, Reference(value)) << std::hexfloat << value;
  }
}

TEST(SvgStream, WritesMarkupNumbersAndEscapedText) {
  StringSink sink;
  SvgStream out(sink);
  out << "<text x=\"" << PageNumber{10.5} << "\">" << int32_t{-42} << " "
      << XmlEscaped{"a<b & \"c\""} << "</text>";
  EXPECT_EQ(sink.text(), "<text x=\"10.5\">-42 a&lt;b &amp; &quot;c&quot;</text>");
  EXPECT_EQ(TrimLeft("     -7.070"), "-7.070");
  EXPECT_EQ(TrimLeft(""), "");
}

}  // namespace
