// Sizes are fixed in page units: there are only two supports, and they
// must stay recognisable whatever the girder's scale.
#include "draw/support_symbols.h"

#include "draw/picture_style.h"

namespace draw {

namespace {

constexpr double kHalfWidth = 11;
constexpr double kGroundHalfWidth = 16;
constexpr double kHatchStep = 6;
constexpr double kHatchDepth = 6;

// The apex sits on the node and the base lies `height` below it, 22 units wide, filled white.
void WriteTriangle(SvgStream& out, PagePoint apex, double height) {
  out << "<polygon fill=\"#ffffff\" points=\"" << PageNumber{apex.x} << "," << PageNumber{apex.y}
      << " " << PageNumber{apex.x - kHalfWidth} << "," << PageNumber{apex.y + height} << " "
      << PageNumber{apex.x + kHalfWidth} << "," << PageNumber{apex.y + height} << "\"/>";
}

// The ground line at `groundY` with short slanted strokes below it.
void WriteGround(SvgStream& out, double centreX, double groundY) {
  out << "<path fill=\"none\" d=\"M" << PageNumber{centreX - kGroundHalfWidth} << ","
      << PageNumber{groundY} << "H" << PageNumber{centreX + kGroundHalfWidth};
  // Strokes begin one step in from the left end: with half width 16 and step 6 they start at
  // centreX-10, -4, +2, +8 and +14, which makes five strokes, each running 6 units down and to the
  // left.
  for (double x = centreX - kGroundHalfWidth + kHatchStep; x <= centreX + kGroundHalfWidth;
       x += kHatchStep) {
    out << "M" << PageNumber{x} << "," << PageNumber{groundY} << "l" << PageNumber{-kHatchDepth}
        << "," << PageNumber{kHatchDepth};
  }
  out << "\"/>";
}

void OpenSymbol(SvgStream& out, std::string_view id, std::string_view tooltip) {
  // `id` becomes the group's class, and the tooltip is XML-escaped into the group's title.
  out << "<g class=\"" << id << "\" stroke=\"" << style::kSupport
      << "\" stroke-width=\"1.5\"><title>" << XmlEscaped{tooltip} << "</title>";
}

}  // namespace

void WritePinSupport(SvgStream& out, PagePoint node, std::string_view tooltip) {
  // The ground line sits kHatchDepth above kSupportDepth, so the hatching ends exactly
  // kSupportDepth below the node.
  const double height = style::kSupportDepth - kHatchDepth;
  OpenSymbol(out, "cerniera", tooltip);
  WriteTriangle(out, node, height);
  WriteGround(out, node.x, node.y + height);
  out << "</g>\n";
}

void WriteRollerSupport(SvgStream& out, PagePoint node, std::string_view tooltip) {
  constexpr double kWheelRadius = 2.5;
  const double groundY = node.y + style::kSupportDepth - kHatchDepth;
  // The triangle stops one wheel diameter (5 units) above the ground line, leaving room for the
  // wheels.
  const double height = groundY - node.y - 2 * kWheelRadius;
  OpenSymbol(out, "appoggio", tooltip);
  WriteTriangle(out, node, height);
  // The wheels sit 5.5 units to each side of the node, each touching the ground line.
  for (double dx : {-kHalfWidth / 2, kHalfWidth / 2}) {
    out << "<circle fill=\"#ffffff\" cx=\"" << PageNumber{node.x + dx} << "\" cy=\""
        << PageNumber{groundY - kWheelRadius} << "\" r=\"" << PageNumber{kWheelRadius} << "\"/>";
  }
  WriteGround(out, node.x, groundY);
  out << "</g>\n";
}

}  // namespace draw
