// Force arrows: a straight shaft and a filled head, pointing the way the
// force acts. An arrow lies on one side of a point (a node, or the foot of
// a support), from a near distance to a far one; it points towards the
// point or away from it, whichever the force's sign says. The far end is
// where its value is written.
#pragma once

#include <string_view>

#include "draw/girder_on_page.h"
#include "draw/svg_output.h"

namespace draw {

struct Arrow {
  PagePoint tail;
  PagePoint tip;
  PagePoint farEnd;  // the end further from the point it belongs to
};

// The arrow on the ray from `origin` along the unit vector `side`, between
// distances `near` and `far`; it points outwards (tip at the far end) when
// `outwards`, otherwise inwards (tip at the near end).
Arrow ArrowBeside(PagePoint origin, PagePoint side, double near, double far, bool outwards);

// Page direction of a force component: +x is right, +y is up (the page's y
// grows downwards). A value with the sign bit set points the negative way.
PagePoint ForceDirectionX(bool negative);
PagePoint ForceDirectionY(bool negative);

// True when the force direction and the side vector agree.
bool PointsAlong(PagePoint direction, PagePoint side);

// What is drawn of an arrow: the shaft, which stops where the head begins
// so a thick shaft does not blunt the point, and the head's triangle.
// `size` scales the shaft's width and the head (1 for the full size).
struct ArrowShape {
  bool drawable = false;  // false for an arrow of no length
  PagePoint shaftStart, shaftEnd;
  PagePoint head[3];
  double stroke = 0;
};

ArrowShape ShapeOf(const Arrow& arrow, double size);

// One arrow element, with a tooltip.
void WriteArrow(SvgStream& out, const Arrow& arrow, std::string_view colour, double size,
                std::string_view tooltip);

}  // namespace draw
