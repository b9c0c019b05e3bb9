// The head is a triangle at the tip; the shaft stops at the head's base so
// a thick shaft does not blunt the point.
#include "draw/force_arrow.h"

#include <algorithm>
#include <cmath>

#include "draw/picture_style.h"

namespace {

PagePoint Along(PagePoint origin, PagePoint unit, double distance) {
  return {origin.x + unit.x * distance, origin.y + unit.y * distance};
}

}  // namespace

Arrow ArrowBeside(PagePoint origin, PagePoint side, double near, double far, bool outwards) {
  const PagePoint nearEnd = Along(origin, side, near);
  const PagePoint farEnd = Along(origin, side, far);
  return outwards ? Arrow{nearEnd, farEnd, farEnd} : Arrow{farEnd, nearEnd, farEnd};
}

PagePoint ForceDirectionX(bool negative) { return {negative ? -1.0 : 1.0, 0.0}; }
PagePoint ForceDirectionY(bool negative) { return {0.0, negative ? 1.0 : -1.0}; }

bool PointsAlong(PagePoint direction, PagePoint side) {
  return direction.x * side.x + direction.y * side.y > 0;
}

void WriteArrow(SvgStream& out, const Arrow& arrow, std::string_view colour, double size,
                std::string_view tooltip) {
  const double length = std::hypot(arrow.tip.x - arrow.tail.x, arrow.tip.y - arrow.tail.y);
  if (!(length > 0)) return;
  const PagePoint unit{(arrow.tip.x - arrow.tail.x) / length,
                       (arrow.tip.y - arrow.tail.y) / length};
  const double head = std::min(style::kArrowHead * size, length);
  const double halfWidth = style::kArrowHeadHalf * size;
  const double stroke = style::kArrowStroke * size;
  const PagePoint base = Along(arrow.tip, unit, -head);
  const PagePoint normal{-unit.y * halfWidth, unit.x * halfWidth};
  out << "<g fill=\"" << colour << "\" stroke=\"" << colour << "\"><title>" << XmlEscaped{tooltip}
      << "</title><line x1=\"" << PageNumber{arrow.tail.x} << "\" y1=\"" << PageNumber{arrow.tail.y}
      << "\" x2=\"" << PageNumber{base.x} << "\" y2=\"" << PageNumber{base.y}
      << "\" stroke-width=\"" << PageNumber{stroke} << "\"/><polygon stroke=\"none\" points=\""
      << PageNumber{arrow.tip.x} << "," << PageNumber{arrow.tip.y} << " "
      << PageNumber{base.x + normal.x} << "," << PageNumber{base.y + normal.y} << " "
      << PageNumber{base.x - normal.x} << "," << PageNumber{base.y - normal.y} << "\"/></g>\n";
}
