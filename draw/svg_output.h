// The SVG and XML writers of the shared formats room, under the names the
// picture's parts use.
#pragma once

#include "formats/svg_stream.h"
#include "formats/xml_text.h"

namespace draw {

using formats::AppendPageNumber;
using formats::AppendXmlText;
using formats::PageNumber;
using formats::SvgStream;
using formats::TrimLeft;
using formats::XmlEscaped;

}  // namespace draw
