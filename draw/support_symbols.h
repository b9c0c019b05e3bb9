// The two support symbols, drawn below their node: the pin ("CERNIERA") as
// a triangle on hatched ground, the roller ("APPOGGIO") as a triangle on two
// wheels over hatched ground. Both reach style::kSupportDepth below the
// node, where the vertical reaction arrows begin.
#pragma once

#include <string_view>

#include "draw/girder_on_page.h"
#include "draw/svg_output.h"

namespace draw {

void WritePinSupport(SvgStream& out, PagePoint node, std::string_view tooltip);
void WriteRollerSupport(SvgStream& out, PagePoint node, std::string_view tooltip);

}  // namespace draw
