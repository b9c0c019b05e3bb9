// The scale bars of the influence line and the force diagram: a bar as
// long as a round value at the picture's scale, with a tick across each
// end, and the round value's text beside it.
#pragma once

#include <string>
#include <string_view>

#include "draw/girder_on_page.h"
#include "draw/svg_output.h"

namespace draw {

// The largest round value (1, 2 or 5 times a power of ten) not above
// `most`; 0 when `most` is not a positive finite number.
long double RoundValueBelow(long double most);

// The value at its shortest ("1", "0.2", "5e-05"): the extended value
// nearest a round number reads back as that number.
std::string ShortestText(long double value);

// The bar from `from` to `to` in a group with `groupAttribute` (such as
// `id="scala-forze"`), ticks 4 units to each side of its ends.
void WriteScaleBar(SvgStream& out, PagePoint from, PagePoint to, std::string_view groupAttribute);

}  // namespace draw
