// Painting order: background, heading, the form diagram (bars, supports,
// nodes, external forces), the force diagram (load line, bar segments, the
// gap), every label above all shapes, the scale bar, the legend. The force
// diagram's box is square, right of the girder's, as tall as the girder's
// box is or taller.
#include "draw/cremona_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/force_sense.h"
#include "core/solver.h"
#include "draw/bar_marks.h"
#include "draw/cremona_diagram.h"
#include "draw/force_arrow.h"
#include "draw/force_marks.h"
#include "draw/node_marks.h"
#include "draw/picture_document.h"
#include "draw/picture_heading.h"
#include "draw/picture_layout.h"
#include "draw/picture_legend.h"
#include "draw/picture_scene.h"
#include "draw/picture_style.h"
#include "draw/svg_stream.h"
#include "draw/truss_picture.h"
#include "text/fixed_field.h"
#include "text/shortest_decimal.h"

namespace draw {

namespace {

constexpr double kSmallestForceBox = 560;
constexpr double kScaleBarRoom = 56;     // under the force box
constexpr double kSpaceNameFont = 13;
constexpr double kLegendLines = 3 * 18;  // the legend's sentences under its row

// The force diagram's box on the page and the map of force units into it:
// one scale for x and y, y turned downwards, the diagram centred.
struct ForceBox {
  double left = 0, top = 0, side = 0;
  double scale = 1;  // page units per unit of force
  long double minX = 0, maxY = 0;
  double offsetX = 0, offsetY = 0;

  PagePoint At(ForcePoint p) const {
    return {left + offsetX + static_cast<double>((p.x - minX) * scale),
            top + offsetY + static_cast<double>((maxY - p.y) * scale)};
  }
};

void FitDiagram(const CremonaDiagram& d, ForceBox& box) {
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool first = true;
  const auto take = [&](ForcePoint p) {
    if (first) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      first = false;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const ForcePoint& p : d.points) take(p);
  for (const ExternalForce& f : d.forces) take(f.end);
  for (std::size_t k = 1; k < d.bars.size(); ++k) take(d.bars[k].end);
  const long double width = maxX - minX, height = maxY - minY;
  const long double extent = std::max(width, height);
  box.scale = extent > 0 ? static_cast<double>(box.side / extent) : 1;
  box.minX = minX;
  box.maxY = maxY;
  box.offsetX = (box.side - static_cast<double>(width * box.scale)) / 2;
  box.offsetY = (box.side - static_cast<double>(height * box.scale)) / 2;
}

std::string Printed(long double value) {
  return std::string(TrimLeft(text::FixedField(core::RoundTo3(value), 0, 3).view()));
}

std::string_view SenseColour(long double force) {
  switch (core::SenseOf(force)) {
    case core::ForceSense::kTension: return style::kTension;
    case core::ForceSense::kCompression: return style::kCompression;
    case core::ForceSense::kZero: break;
  }
  return style::kZeroForce;
}

PagePoint PageSide(const ExternalForce& f) {
  return {static_cast<double>(f.sideX), static_cast<double>(-f.sideY)};
}

// The external forces on the girder, each an arrow on its own side of its
// node, in the colours of loads and reactions.
void WriteFormForces(SvgStream& out, const Scene& scene, const CremonaDiagram& d) {
  out << "<g id=\"forze-esterne\">\n";
  const double size = scene.detailed ? 1 : scene.layout.detail;
  for (const ExternalForce& f : d.forces) {
    const PagePoint side = PageSide(f);
    const bool outwards = f.fx * f.sideX + f.fy * f.sideY > 0;
    const Arrow arrow = ArrowBeside(scene.girder().At(f.node), side, style::kArrowGap * size,
                                    (style::kArrowGap + style::kArrowLength) * size, outwards);
    const std::string tooltip = f.name + ": " + Printed(std::hypot(f.fx, f.fy));
    WriteArrow(out, arrow, f.reaction ? style::kReaction : style::kLoad, size, tooltip);
  }
  out << "</g>\n";
}

PagePoint Offset(PagePoint p, double x, double y, double by) {
  const double length = std::hypot(x, y);
  if (!(length > 0)) return p;
  return {p.x + x / length * by, p.y + y / length * by};
}

// Where an outer space's name goes: beside the middle one of the outline
// bars it borders, outside; a space between two forces at one node, on the
// bisector of their sides.
PagePoint OuterNamePlace(const Scene& scene, const CremonaDiagram& d, int32_t space) {
  std::vector<int32_t> bars;
  for (std::size_t k = 1; k < d.bars.size(); ++k) {
    if (d.bars[k].left == space || d.bars[k].right == space) bars.push_back(static_cast<int32_t>(k));
  }
  if (!bars.empty()) {
    const int32_t k = bars[bars.size() / 2];
    const core::BarEnds ends = core::BarEndNodes(k);
    const PagePoint a = scene.girder().At(ends.a), b = scene.girder().At(ends.b);
    // On the page, left of a->b is (dy, -dx) since y runs downwards.
    const double sign = d.bars[static_cast<std::size_t>(k)].left == space ? 1 : -1;
    const PagePoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    return Offset(middle, sign * (b.y - a.y), sign * (a.x - b.x), 16);
  }
  for (std::size_t f = 0; f < d.forces.size(); ++f) {
    const ExternalForce& before = d.forces[f];
    if (before.to != space) continue;
    const ExternalForce& after = d.forces[(f + 1) % d.forces.size()];
    const PagePoint s1 = PageSide(before), s2 = PageSide(after);
    const double x = s1.x + s2.x, y = s1.y + s2.y;
    const PagePoint node = scene.girder().At(before.node);
    return std::hypot(x, y) > 1e-9 ? Offset(node, x, y, 36) : Offset(node, -s1.y, s1.x, 36);
  }
  return {};
}

void AddSpaceName(Scene& scene, PagePoint at, std::string name, std::string_view className) {
  scene.labels.Add(Label{{at.x, CentredBaseline(at.y, kSpaceNameFont)}, Anchor::kMiddle, std::move(name),
                         style::kInk, className, kSpaceNameFont, true});
}

void NameFormSpaces(Scene& scene, const CremonaDiagram& d) {
  for (int32_t s = 0; s < d.outerSpaces && !d.forces.empty(); ++s) {
    AddSpaceName(scene, OuterNamePlace(scene, d, s), SpaceName(s, d.outerSpaces), "spazio");
  }
  for (int32_t i = 1; i <= scene.model.nodeCount - 2; ++i) {
    const PagePoint a = scene.girder().At(i), b = scene.girder().At(i + 1), c = scene.girder().At(i + 2);
    AddSpaceName(scene, {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3},
                 SpaceName(d.outerSpaces + i - 1, d.outerSpaces), "spazio");
  }
}

void WriteLoadLine(SvgStream& out, const ForceBox& box, const CremonaDiagram& d, bool detailed) {
  out << "<g id=\"linea-dei-carichi\" stroke-width=\"4\" stroke-linecap=\"round\">\n";
  for (const ExternalForce& f : d.forces) {
    const PagePoint a = box.At(f.start), b = box.At(f.end);
    out << "<line data-force=\"" << f.name << "\" x1=\"" << PageNumber{a.x} << "\" y1=\"" << PageNumber{a.y}
        << "\" x2=\"" << PageNumber{b.x} << "\" y2=\"" << PageNumber{b.y} << "\" stroke=\""
        << (f.reaction ? style::kReaction : style::kLoad) << "\"";
    if (detailed) {
      out << "><title>" << f.name << " (" << SpaceName(f.from, d.outerSpaces) << "-"
          << SpaceName(f.to, d.outerSpaces) << "): " << Printed(std::hypot(f.fx, f.fy)) << "</title></line>\n";
    } else {
      out << "/>\n";
    }
  }
  out << "</g>\n";
}

void WriteBarSegments(SvgStream& out, Scene& scene, const ForceBox& box, const CremonaDiagram& d) {
  out << "<g id=\"segmenti-aste\" stroke-width=\"1.5\">\n";
  for (std::size_t k = 1; k < d.bars.size(); ++k) {
    const BarSegment& bar = d.bars[k];
    const long double force = scene.model.barForce[k];
    const PagePoint a = box.At(bar.start), b = box.At(bar.end);
    out << "<line data-bar=\"" << static_cast<int32_t>(k) << "\" x1=\"" << PageNumber{a.x} << "\" y1=\""
        << PageNumber{a.y} << "\" x2=\"" << PageNumber{b.x} << "\" y2=\"" << PageNumber{b.y} << "\" stroke=\""
        << SenseColour(force) << "\"";
    if (!scene.detailed) {
      out << "/>\n";
      continue;
    }
    const std::string names = SpaceName(bar.left, d.outerSpaces) + "-" + SpaceName(bar.right, d.outerSpaces);
    out << "><title>" << Numbered("Asta", static_cast<int32_t>(k)) << " (" << names << "): " << Printed(force)
        << "</title></line>\n";
    scene.labels.Add(Label{{(a.x + b.x) / 2, CentredBaseline((a.y + b.y) / 2, scene.layout.labelFont)},
                           Anchor::kMiddle, Printed(force), SenseColour(force), "valore-segmento",
                           scene.layout.labelFont, true});
  }
  out << "</g>\n";
}

void NameDiagramPoints(Scene& scene, const ForceBox& box, const CremonaDiagram& d) {
  for (int32_t s = 0; s < d.SpaceCount(); ++s) {
    const PagePoint p = box.At(d.points[static_cast<std::size_t>(s)]);
    scene.labels.Add(Label{{p.x + 7, p.y - 5}, Anchor::kStart, SpaceName(s, d.outerSpaces), style::kInk, "punto",
                           kSpaceNameFont, false});
  }
}

// Marked only when the report does not verify the girder: a ring round
// the largest miss, and its size in the unit of the loads.
void WriteGap(SvgStream& out, Scene& scene, const ForceBox& box, const CremonaDiagram& d) {
  const PagePoint at = box.At(d.largestGapAt);
  const double radius = std::max(8.0, static_cast<double>(d.largestGap * box.scale));
  out << "<circle id=\"apertura\" cx=\"" << PageNumber{at.x} << "\" cy=\"" << PageNumber{at.y} << "\" r=\""
      << PageNumber{radius} << "\" fill=\"none\" stroke=\"" << style::kNotVerified
      << "\" stroke-width=\"2\" stroke-dasharray=\"4 3\"/>\n";
  scene.labels.Add(Label{{at.x, at.y - radius - 6}, Anchor::kMiddle, "apertura " + Printed(d.largestGap),
                         style::kNotVerified, "apertura", style::kLabelFont, true});
}

// A bar of a round force (1, 2 or 5 times a power of ten) about a third of
// the box wide, under the box.
void WriteScaleBar(SvgStream& out, const ForceBox& box) {
  const long double most = box.side / 3 / box.scale;
  if (!(most > 0) || !std::isfinite(most)) return;
  long double round = std::pow(10.0L, std::floor(std::log10(most)));
  for (const long double step : {5.0L, 2.0L}) {
    if (round * step <= most) {
      round *= step;
      break;
    }
  }
  const double y = box.top + box.side + 24;
  const double x1 = box.left, x2 = box.left + static_cast<double>(round * box.scale);
  out << "<g id=\"scala-forze\" stroke=\"" << style::kInk << "\" stroke-width=\"1.5\"><line x1=\"" << PageNumber{x1}
      << "\" y1=\"" << PageNumber{y} << "\" x2=\"" << PageNumber{x2} << "\" y2=\"" << PageNumber{y} << "\"/>";
  for (const double x : {x1, x2}) {
    out << "<line x1=\"" << PageNumber{x} << "\" y1=\"" << PageNumber{y - 4} << "\" x2=\"" << PageNumber{x}
        << "\" y2=\"" << PageNumber{y + 4} << "\"/>";
  }
  out << "</g>\n";
  char value[text::kShortestDecimalCapacity];
  const std::size_t length = text::WriteShortestDecimal(round, value);
  WriteText(out, Label{{x2 + 8, CentredBaseline(y, style::kLabelFont)}, Anchor::kStart,
                       std::string(value, length) + " (unita' dei carichi)", style::kInk, "scala-forze",
                       style::kLabelFont});
}

void WriteCremonaLegend(SvgStream& out, double top) {
  out << "<g id=\"legenda\">\n"
         "<!-- Coordinate della pagina: x verso destra, y verso il basso. Un'asta che nei dati va da (x1, y1)"
         " a (x2, y2) ha nel diagramma un segmento parallelo a (x2 - x1, y1 - y2), lungo |sforzo| per"
         " data-force-scale. -->\n";
  LegendRow row(out, top + 16);
  row.Add(LegendSample::kBar, style::kTension, "trazione");
  row.Add(LegendSample::kBar, style::kCompression, "compressione");
  row.Add(LegendSample::kBar, style::kZeroForce, "sforzo nullo");
  row.Add(LegendSample::kArrow, style::kLoad, "carico");
  row.Add(LegendSample::kArrow, style::kReaction, "reazione vincolare");
  row.Add(LegendSample::kPin, style::kSupport, "cerniera");
  row.Add(LegendSample::kRoller, style::kSupport, "appoggio");
  const char* sentences[] = {
      "Notazione di Bow: girando in senso orario attorno alla trave, una lettera per ogni spazio esterno tra due"
      " forze esterne successive e un numero per ogni triangolo; ogni asta prende il nome dei due spazi che separa.",
      "Diagramma delle forze: ogni asta e' un segmento parallelo all'asta, lungo quanto il suo sforzo, tra i punti"
      " dei suoi due spazi, blu in trazione, rosso in compressione, grigio a sforzo nullo.",
      "La linea spessa e' la linea dei carichi: carichi e reazioni in senso orario, uno di seguito all'altro; si"
      " chiude, e con essa ogni nodo, quando la trave e' in equilibrio.",
  };
  double y = top + 46;
  for (const char* sentence : sentences) {
    out << "<text x=\"" << PageNumber{style::kPageMargin} << "\" y=\"" << PageNumber{y} << "\" font-size=\""
        << PageNumber{style::kLabelFont} << "\" fill=\"" << style::kInk << "\">" << sentence << "</text>\n";
    y += 18;
  }
  out << "</g>\n";
}

std::string ScaleAttribute(double scale) {
  char value[text::kShortestDecimalCapacity];
  const std::size_t length = text::WriteShortestDecimal(scale, value);
  return " data-force-scale=\"" + std::string(value, length) + "\"";
}

}  // namespace

void WriteCremonaPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces) {
  if (forces.state != ForceState::kSolved) {
    WriteTrussPicture(sink, input, forces, "Diagramma cremoniano non disegnato: mancano gli sforzi.");
    return;
  }
  const core::TrussModel<long double>& m = input.model;
  const CremonaDiagram d = BuildCremonaDiagram(m, forces.loadX, forces.loadY, forces.reactions);
  if (!d.finite) {
    WriteTrussPicture(sink, input, forces, "Diagramma cremoniano non disegnato: forze non finite.");
    return;
  }
  SvgStream out(sink);
  const bool detailed = m.nodeCount <= kMaxLabelledNodes;
  HeadingFacts facts;
  facts.projectName = input.ProjectName();
  facts.nodeCount = m.nodeCount;
  facts.pinNode = m.pinNode;
  facts.rollerNode = m.rollerNode;
  facts.forces = &forces;
  facts.labelsLeftOut = !detailed;
  facts.labelledNodeLimit = kMaxLabelledNodes;
  facts.unplacedNodes = UnplaceableCount(m);
  facts.note = "A sinistra la trave con gli spazi nella notazione di Bow, a destra il diagramma cremoniano delle forze.";
  PictureLayout layout = LayOutPicture(m, HeadingHeight(facts), SideMargin(m, forces, false));
  ForceBox box;
  box.side = std::max(kSmallestForceBox, layout.girder.height);
  box.left = layout.pageWidth;
  box.top = HeadingHeight(facts) + style::kTopMargin;
  FitDiagram(d, box);
  layout.pageWidth = box.left + box.side + style::kMinSideMargin;
  layout.legendTop = std::max(layout.legendTop, box.top + box.side + kScaleBarRoom);
  layout.pageHeight = layout.legendTop + style::kLegendHeight + kLegendLines;
  Scene scene{m, forces, layout, detailed, LargestForce(m), {}};

  WriteDocumentStart(out, layout.pageWidth, layout.pageHeight, input.ProjectName(),
                     "Diagramma cremoniano disegnato da trussdraw: la trave con gli spazi nella notazione di Bow"
                     " e il diagramma reciproco delle forze.",
                     ScaleAttribute(box.scale));
  WriteHeading(out, facts);
  WriteBars(out, scene);
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  WriteFormForces(out, scene, d);
  WriteLoadLine(out, box, d, detailed);
  WriteBarSegments(out, scene, box, d);
  if (!forces.verified) WriteGap(out, scene, box, d);
  if (detailed) {
    NameFormSpaces(scene, d);
    NameDiagramPoints(scene, box, d);
  }
  scene.labels.Write(out);
  WriteScaleBar(out, box);
  WriteCremonaLegend(out, layout.legendTop);
  out << "</svg>\n";
}

}  // namespace draw
