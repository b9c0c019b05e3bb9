// The shaded areas are one polygon (the line closed along the axis) drawn
// twice, each copy clipped to its side of the axis, so the change of sign
// between two load nodes needs no crossing point worked out.
#include "draw/influence_diagram.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "draw/force_arrow.h"
#include "draw/picture_labels.h"
#include "draw/picture_style.h"
#include "draw/scale_bar.h"

namespace draw {

namespace {

constexpr double kLabelRoom = 30;  // above and below the line, for the extremes' labels
constexpr double kScaleBarGap = 36;  // between the scale bar and the axis' left end

struct Plot {
  double axisY = 0;
  double scale = 0;  // page units per unit of ordinate (0: a line of zeros)
  double Y(long double ordinate) const { return axisY - static_cast<double>(ordinate) * scale; }
};

Plot PlaceOrdinates(const InfluenceLine& line, const DiagramBand& band) {
  const long double above = line.envelope.maxPositive;
  const long double below = -line.envelope.maxNegative;
  const double top = band.top + kLabelRoom;
  const double height = band.height - 2 * kLabelRoom;
  Plot plot;
  const long double span = above + below;
  if (span > 0 && std::isfinite(span)) {
    plot.scale = static_cast<double>(height / span);
    plot.axisY = top + static_cast<double>(above / span) * height;
  } else {
    plot.axisY = top + height / 2;
  }
  return plot;
}

// The indices of the load nodes the scene draws, in order of page x (ties
// in node order).
std::vector<std::size_t> OrderOfX(const Scene& scene, const InfluenceLine& line) {
  std::vector<std::size_t> order;
  for (std::size_t c = 0; c < line.loadNodes.size(); ++c) {
    if (scene.Drawn(line.loadNodes[c])) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return scene.girder().At(line.loadNodes[a]).x < scene.girder().At(line.loadNodes[b]).x;
  });
  return order;
}

std::string Points(const Scene& scene, const InfluenceLine& line, const Plot& plot,
                   const std::vector<std::size_t>& order) {
  std::string points;
  for (const std::size_t c : order) {
    if (!points.empty()) points += ' ';
    AppendPageNumber(points, scene.girder().At(line.loadNodes[c]).x);
    points += ',';
    AppendPageNumber(points, plot.Y(line.ordinates[c]));
  }
  return points;
}

void WriteClipPaths(SvgStream& out, const Scene& scene, const DiagramBand& band, const Plot& plot) {
  const double left = band.left - 4;
  const double width = band.right - band.left + 8;
  out << "<defs><clipPath id=\"lato-trazione" << scene.idSuffix << "\"><rect x=\"" << PageNumber{left} << "\" y=\"" << PageNumber{band.top}
      << "\" width=\"" << PageNumber{width} << "\" height=\"" << PageNumber{plot.axisY - band.top}
      << "\"/></clipPath><clipPath id=\"lato-compressione" << scene.idSuffix << "\"><rect x=\"" << PageNumber{left} << "\" y=\""
      << PageNumber{plot.axisY} << "\" width=\"" << PageNumber{width} << "\" height=\""
      << PageNumber{band.top + band.height - plot.axisY} << "\"/></clipPath></defs>\n";
}

void WriteSides(SvgStream& out, const Scene& scene, const std::string& points, double firstX, double lastX,
                const Plot& plot) {
  std::string area;
  AppendPageNumber(area, firstX);
  area += ',';
  AppendPageNumber(area, plot.axisY);
  area += ' ';
  area += points;
  area += ' ';
  AppendPageNumber(area, lastX);
  area += ',';
  AppendPageNumber(area, plot.axisY);
  for (const auto& [side, colour] : {std::pair{"trazione", style::kTension}, {"compressione", style::kCompression}}) {
    out << "<polygon class=\"area-" << side << "\" clip-path=\"url(#lato-" << side << scene.idSuffix << ")\" points=\"" << area
        << "\" fill=\"" << colour << "\" fill-opacity=\"0.22\" stroke=\"none\"/>\n";
    out << "<polyline class=\"linea-" << side << "\" clip-path=\"url(#lato-" << side << scene.idSuffix << ")\" points=\"" << points
        << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" stroke-linejoin=\"round\"/>\n";
  }
}

// With few load nodes: a thin line from the axis to each ordinate and a
// dot with its value as a tooltip.
void WriteOrdinateMarks(SvgStream& out, const Scene& scene, const InfluenceLine& line, const Plot& plot) {
  for (std::size_t c = 0; c < line.loadNodes.size(); ++c) {
    if (!scene.Drawn(line.loadNodes[c])) continue;
    const double x = scene.girder().At(line.loadNodes[c]).x;
    const double y = plot.Y(line.ordinates[c]);
    const std::string_view colour = line.ordinates[c] > 0   ? style::kTension
                                    : line.ordinates[c] < 0 ? style::kCompression
                                                            : style::kZeroForce;
    out << "<line x1=\"" << PageNumber{x} << "\" y1=\"" << PageNumber{plot.axisY} << "\" x2=\"" << PageNumber{x}
        << "\" y2=\"" << PageNumber{y} << "\" stroke=\"" << style::kGuide << "\" stroke-width=\"1\"/>\n"
        << "<circle cx=\"" << PageNumber{x} << "\" cy=\"" << PageNumber{y} << "\" r=\"2.5\" fill=\"" << colour
        << "\"><title>" << Numbered("Nodo", line.loadNodes[c]) << ": " << Printed(line.ordinates[c])
        << "</title></circle>\n";
  }
}

void WriteAxis(SvgStream& out, const DiagramBand& band, const Plot& plot) {
  out << "<line class=\"asse\" x1=\"" << PageNumber{band.left} << "\" y1=\"" << PageNumber{plot.axisY} << "\" x2=\""
      << PageNumber{band.right} << "\" y2=\"" << PageNumber{plot.axisY} << "\" stroke=\"" << style::kInk
      << "\" stroke-width=\"1\"/>\n";
  WriteText(out, Label{{band.right + 8, CentredBaseline(plot.axisY, style::kLabelFont)}, Anchor::kStart, "0",
                       style::kInk, {}, style::kLabelFont});
}

// The largest round ordinate (1, 2 or 5 times a power of ten) not above
// the largest one, as a bar beside the axis.
void WriteOrdinateScale(SvgStream& out, const DiagramBand& band, const InfluenceLine& line, const Plot& plot) {
  const long double round = RoundValueBelow(std::max(line.envelope.maxPositive, -line.envelope.maxNegative));
  if (!(plot.scale > 0) || !(round > 0)) return;
  const double x = band.left - kScaleBarGap;
  const bool up = line.envelope.maxPositive >= -line.envelope.maxNegative;
  const double end = plot.Y(up ? round : -round);
  WriteScaleBar(out, {x, plot.axisY}, {x, end}, "class=\"scala-ordinate\"");
  WriteText(out, Label{{x - 8, CentredBaseline((plot.axisY + end) / 2, style::kLabelFont)}, Anchor::kEnd,
                       ShortestText(up ? round : -round), style::kInk, "scala-ordinate", style::kLabelFont});
}

// "max trazione 1.002 (nodo 3)" over the highest point, or under the lowest.
void WriteExtreme(SvgStream& out, const Scene& scene, const DiagramBand& band, const Plot& plot,
                  std::string_view what, std::string_view className, long double value, int32_t node,
                  std::string_view colour) {
  if (node == 0 || !scene.Owns(node)) return;  // in the row that holds the node first
  const std::string text = std::string(what) + " " + Printed(value) + " (nodo " + std::to_string(node) + ")";
  const double half = static_cast<double>(text.size()) * style::kCharWidth / 2;
  const double x = std::clamp(scene.girder().At(node).x, band.left + half, std::max(band.left + half, band.right - half));
  const double y = plot.Y(value);
  const double baseline = value > 0 ? y - 9 : y + 9 + style::kLabelFont;
  WriteText(out, Label{{x, baseline}, Anchor::kMiddle, text, colour, className, style::kLabelFont});
}

// Where a load of the train at girder x stands on the line: its page point
// on the line, when both load nodes of its stringer are drawn here.
bool PlaceOnLine(const Scene& scene, const TrainOnLine& train, const Plot& plot, long double x, PagePoint& at) {
  const std::optional<core::Stringer> s = core::StringerAt(train.deck, x);
  if (!s) return false;
  const int32_t a = train.deck.nodes[s->first], b = train.deck.nodes[s->second];
  if (!scene.Drawn(a) || !scene.Drawn(b)) return false;
  const long double from = train.deckOrdinates[s->first], to = train.deckOrdinates[s->second];
  const double pageA = scene.girder().At(a).x, pageB = scene.girder().At(b).x;
  at = {pageA + (pageB - pageA) * static_cast<double>(s->share), plot.Y(from + (to - from) * s->share)};
  return true;
}

// The train at the position of one extreme: each load on the deck an arrow
// pointing down, its value and place as a tooltip; on the side of the line
// away from the extreme's label (under a line of tension, which is
// labelled above, its tail on the line; over a line of compression, its
// tip on the line).
void WriteTrainAt(SvgStream& out, const Scene& scene, const TrainOnLine& train, const Plot& plot,
                  const core::TrainExtreme<long double>& extreme, std::string_view className, std::string_view colour) {
  if (extreme.direction == 0) return;
  out << "<g class=\"" << className << "\" data-testa-x=\"" << ShortestText(extreme.head) << "\" data-verso=\""
      << (extreme.direction > 0 ? "+" : "-") << "\">";
  for (std::size_t i = 0; i < train.train.loads.size(); ++i) {
    const long double x = core::LoadPosition(train.train, i, extreme.head, extreme.direction);
    PagePoint at;
    if (!PlaceOnLine(scene, train, plot, x, at)) continue;
    const std::string tooltip =
        "Carico " + ShortestText(train.train.loads[i]) + " in x = " + ShortestText(x);
    const Arrow arrow = extreme.value > 0 ? Arrow{at, {at.x, at.y + 34}, {at.x, at.y + 34}}
                                          : Arrow{{at.x, at.y - 34}, at, {at.x, at.y - 34}};
    WriteArrow(out, arrow, colour, 0.7, tooltip);
  }
  out << "</g>\n";
}

}  // namespace

void WriteInfluenceDiagram(SvgStream& out, const Scene& scene, const InfluenceLine& line, const DiagramBand& band) {
  const Plot plot = PlaceOrdinates(line, band);
  const std::vector<std::size_t> order = OrderOfX(scene, line);
  out << "<g id=\"linea-di-influenza" << scene.idSuffix << "\" data-axis-y=\"" << PageNumber{plot.axisY} << "\" data-ordinate-scale=\""
      << PageNumber{plot.scale} << "\">\n";
  WriteClipPaths(out, scene, band, plot);
  if (!order.empty()) {
    const std::string points = Points(scene, line, plot, order);
    const double firstX = scene.girder().At(line.loadNodes[order.front()]).x;
    const double lastX = scene.girder().At(line.loadNodes[order.back()]).x;
    WriteSides(out, scene, points, firstX, lastX, plot);
  }
  if (line.loadNodes.size() <= static_cast<std::size_t>(kMaxMarkedLoadNodes)) {
    WriteOrdinateMarks(out, scene, line, plot);
  }
  WriteAxis(out, band, plot);
  WriteOrdinateScale(out, band, line, plot);
  WriteExtreme(out, scene, band, plot, "max trazione", "massimo-trazione", line.envelope.maxPositive,
               line.envelope.maxPositiveNode, style::kTension);
  WriteExtreme(out, scene, band, plot, "max compressione", "massimo-compressione", line.envelope.maxNegative,
               line.envelope.maxNegativeNode, style::kCompression);
  if (line.train) {
    WriteTrainAt(out, scene, *line.train, plot, line.train->envelope.tension, "treno-trazione", style::kTension);
    WriteTrainAt(out, scene, *line.train, plot, line.train->envelope.compression, "treno-compressione",
                 style::kCompression);
  }
  out << "</g>\n";
}

}  // namespace draw
