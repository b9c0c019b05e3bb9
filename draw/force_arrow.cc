// Arrow geometry is worked out once (ShapeOf) and written either as one
// element of its own or, by the caller, into shared paths.
#include "draw/force_arrow.h"

#include <algorithm>
#include <cmath>

#include "draw/picture_style.h"

namespace draw {

namespace {

PagePoint Along(PagePoint origin, PagePoint unit, double distance) {
  return {origin.x + unit.x * distance, origin.y + unit.y * distance};
}

}  // namespace

// The far end is the same point whichever way the arrow points, so a label placed there does not
// move when the force changes sign. For example, origin (100,50), side (1,0), near 5, far 35 gives
// tail (105,50) and tip (135,50) outwards, or tail (135,50) and tip (105,50) inwards, with farEnd
// (135,50) both times.
Arrow ArrowBeside(PagePoint origin, PagePoint side, double near, double far, bool outwards) {
  const PagePoint nearEnd = Along(origin, side, near);
  const PagePoint farEnd = Along(origin, side, far);
  return outwards ? Arrow{nearEnd, farEnd, farEnd} : Arrow{farEnd, nearEnd, farEnd};
}

// Only the sign is used, so every direction is a unit vector along one axis.
PagePoint ForceDirectionX(bool negative) { return {negative ? -1.0 : 1.0, 0.0}; }
// The y component is negated because page y grows downwards: a negative force gives (0,1), which
// points down the page.
PagePoint ForceDirectionY(bool negative) { return {0.0, negative ? 1.0 : -1.0}; }

// A positive dot product means the two are within a quarter turn of each other; opposite or
// perpendicular vectors give false, and then ArrowBeside's caller gets an inward arrow.
bool PointsAlong(PagePoint direction, PagePoint side) {
  return direction.x * side.x + direction.y * side.y > 0;
}

ArrowShape ShapeOf(const Arrow& arrow, double size) {
  ArrowShape shape;
  const double length = std::hypot(arrow.tip.x - arrow.tail.x, arrow.tip.y - arrow.tail.y);
  // The negated test also rejects a NaN length, so ShapeOf returns the default shape with drawable
  // false rather than dividing by zero or NaN.
  if (!(length > 0)) return shape;
  const PagePoint unit{(arrow.tip.x - arrow.tail.x) / length,
                       (arrow.tip.y - arrow.tail.y) / length};
  // The head is capped at the arrow's length so its base never passes the tail; a short arrow then
  // becomes all head, with a shaft of zero length.
  const double head = std::min(style::kArrowHead * size, length);
  const double halfWidth = style::kArrowHeadHalf * size;
  const PagePoint base = Along(arrow.tip, unit, -head);
  // The unit vector turned a quarter turn and scaled to the half width; the two base corners lie
  // this far either side of the base point.
  const PagePoint normal{-unit.y * halfWidth, unit.x * halfWidth};
  shape.drawable = true;
  shape.shaftStart = arrow.tail;
  shape.shaftEnd = base;
  shape.head[0] = arrow.tip;
  shape.head[1] = {base.x + normal.x, base.y + normal.y};
  shape.head[2] = {base.x - normal.x, base.y - normal.y};
  shape.stroke = style::kArrowStroke * size;
  return shape;
}

void WriteArrow(SvgStream& out, const Arrow& arrow, std::string_view colour, double size,
                std::string_view tooltip) {
  const ArrowShape shape = ShapeOf(arrow, size);
  if (!shape.drawable) return;
  out << "<g fill=\"" << colour << "\" stroke=\"" << colour << "\"><title>" << XmlEscaped{tooltip}
      << "</title><line x1=\"" << PageNumber{shape.shaftStart.x} << "\" y1=\""
      << PageNumber{shape.shaftStart.y} << "\" x2=\"" << PageNumber{shape.shaftEnd.x} << "\" y2=\""
      << PageNumber{shape.shaftEnd.y} << "\" stroke-width=\"" << PageNumber{shape.stroke}
      << "\"/><polygon stroke=\"none\" points=\"";
  // The polygon's points list separates each point with a space and puts a comma between x and y,
  // starting at the tip.
  for (int i = 0; i < 3; ++i) {
    out << (i > 0 ? " " : "") << PageNumber{shape.head[i].x} << "," << PageNumber{shape.head[i].y};
  }
  out << "\"/></g>\n";
}

}  // namespace draw
