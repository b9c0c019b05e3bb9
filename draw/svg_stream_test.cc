// Tests of the SVG text writers: page numbers (two decimals at most, no
// trailing zeros, no "-0", no exponent, non-finite values as 0), escaped
// text and integers through SvgStream, and path data.
#include "draw/svg_stream.h"

#include <gtest/gtest.h>

#include <limits>

#include "draw/svg_path.h"

using namespace outfile;
using namespace draw;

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

TEST(SvgStream, WritesMarkupNumbersAndEscapedText) {
  StringSink sink;
  SvgStream out(sink);
  out << "<text x=\"" << PageNumber{10.5} << "\">" << int32_t{-42} << " "
      << XmlEscaped{"a<b & \"c\""} << "</text>";
  EXPECT_EQ(sink.text(), "<text x=\"10.5\">-42 a&lt;b &amp; &quot;c&quot;</text>");
  EXPECT_EQ(TrimLeft("     -7.070"), "-7.070");
  EXPECT_EQ(TrimLeft(""), "");
}

TEST(SvgPath, CommandsAndDots) {
  PathData path;
  EXPECT_TRUE(path.empty());
  path.MoveTo({1, 2.5});
  path.LineTo({3.25, -0.001});
  path.Close();
  path.Dot({10, 20}, 1.5);
  EXPECT_EQ(path.text(), "M1,2.5L3.25,0ZM8.5,20a1.5,1.5 0 1,0 3,0a1.5,1.5 0 1,0 -3,0Z");
}

}  // namespace
