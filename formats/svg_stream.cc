// A page number is written from its hundredths, rounded to the nearest
// (ties to even) from the value times 100, which the 64-bit significand
// holds exactly: the same text std::to_chars gives for two fixed decimals,
// at a fraction of its cost. Values beyond the page's reach (1e15 and up)
// go through std::to_chars itself. Integers are written as the report
// writes them, through IntegerField.
#include "formats/svg_stream.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/fixed_field.h"
#include "formats/xml_text.h"

using namespace text;

namespace formats {

namespace {

constexpr double kLargestHundredthsValue = 1e15;  // times 100, far below 2^62

void AppendHundredths(std::string& out, double value) {
  static_assert(std::numeric_limits<long double>::digits == 64, "value * 100 must be exact");
  // Rounded to the nearest integer, ties to even, by the round trip through
  // 1.5 * 2^63, where the 64-bit significand has no fraction left: no call.
  constexpr long double kRounder = 0x1.8p63L;
  const long double scaled = static_cast<long double>(value) * 100.0L;
  const auto hundredths = static_cast<long long>((scaled + kRounder) - kRounder);
  if (hundredths == 0) {
    out += '0';
    return;
  }
  char text[32];
  char* end = text + sizeof text;
  char* at = end;
  unsigned long long magnitude = hundredths < 0 ? 0ull - static_cast<unsigned long long>(hundredths)
                                                : static_cast<unsigned long long>(hundredths);
  const unsigned fraction = static_cast<unsigned>(magnitude % 100);
  magnitude /= 100;
  if (fraction != 0) {
    if (fraction % 10 != 0) *--at = static_cast<char>('0' + fraction % 10);
    *--at = static_cast<char>('0' + fraction / 10);
    *--at = '.';
  }
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  while (magnitude >= 10) {  // two digits at a time
    const auto pair = static_cast<std::size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    *--at = kPairs[pair + 1];
    *--at = kPairs[pair];
  }
  if (at == end || magnitude != 0 || *at == '.') *--at = static_cast<char>('0' + magnitude);
  if (hundredths < 0) *--at = '-';
  out.append(at, static_cast<std::size_t>(end - at));
}

}  // namespace

void AppendPageNumber(std::string& out, double value) {
  char text[64];
  if (!std::isfinite(value)) value = 0;
  if (std::fabs(value) < kLargestHundredthsValue) {
    AppendHundredths(out, value);
    return;
  }
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
  while (written.back() == '0') written.remove_suffix(1);
  if (written.back() == '.') written.remove_suffix(1);
  if (written == "-0") written = "0";
  out += written;
}

SvgStream& SvgStream::operator<<(PageNumber number) {
  scratch_.clear();
  AppendPageNumber(scratch_, number.value);
  return *this << std::string_view(scratch_);
}

SvgStream& SvgStream::operator<<(int32_t number) { return *this << IntegerField(number).view(); }

SvgStream& SvgStream::operator<<(XmlEscaped text) {
  scratch_.clear();
  AppendXmlText(scratch_, text.bytes);
  return *this << std::string_view(scratch_);
}

std::string_view TrimLeft(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  return field;
}

}  // namespace formats
