// Painting order: background, heading, construction lines, Mohr's figure,
// the displacement vectors, Williot's figure, the points and their names,
// the scale bar, the legend.
#include "draw/williot_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/displacements.h"
#include "core/truss_model.h"
#include "draw/picture_document.h"
#include "draw/picture_heading.h"
#include "draw/picture_labels.h"
#include "draw/picture_legend.h"
#include "draw/picture_style.h"
#include "draw/scale_bar.h"
#include "draw/svg_output.h"
#include "draw/svg_path.h"
#include "draw/truss_picture.h"

namespace draw {

namespace {

// Colours of Williot's points and names, of Mohr's figure, points and names, and of the
// displacement vectors; the legend shows the last two.
constexpr std::string_view kWilliot = "#1f5fbf";
constexpr std::string_view kMohr = "#ef6c00";
constexpr std::string_view kVector = "#2e7d32";
// Page units: the diagram is scaled to fit a box of kBoxWidth by kBoxHeight, and kGap separates
// heading, box, scale bar and legend from top to bottom.
constexpr double kBoxWidth = 1000, kBoxHeight = 640, kGap = 40;

struct Point {
  long double x = 0, y = 0;  // mm
};

// Every point the diagram draws, in mm: Williot's and Mohr's of each node,
// and the ends of the elongations laid off (two a node from the third on).
struct Diagram {
  // Index 0 is left unused so that a node's number indexes its point directly; MappingOf skips it.
  std::vector<Point> williot, mohr;  // nodes 1..N
  std::vector<Point> laidOff;        // node j's two at 2(j-3) and 2(j-3)+1
};

// A vector of the given length pointing from node a towards node b. With a at (0,0), b at (3,4)
// and length 10 it is (6,8); a negative length points back from b towards a.
Point Along(const core::TrussModel<long double>& m, int32_t a, int32_t b, long double length) {
  const long double dx = m.x[b] - m.x[a], dy = m.y[b] - m.y[a];
  const long double l = std::hypot(dx, dy);
  return {dx / l * length, dy / l * length};
}

// Williot's point of each node comes from the displacements. Mohr's point is the node's rigid
// motion with its sign turned, so the vector from Mohr's point to Williot's is the Williot
// displacement plus the rigid motion.
Diagram DiagramOf(const core::TrussModel<long double>& m, const core::Displacements<long double>& d) {
  Diagram diagram;
  const auto n = static_cast<std::size_t>(m.nodeCount);
  diagram.williot.resize(n + 1);
  diagram.mohr.resize(n + 1);
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    Point& w = diagram.williot[static_cast<std::size_t>(i)];
    core::WilliotPointOf(d, i, w.x, w.y);
    long double du = 0, dv = 0;
    core::RigidMotionOf(m, d, i, du, dv);
    diagram.mohr[static_cast<std::size_t>(i)] = {-du, -dv};
  }
  // A bar's elongation is the part of its far node's displacement along it
  // that its near node's does not have (rigid motions change none).
  const auto elongation = [&](int32_t a, int32_t b) {
    const Point e = Along(m, a, b, 1);
    const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    return e.x * (d.williotU[ib] - d.williotU[ia]) + e.y * (d.williotV[ib] - d.williotV[ia]);
  };
  // Node j is reached from nodes j-2 and j-1: each elongation is laid off from the near node's
  // Williot point along the bar, so node 3 fills entries 0 (from node 1) and 1 (from node 2).
  for (int32_t j = 3; j <= m.nodeCount; ++j) {
    for (const int32_t a : {j - 2, j - 1}) {
      const Point step = Along(m, a, j, elongation(a, j));
      const Point& from = diagram.williot[static_cast<std::size_t>(a)];
      diagram.laidOff.push_back({from.x + step.x, from.y + step.y});
    }
  }
  return diagram;
}

// Page position of a point in mm: one scale, y upwards, the box's top-left corner given.
struct Mapping {
  long double left = 0, top = 0, minX = 0, maxY = 0, scale = 1;
  // The y axis is flipped because the page's y points down. With minX -5, left 100 and scale 2, a
  // point at x 0 lands at 110, and a point at maxY lands at top.
  PagePoint At(const Point& p) const {
    return {static_cast<double>(left + (p.x - minX) * scale), static_cast<double>(top + (maxY - p.y) * scale)};
  }
};

Mapping MappingOf(const Diagram& diagram, double top) {
  // The bounds start at zero, so the origin is always inside the box; index 0 of the node vectors
  // is skipped as unused.
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const std::vector<Point>* points : {&diagram.williot, &diagram.mohr, &diagram.laidOff}) {
    for (std::size_t i = points == &diagram.laidOff ? 0 : 1; i < points->size(); ++i) {
      const Point& p = (*points)[i];
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  const long double width = maxX - minX, height = maxY - minY;
  long double scale = 1;
  // The scale fits the tighter direction: 5 mm wide and 2 mm high gives min(1000/5, 640/2) = 200
  // page units a mm. A zero extent leaves the other to decide, and a diagram that is a single
  // point keeps scale 1.
  if (width > 0 || height > 0) {
    scale = std::min(width > 0 ? kBoxWidth / width : 1e30L, height > 0 ? kBoxHeight / height : 1e30L);
  }
  // The figure is centred across the page; vertically it starts at top and may fill less than
  // kBoxHeight.
  const long double left = style::kPageWidth / 2 - width * scale / 2;
  return {left, top, minX, maxY, scale};
}

// No stroke of its own: the enclosing group's colour and width apply.
void WriteSegment(SvgStream& out, PagePoint a, PagePoint b) {
  out << "<line x1=\"" << PageNumber{a.x} << "\" y1=\"" << PageNumber{a.y} << "\" x2=\"" << PageNumber{b.x}
      << "\" y2=\"" << PageNumber{b.y} << "\"/>";
}

void WriteConstruction(SvgStream& out, const core::TrussModel<long double>& m, const Diagram& diagram,
                       const Mapping& page) {
  out << "<g id=\"costruzione\" stroke=\"" << style::kGuide << "\" stroke-width=\"0.8\">";
  // First the segment between the points of nodes 1 and 2. Then, for each later node and each of
  // its two bars, the elongation laid off from the near node's point and the line from its end to
  // the node's Williot point. Here laidOff[at+s] pairs with node j-2+s, as DiagramOf stored them.
  WriteSegment(out, page.At(diagram.williot[1]), page.At(diagram.williot[2]));
  for (int32_t j = 3; j <= m.nodeCount; ++j) {
    const std::size_t at = 2 * static_cast<std::size_t>(j - 3);
    for (std::size_t s = 0; s < 2; ++s) {
      const Point& from = diagram.williot[static_cast<std::size_t>(j) - 2 + s];
      WriteSegment(out, page.At(from), page.At(diagram.laidOff[at + s]));
      WriteSegment(out, page.At(diagram.laidOff[at + s]), page.At(diagram.williot[static_cast<std::size_t>(j)]));
    }
  }
  out << "</g>\n";
}

void WriteFigure(SvgStream& out, const core::TrussModel<long double>& m, const std::vector<Point>& points,
                 const Mapping& page, std::string_view colour, std::string_view id) {
  // All bars go into one path, each as a move to its first end's point and a line to its second,
  // so every bar is its own subpath.
  PathData path;
  for (int32_t k = 1; k <= core::BarCountOf(m.nodeCount); ++k) {
    const core::BarEnds ends = core::BarEndNodes(k);
    path.MoveTo(page.At(points[static_cast<std::size_t>(ends.a)]));
    path.LineTo(page.At(points[static_cast<std::size_t>(ends.b)]));
  }
  out << "<path id=\"" << id << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1\" d=\"" << path.text()
      << "\"/>\n";
}

// Places the names of the points so that none covers another name or a
// point: each name tries the corners around its point, near and then
// farther (with a thin leader to the point), and takes the first free one;
// where every place is taken it goes to the nearest upper right.
class NamePlacer {
 public:
  explicit NamePlacer(std::vector<PagePoint> points) : points_(std::move(points)) {}

  // The baseline's start of a name of `characters` at `at`, and whether it
  // stands away from its point.
  PagePoint Place(PagePoint at, std::size_t characters, bool& away) {
    // Name width is estimated at 0.62 font sizes a character, so a three-character name such as
    // 12' takes 1.86 font sizes. Places are tried first 4 units from the point, then 14.
    const double width = 0.62 * style::kLabelFont * static_cast<double>(characters), height = style::kLabelFont;
    for (const double reach : {4.0, 14.0}) {
      for (const auto& [dx, dy] : kCorners) {
        const Box box = BoxAt(at, dx, dy, reach, width, height);
        if (Free(box)) {
          boxes_.push_back(box);
          // Only a name at the far reach counts as away and gets a leader line.
          away = reach > 4;
          return {box.left, box.bottom - 2};
        }
      }
    }
    // The fallback box is still recorded, so later names keep clear of it even if it covers
    // something.
    const Box box = BoxAt(at, 1, -1, 4, width, height);
    boxes_.push_back(box);
    away = false;
    return {box.left, box.bottom - 2};
  }

 private:
  struct Box {
    double left, top, right, bottom;
    // Strict comparisons: boxes that only touch along an edge do not overlap.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  };
  // Tried in this order. Page y points down, so dy -1 is above the point: upper right, upper left,
  // lower right, lower left.
  static constexpr std::pair<double, double> kCorners[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

  static Box BoxAt(PagePoint at, double dx, double dy, double reach, double width, double height) {
    const double left = dx > 0 ? at.x + reach : at.x - reach - width;
    const double top = dy < 0 ? at.y - reach - height : at.y + reach;
    return {left, top, left + width, top + height};
  }

  bool Free(const Box& box) const {
    for (const Box& other : boxes_) {
      if (box.Overlaps(other)) return false;
    }
    for (const PagePoint& p : points_) {
      // Each point is kept clear as a 6 by 6 square, a little larger than its circle of radius
      // 2.5.
      if (box.Overlaps(Box{p.x - 3, p.y - 3, p.x + 3, p.y + 3})) return false;
    }
    return true;
  }

  std::vector<PagePoint> points_;
  std::vector<Box> boxes_;
};

void WritePoints(SvgStream& out, const core::TrussModel<long double>& m, const Diagram& diagram, const Mapping& page,
                 bool named) {
  // The vectors are written before the circles, so the points are painted over them.
  out << "<g id=\"spostamenti\" stroke=\"" << kVector << "\" stroke-width=\"1.2\">";
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    WriteSegment(out, page.At(diagram.mohr[static_cast<std::size_t>(i)]), page.At(diagram.williot[static_cast<std::size_t>(i)]));
  }
  out << "</g>\n<g id=\"punti\">\n";
  std::vector<PagePoint> points;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    // Williot's circle comes before Mohr's for each node, so points holds node i's two at 2(i-1)
    // and 2(i-1)+1, which the naming loop relies on.
    for (const bool williot : {true, false}) {
      const PagePoint at = page.At((williot ? diagram.williot : diagram.mohr)[static_cast<std::size_t>(i)]);
      points.push_back(at);
      out << "<circle id=\"" << (williot ? "williot-" : "mohr-") << i << "\" cx=\"" << PageNumber{at.x} << "\" cy=\""
          << PageNumber{at.y} << "\" r=\"2.5\" fill=\"" << (williot ? kWilliot : kMohr) << "\"/>\n";
    }
  }
  out << "</g>\n";
  // Without names every circle is still drawn; only the nomi group is left out.
  if (!named) return;
  out << "<g id=\"nomi\">\n";
  NamePlacer placer(points);
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    for (const bool williot : {true, false}) {
      const PagePoint at = points[2 * static_cast<std::size_t>(i - 1) + (williot ? 0 : 1)];
      // Mohr's points carry a prime: node 4's names are 4 and 4'.
      const std::string name = std::to_string(i) + (williot ? "" : "'");
      bool away = false;
      const PagePoint baseline = placer.Place(at, name.size(), away);
      if (away) {
        // The leader runs to the name's nearer end, half a font size above the baseline. When the
        // name lies left of the point, that is its right end, found by the same width estimate.
        const PagePoint end{baseline.x + (baseline.x < at.x ? 0.62 * style::kLabelFont * static_cast<double>(name.size()) : 0),
                            baseline.y - style::kLabelFont / 2};
        out << "<line stroke=\"" << style::kGuide << "\" stroke-width=\"0.6\" x1=\"" << PageNumber{at.x} << "\" y1=\""
            << PageNumber{at.y} << "\" x2=\"" << PageNumber{end.x} << "\" y2=\"" << PageNumber{end.y} << "\"/>\n";
      }
      WriteText(out, Label{baseline, Anchor::kStart, name, williot ? kWilliot : kMohr,
                           williot ? "nome-williot" : "nome-mohr", style::kLabelFont});
    }
  }
  out << "</g>\n";
}

// A scale bar as long as a round number of mm, about a fifth of the box.
void WriteScale(SvgStream& out, const Mapping& page, double y) {
  // The mm that a fifth of the box width stands for, rounded by RoundValueBelow; at 200 units a mm
  // that is 1 mm before rounding.
  const long double round = RoundValueBelow(kBoxWidth / 5 / page.scale);
  // Written so that a NaN, as well as zero or a negative value, draws no bar.
  if (!(round > 0)) return;
  // The bar starts at the page margin, and its length in page units is the rounded mm times the
  // scale. Its label follows 8 units to its right, centred on it vertically.
  const double x1 = style::kPageMargin, x2 = x1 + static_cast<double>(round * page.scale);
  WriteScaleBar(out, {x1, y}, {x2, y}, "id=\"scala-spostamenti\" data-mm=\"" + ShortestText(round) + "\"");
  WriteText(out, Label{{x2 + 8, CentredBaseline(y, style::kLabelFont)}, Anchor::kStart, ShortestText(round) + " mm",
                       style::kInk, "scala-spostamenti", style::kLabelFont});
}

}  // namespace

void WriteWilliotPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                         const verification::DisplacementCheck& displacements) {
  const core::TrussModel<long double>& m = input.model;
  const Diagram diagram = DiagramOf(m, displacements.shape);
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  // The subject names the SLE characteristic combination of the largest deflection when the
  // displacements come from the load cases, and the data file's loads otherwise.
  const std::string subject = std::string("Diagramma di Williot-Mohr degli spostamenti (mm), ") +
                              (displacements.fromCases ? "combinazione SLE caratteristica della freccia massima"
                                                       : "carichi del file dati");
  facts.subject = subject;
  // Layout from top to bottom: heading, gap, diagram box, gap, scale bar, gap, legend; the page
  // height follows from these.
  const double top = HeadingHeight(facts) + kGap;
  const Mapping page = MappingOf(diagram, top);
  const double scaleY = top + kBoxHeight + kGap;
  const double legendTop = scaleY + kGap;
  const double pageHeight = legendTop + style::kLegendHeight;
  SvgStream out(sink);
  // The data-mm-scale attribute records the mapping's page units a mm.
  WriteDocumentStart(out, style::kPageWidth, pageHeight, input.TitleLine(),
                     "Diagramma di Williot-Mohr disegnato da trussdraw: il punto di Williot di ogni nodo"
                     " (blu) dagli allungamenti delle sue aste, il diagramma di Mohr (arancio), lo spostamento vero"
                     " di ogni nodo dal suo punto di Mohr al suo punto di Williot (verde).",
                     " data-mm-scale=\"" + ShortestText(page.scale) + "\"");
  WriteHeading(out, facts);
  WriteConstruction(out, m, diagram, page);
  WriteFigure(out, m, diagram.mohr, page, kMohr, "mohr");
  // Names only up to kMaxLabelledNodes nodes; above that the points are drawn unnamed.
  WritePoints(out, m, diagram, page, m.nodeCount <= kMaxLabelledNodes);
  WriteScale(out, page, scaleY);
  LegendRow row(out, legendTop + 14);
  row.Add(LegendSample::kBar, style::kGuide, "costruzione di Williot");
  row.Add(LegendSample::kBar, kMohr, "diagramma di Mohr");
  row.Add(LegendSample::kBar, kVector, "spostamento del nodo (da Mohr a Williot)");
  out << "</svg>\n";
}

}  // namespace draw
