/*
 * Chooses the round value a scale bar stands for, writes it at its shortest, and draws the bar.
 * RoundValueBelow and ShortestText only compute; WriteScaleBar writes one SVG group with the bar
 * and then its two end ticks.
 */
#include "draw/scale_bar.h"

#include <cmath>

#include "draw/picture_style.h"
#include "text/shortest_decimal.h"

namespace draw {

namespace {

constexpr double kTickHalf = 4;

}  // namespace

long double RoundValueBelow(long double most) {
  if (!(most > 0) || !std::isfinite(most)) return 0;
  // For most = 0.37, round is 0.1; 0.5 exceeds 0.37 but 0.2 does not, so 0.2 is returned.
  long double round = std::pow(10.0L, std::floor(std::log10(most)));
  for (const long double step : {5.0L, 2.0L}) {
    if (round * step <= most) return round * step;
  }
  return round;
}

std::string ShortestText(long double value) {
  char text[text::kShortestDecimalCapacity];
  return std::string(text, text::WriteShortestDecimal(value, text));
}

void WriteScaleBar(SvgStream& out, PagePoint from, PagePoint to, std::string_view groupAttribute) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  // A horizontal bar gets ticks from y-4 to y+4; a zero-length bar gets horizontal ticks instead
  // of dividing by zero.
  const PagePoint across = length > 0 ? PagePoint{std::fabs(to.y - from.y) / length * kTickHalf,
                                                  std::fabs(to.x - from.x) / length * kTickHalf}
                                      : PagePoint{kTickHalf, 0};
  out << "<g " << groupAttribute << " stroke=\"" << style::kInk << "\" stroke-width=\"1.5\"><line x1=\""
      << PageNumber{from.x} << "\" y1=\"" << PageNumber{from.y} << "\" x2=\"" << PageNumber{to.x} << "\" y2=\""
      << PageNumber{to.y} << "\"/>";
  for (const PagePoint end : {from, to}) {
    out << "<line x1=\"" << PageNumber{end.x - across.x} << "\" y1=\"" << PageNumber{end.y - across.y} << "\" x2=\""
        << PageNumber{end.x + across.x} << "\" y2=\"" << PageNumber{end.y + across.y} << "\"/>";
  }
  out << "</g>\n";
}

}  // namespace draw
