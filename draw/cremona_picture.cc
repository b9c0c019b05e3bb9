// Painting order: background, heading, the form diagram (bars, supports,
// nodes, external forces), the force diagram (load line, bar segments, the
// gap), every label above all shapes, the scale bar, the legend. The force
// diagram's box takes the diagram's proportions within limits: right of
// the girder, at least as tall as it, when the girder fits the standard
// page; under it, as wide as it, when the girder is long.
#include "draw/cremona_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/force_sense.h"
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
#include "draw/scale_bar.h"
#include "draw/svg_path.h"
#include "draw/svg_output.h"
#include "draw/truss_picture.h"

namespace draw {

namespace {

constexpr double kForceBoxHeight = 560;     // beside the girder: at least this tall
constexpr double kNarrowestForceBox = 300;  // and at least this wide
constexpr double kLowestForceBox = 300;     // under the girder: between these heights
constexpr double kHighestForceBox = 900;
constexpr double kScaleBarRoom = 56;     // under the force box
constexpr double kSpaceNameFont = 13;
constexpr double kSmallestLoadArrow = 0.3;  // a large girder's load arrows shrink down to this  // the legend's sentences under its row

constexpr std::string_view kNoteBeside =
    "A sinistra la trave con gli spazi nella notazione di Bow, a destra il diagramma cremoniano delle forze.";
constexpr std::string_view kNoteBelow =
    "In alto la trave con gli spazi nella notazione di Bow, sotto il diagramma cremoniano delle forze.";

// The force diagram's box on the page and the map of force units into it:
// one scale for x and y, y turned downwards, the diagram centred.
struct ForceBox {
  double left = 0, top = 0, width = 0, height = 0;
  double scale = 1;  // page units per unit of force
  long double minX = 0, maxY = 0;
  double offsetX = 0, offsetY = 0;

  PagePoint At(ForcePoint p) const {
    return {left + offsetX + static_cast<double>((p.x - minX) * scale),
            top + offsetY + static_cast<double>((maxY - p.y) * scale)};
  }
  PagePoint At(DrawnPoint p) const { return At(ForcePoint{p.x, p.y}); }
};

struct Extent {
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;
  long double Width() const { return maxX - minX; }
  long double Height() const { return maxY - minY; }
};

Extent ExtentOf(const CremonaDiagram& d) {
  Extent e;
  bool first = true;
  const auto take = [&](auto p) {
    if (first) {
      e.minX = e.maxX = p.x;
      e.minY = e.maxY = p.y;
      first = false;
    }
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y);
  };
  for (const ForcePoint& p : d.points) take(p);
  for (const ExternalForce& f : d.forces) take(ForcePoint{f.end.x, f.end.y});
  for (std::size_t k = 1; k < d.bars.size(); ++k) take(ForcePoint{d.bars[k].end.x, d.bars[k].end.y});
  return e;
}

// The box's size from the diagram's proportions (width over height).
void SizeBox(const PictureLayout& layout, bool beside, long double aspect, ForceBox& box) {
  const double ratio = aspect > 0 && std::isfinite(aspect) ? static_cast<double>(aspect) : 1;
  if (beside) {
    box.height = std::max(kForceBoxHeight, layout.girder.height);
    box.width = std::clamp(box.height * ratio, kNarrowestForceBox, 2 * box.height);
  } else {
    box.width = std::max(layout.girder.width, kForceBoxHeight);
    box.height = std::clamp(box.width / ratio, kLowestForceBox, kHighestForceBox);
  }
}

void FitDiagram(const Extent& e, ForceBox& box) {
  const long double width = e.Width(), height = e.Height();
  long double scale = 0;
  if (width > 0) scale = box.width / width;
  if (height > 0 && (scale == 0 || box.height / height < scale)) scale = box.height / height;
  box.scale = scale > 0 ? static_cast<double>(scale) : 1;
  box.minX = e.minX;
  box.maxY = e.maxY;
  box.offsetX = (box.width - static_cast<double>(width * box.scale)) / 2;
  box.offsetY = (box.height - static_cast<double>(height * box.scale)) / 2;
}

std::string_view SenseColour(core::ForceSense sense) {
  switch (sense) {
    case core::ForceSense::kTension: return style::kTension;
    case core::ForceSense::kCompression: return style::kCompression;
    case core::ForceSense::kZero: break;
    case core::ForceSense::kNonFinite: return style::kNonFiniteForce;
  }
  return style::kZeroForce;
}

PagePoint PageSide(const ExternalForce& f) {
  return {static_cast<double>(f.sideX), static_cast<double>(-f.sideY)};
}

// The external forces on the girder, each an arrow on its own side of its
// node, in the colours of loads and reactions. A large girder's loads are
// merged into one path of shafts and one of heads.
void WriteFormForces(SvgStream& out, const Scene& scene, const CremonaDiagram& d) {
  out << "<g id=\"forze-esterne\">\n";
  PathData shafts, heads;
  double stroke = 0;
  for (const ExternalForce& f : d.forces) {
    const double size = scene.detailed || f.reaction() ? 1 : std::max(scene.layout.detail, kSmallestLoadArrow);
    const bool outwards = f.fx * f.sideX + f.fy * f.sideY > 0;
    const Arrow arrow = ArrowBeside(scene.girder().At(f.node), PageSide(f), style::kArrowGap * size,
                                    (style::kArrowGap + style::kArrowLength) * size, outwards);
    if (scene.detailed || f.reaction()) {
      WriteArrow(out, arrow, f.reaction() ? style::kReaction : style::kLoad, size,
                 f.Name() + ": " + Printed(std::hypot(f.fx, f.fy)));
      continue;
    }
    const ArrowShape shape = ShapeOf(arrow, size);
    if (!shape.drawable) continue;
    shafts.MoveTo(shape.shaftStart);
    shafts.LineTo(shape.shaftEnd);
    heads.MoveTo(shape.head[0]);
    heads.LineTo(shape.head[1]);
    heads.LineTo(shape.head[2]);
    heads.Close();
    stroke = shape.stroke;
  }
  if (!shafts.empty()) {
    out << "<path d=\"" << shafts.text() << "\" fill=\"none\" stroke=\"" << style::kLoad << "\" stroke-width=\""
        << PageNumber{stroke} << "\"/>\n<path d=\"" << heads.text() << "\" fill=\"" << style::kLoad << "\"/>\n";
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

// `<line data-WHAT="KEY" x1=.. y1=.. x2=.. y2=..`, left open for what
// follows, made whole in `line` before it is written: a large girder has
// tens of thousands of them.
const std::string& LineElement(std::string& line, std::string_view what, std::string_view key, PagePoint a,
                               PagePoint b) {
  line = "<line data-";
  line += what;
  line += "=\"";
  line += key;
  const std::pair<const char*, double> coordinates[] = {{"\" x1=\"", a.x}, {"\" y1=\"", a.y}, {"\" x2=\"", b.x},
                                                        {"\" y2=\"", b.y}};
  for (const auto& [name, value] : coordinates) {
    line += name;
    AppendPageNumber(line, value);
  }
  line += '"';
  return line;
}

// The load line, loads and reactions in a group each.
void WriteLoadLine(SvgStream& out, const ForceBox& box, const CremonaDiagram& d, bool detailed) {
  out << "<g id=\"linea-dei-carichi\" stroke-width=\"4\" stroke-linecap=\"round\">\n";
  std::string line;
  for (const bool reactions : {false, true}) {
    out << "<g stroke=\"" << (reactions ? style::kReaction : style::kLoad) << "\">\n";
    for (const ExternalForce& f : d.forces) {
      if (f.reaction() != reactions) continue;
      out << LineElement(line, "force", f.Name(), box.At(f.start), box.At(f.end));
      if (detailed) {
        out << "><title>" << f.Name() << " (" << SpaceName(f.from, d.outerSpaces) << "-"
            << SpaceName(f.to, d.outerSpaces) << "): " << Printed(std::hypot(f.fx, f.fy)) << "</title></line>\n";
      } else {
        out << "/>\n";
      }
    }
    out << "</g>\n";
  }
  out << "</g>\n";
}

// The bars' segments, a group for each colour.
void WriteBarSegments(SvgStream& out, Scene& scene, const ForceBox& box, const CremonaDiagram& d) {
  out << "<g id=\"segmenti-aste\" stroke-width=\"1.5\">\n";
  std::string line;
  for (const core::ForceSense sense :
       {core::ForceSense::kTension, core::ForceSense::kCompression, core::ForceSense::kZero}) {
    out << "<g stroke=\"" << SenseColour(sense) << "\">\n";
    for (std::size_t k = 1; k < d.bars.size(); ++k) {
      const long double force = scene.forces.BarForce(static_cast<int32_t>(k));
      if (PrintedSense(force) != sense) continue;
      const BarSegment& bar = d.bars[k];
      const PagePoint a = box.At(bar.start), b = box.At(bar.end);
      out << LineElement(line, "bar", std::to_string(k), a, b);
      scene.labels.AddBar(static_cast<int32_t>(k), a, b, 0.75);
      if (!scene.detailed) {
        out << "/>\n";
        continue;
      }
      const std::string names = SpaceName(bar.left, d.outerSpaces) + "-" + SpaceName(bar.right, d.outerSpaces);
      out << "><title>" << Numbered("Asta", static_cast<int32_t>(k)) << " (" << names << "): " << Printed(force)
          << "</title></line>\n";
      scene.labels.Add(Label{{(a.x + b.x) / 2, CentredBaseline((a.y + b.y) / 2, scene.layout.labelFont)},
                             Anchor::kMiddle, Printed(force), SenseColour(sense), "valore-segmento",
                             scene.layout.labelFont, true, static_cast<int32_t>(k)});
    }
    out << "</g>\n";
  }
  out << "</g>\n";
}

// Each point of the diagram as a small dot carrying its space's name, and
// the names written once for the points that coincide on the page
// ("C = D"), which the label list then keeps clear of the other labels.
void NameDiagramPoints(SvgStream& out, Scene& scene, const ForceBox& box, const CremonaDiagram& d) {
  struct Named {
    PagePoint at;
    std::string names;
  };
  std::vector<Named> places;
  out << "<g id=\"punti-diagramma\" fill=\"" << style::kInk << "\">\n";
  for (int32_t s = 0; s < d.SpaceCount(); ++s) {
    const PagePoint p = box.At(d.points[static_cast<std::size_t>(s)]);
    const std::string name = SpaceName(s, d.outerSpaces);
    out << "<circle class=\"punto-diagramma\" data-spazio=\"" << name << "\" cx=\"" << PageNumber{p.x} << "\" cy=\""
        << PageNumber{p.y} << "\" r=\"1.5\"/>\n";
    const auto same = std::find_if(places.begin(), places.end(), [&](const Named& n) {
      return std::fabs(n.at.x - p.x) < 0.5 && std::fabs(n.at.y - p.y) < 0.5;
    });
    if (same != places.end()) {
      same->names += " = " + name;
    } else {
      places.push_back({p, name});
    }
  }
  out << "</g>\n";
  for (const Named& place : places) {
    scene.labels.Add(Label{{place.at.x + 7, place.at.y - 5}, Anchor::kStart, place.names, style::kInk, "punto",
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
  scene.labels.Add(Label{{at.x, at.y - radius - 6}, Anchor::kMiddle,
                         "apertura " + Printed(std::ldexp(static_cast<long double>(d.largestGap), d.forceExponent)),
                         style::kNotVerified, "apertura", style::kLabelFont, true});
}

// A bar of a round force (1, 2 or 5 times a power of ten) about a third of
// the box wide, under the box.
void WriteForceScale(SvgStream& out, const ForceBox& box, int forceExponent) {
  const long double most = std::ldexp(static_cast<long double>(std::min(box.width, 600.0) / 3 / box.scale), forceExponent);
  const long double round = RoundValueBelow(most);
  if (!(round > 0)) return;
  const double y = box.top + box.height + 24;
  const double x1 = box.left, x2 = box.left + static_cast<double>(std::ldexp(round, -forceExponent) * box.scale);
  WriteScaleBar(out, {x1, y}, {x2, y}, "id=\"scala-forze\"");
  WriteText(out, Label{{x2 + 8, CentredBaseline(y, style::kLabelFont)}, Anchor::kStart,
                       ShortestText(round) + " (unita' dei carichi)", style::kInk, "scala-forze", style::kLabelFont});
}

// The legend's sentences, each wrapped to the page's width.
constexpr const char* kCremonaSentences[] = {
    "Notazione di Bow: girando in senso orario attorno alla trave, una lettera per ogni spazio esterno tra due"
    " forze esterne successive e un numero per ogni triangolo; ogni asta prende il nome dei due spazi che separa.",
    "Diagramma delle forze: ogni asta e' un segmento parallelo all'asta, lungo quanto il suo sforzo, tra i punti"
    " dei suoi due spazi, blu in trazione, rosso in compressione, grigio a sforzo nullo.",
    "La linea spessa e' la linea dei carichi: carichi e reazioni in senso orario, uno di seguito all'altro; si"
    " chiude, e con essa ogni nodo, quando la trave e' in equilibrio.",
};
constexpr double kSentenceLine = 18;

std::vector<std::string> CremonaLegendLines(double pageWidth) {
  std::vector<std::string> lines;
  for (const char* sentence : kCremonaSentences) {
    for (std::string& line : WrappedSentence(sentence, pageWidth - 2 * style::kPageMargin)) lines.push_back(std::move(line));
  }
  return lines;
}

void WriteCremonaLegend(SvgStream& out, double top, double pageWidth) {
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
  double y = top + 46;
  for (const std::string& line : CremonaLegendLines(pageWidth)) {
    out << "<text x=\"" << PageNumber{style::kPageMargin} << "\" y=\"" << PageNumber{y} << "\" font-size=\""
        << PageNumber{style::kLabelFont} << "\" fill=\"" << style::kInk << "\">" << line << "</text>\n";
    y += kSentenceLine;
  }
  out << "</g>\n";
}

// Page units per unit of force: the box's scale times 2^-forceExponent,
// written in decimal even where that is beyond an 80-bit number (forces
// near the smallest one).
std::string ScaleAttribute(double scale, int forceExponent) {
  const long double exact = std::ldexp(static_cast<long double>(scale), -forceExponent);
  std::string text;
  if (std::isnormal(exact)) {
    text = ShortestText(exact);
  } else {
    const long double decimals = std::log10(static_cast<long double>(scale)) - forceExponent * std::log10(2.0L);
    const long double power = std::floor(decimals);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.6Lge%+.0Lf", std::pow(10.0L, decimals - power), power);
    text = digits;
  }
  return " data-force-scale=\"" + text + "\"";
}

}  // namespace

void WriteCremonaPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces) {
  if (forces.state != ForceState::kSolved) {
    WriteTrussPicture(sink, input, forces, "Diagramma cremoniano non disegnato: mancano gli sforzi.");
    return;
  }
  const core::TrussModel<long double>& m = input.model;
  const CremonaDiagram d = BuildCremonaDiagram(m, *forces.solution);
  if (!d.finite) {
    WriteTrussPicture(sink, input, forces, "Diagramma cremoniano non disegnato: forze non finite.");
    return;
  }
  SvgStream out(sink);
  const bool detailed = m.nodeCount <= kMaxLabelledNodes;
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  facts.note = kNoteBeside;  // either note takes one line of the heading
  const double sideMargin = SideMargin(m, forces, false);
  PictureLayout layout = LayOutPicture(m, HeadingHeight(facts), sideMargin);
  const bool beside = layout.pageWidth <= style::kPageWidth;
  facts.note = beside ? kNoteBeside : kNoteBelow;
  const Extent extent = ExtentOf(d);
  ForceBox box;
  SizeBox(layout, beside, extent.Height() > 0 ? extent.Width() / extent.Height() : 0, box);
  if (beside) {
    box.left = layout.pageWidth;
    box.top = HeadingHeight(facts) + style::kTopMargin;
    layout.pageWidth = box.left + box.width + style::kMinSideMargin;
  } else {
    box.left = (layout.pageWidth - box.width) / 2;
    box.top = layout.legendTop;  // where the legend would have been: clear of the arrows under the girder
  }
  FitDiagram(extent, box);
  if (!beside) {  // no empty band above and below a flat diagram
    box.height -= 2 * box.offsetY;
    box.offsetY = 0;
  }
  layout.legendTop = std::max(layout.legendTop, box.top + box.height + kScaleBarRoom);
  layout.pageHeight = layout.legendTop + style::kLegendHeight +
                      static_cast<double>(CremonaLegendLines(layout.pageWidth).size()) * kSentenceLine;
  Scene scene{m, forces, layout, detailed, LargestForce(*forces.solution), {}, 1, {}};

  WriteDocumentStart(out, layout.pageWidth, layout.pageHeight, input.TitleLine(),
                     "Diagramma cremoniano disegnato da trussdraw: la trave con gli spazi nella notazione di Bow"
                     " e il diagramma reciproco delle forze.",
                     ScaleAttribute(box.scale, d.forceExponent));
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
    NameDiagramPoints(out, scene, box, d);
  }
  scene.labels.Write(out);
  WriteForceScale(out, box, d.forceExponent);
  WriteCremonaLegend(out, layout.legendTop, layout.pageWidth);
  out << "</svg>\n";
}

}  // namespace draw
