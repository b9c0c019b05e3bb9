// Page numbers go through std::to_chars, which ignores the locale and is
// exact for the two decimals asked for; integers are written as the report
// writes them, through IntegerField.
#include "draw/svg_stream.h"

#include <charconv>
#include <cmath>

#include "text/fixed_field.h"
#include "draw/xml_text.h"

using namespace text;

namespace draw {

void AppendPageNumber(std::string& out, double value) {
  char text[64];
  if (!std::isfinite(value)) value = 0;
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

}  // namespace draw
