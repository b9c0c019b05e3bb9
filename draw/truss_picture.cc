// The picture is written in painting order: background, heading, bars,
// supports, nodes, loads, reactions, then every label above all shapes, and
// the legend. Arrows and node numbers go on the side of a node that faces
// away from the girder, judged from where its neighbours lie.
#include "draw/truss_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "console/fixed_field.h"
#include "draw/force_arrow.h"
#include "draw/girder_on_page.h"
#include "draw/picture_heading.h"
#include "draw/picture_labels.h"
#include "draw/picture_layout.h"
#include "draw/picture_legend.h"
#include "draw/picture_style.h"
#include "draw/support_symbols.h"
#include "draw/svg_stream.h"

namespace {

using Model = TrussModel<long double>;

// Where a reaction arrow starts below its node, and where the horizontal
// one of the pin lies.
constexpr double kReactionStart = style::kSupportDepth + 4;
constexpr double kPinArrowDrop = 10;
constexpr double kPinArrowStart = 16;
// The longest value that the side margins make room for, in characters.
constexpr std::size_t kLongestSideLabel = 40;
// Load arrows shrink with the detail factor, down to this share.
constexpr double kSmallestLoadArrow = 0.25;

struct Scene {
  const Model& model;
  const PictureForces& forces;
  const PictureLayout& layout;
  const GirderOnPage& girder = layout.girder;
  bool labelled = true;
  long double largestForce = 0;
  LabelList labels;
};

bool Solved(const Scene& scene) { return scene.forces.state == ForceState::kSolved; }

bool IsSupport(const Scene& scene, int32_t node) {
  return node == scene.model.pinNode || node == scene.model.rollerNode;
}

bool IsNode(const Model& m, int32_t node) { return node >= 1 && node <= m.nodeCount; }

// "Px = 2.000": a name and a field without its leading blanks.
std::string Named(std::string_view name, std::string_view field) {
  std::string text(name);
  text += " = ";
  text += TrimLeft(field);
  return text;
}

// Unit steps on the page away from the girder at `node`: x is -1 or +1, y
// is -1 (up) or +1 (down). Supports always count as below the girder.
PagePoint OutwardAt(const Scene& scene, int32_t node) {
  const GirderOnPage& g = scene.girder;
  PagePoint sum;
  int count = 0;
  for (int32_t other = node - 2; other <= node + 2; ++other) {
    if (other == node || !IsNode(scene.model, other) || !g.Placed(other)) continue;
    sum.x += g.At(other).x;
    sum.y += g.At(other).y;
    ++count;
  }
  if (count == 0) return {1, -1};
  const PagePoint at = g.At(node);
  constexpr double tolerance = 0.5;  // page units: rounding noise of a symmetric girder
  const double dx = sum.x / count - at.x;
  const double dy = sum.y / count - at.y;
  const double outX = dx > tolerance ? -1 : 1;
  const double outY = IsSupport(scene, node) || dy >= -tolerance ? -1 : 1;
  return {outX, outY};
}

long double LargestForce(const Model& m) {
  long double largest = 0;
  for (int32_t k = 1; k <= m.barCount; ++k)
    largest = std::fmax(largest, std::fabs(RoundTo3(m.barForce[k])));
  return largest;
}

std::string_view ForceColour(long double rounded) {
  if (rounded > 0) return style::kTension;
  if (rounded < 0) return style::kCompression;
  return style::kZeroForce;
}

double BarWidth(const Scene& scene, long double rounded) {
  long double share = std::fabs(rounded) / scene.largestForce;
  if (!(share >= 0)) share = std::isinf(rounded) ? 1 : 0;
  if (share > 1) share = 1;
  const double width = style::kThinnestBar +
                       (style::kThickestBar - style::kThinnestBar) * static_cast<double>(share);
  return width * scene.layout.detail;
}

void WriteBar(SvgStream& out, Scene& scene, int32_t k) {
  const BarEnds ends = BarEndNodes(k);
  const PagePoint a = scene.girder.At(ends.a);
  const PagePoint b = scene.girder.At(ends.b);
  std::string tooltip = "Asta " + std::string(IntegerField(k).view()) + " (" +
                        std::string(IntegerField(ends.a).view()) + "-" +
                        std::string(IntegerField(ends.b).view()) + ")";
  std::string_view colour = style::kBarWithoutForce;
  double width = style::kUnsolvedBarWidth * scene.layout.detail;
  if (Solved(scene)) {
    const long double rounded = RoundTo3(scene.model.barForce[k]);
    const FixedField field(rounded, 18, 3);
    colour = ForceColour(rounded);
    width = BarWidth(scene, rounded);
    tooltip += ": ";
    tooltip += TrimLeft(field);
    if (scene.labelled) {
      const PagePoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const double font = scene.layout.labelFont;
      scene.labels.Add({{middle.x, CentredBaseline(middle.y, font)},
                        Anchor::kMiddle,
                        std::string(TrimLeft(field)),
                        colour,
                        "forza-asta",
                        font,
                        true});
    }
  }
  out << "<line x1=\"" << PageNumber{a.x} << "\" y1=\"" << PageNumber{a.y} << "\" x2=\""
      << PageNumber{b.x} << "\" y2=\"" << PageNumber{b.y} << "\" stroke=\"" << colour
      << "\" stroke-width=\"" << PageNumber{width} << "\"><title>" << tooltip
      << "</title></line>\n";
}

void WriteBars(SvgStream& out, Scene& scene) {
  out << "<g id=\"aste\" stroke-linecap=\"round\">\n";
  const int32_t bars = BarCountOf(scene.model.nodeCount);
  for (int32_t k = 1; k <= bars; ++k) {
    const BarEnds ends = BarEndNodes(k);
    if (scene.girder.Placed(ends.a) && scene.girder.Placed(ends.b)) WriteBar(out, scene, k);
  }
  out << "</g>\n";
}

void WriteSupports(SvgStream& out, const Scene& scene) {
  const Model& m = scene.model;
  out << "<g id=\"vincoli\">\n";
  if (IsNode(m, m.pinNode) && scene.girder.Placed(m.pinNode)) {
    WritePinSupport(out, scene.girder.At(m.pinNode),
                    "Cerniera: nodo " + std::string(IntegerField(m.pinNode).view()));
  }
  if (IsNode(m, m.rollerNode) && scene.girder.Placed(m.rollerNode)) {
    WriteRollerSupport(out, scene.girder.At(m.rollerNode),
                       "Appoggio: nodo " + std::string(IntegerField(m.rollerNode).view()));
  }
  out << "</g>\n";
}

void AddNodeNumber(Scene& scene, int32_t node) {
  const PagePoint at = scene.girder.At(node);
  const PagePoint outward = OutwardAt(scene, node);
  const double offset = 4 + style::kNodeRadius * scene.layout.detail;
  const double font = scene.layout.labelFont;
  const double baseline = outward.y > 0 ? at.y + offset + font * 0.75 : at.y - offset;
  scene.labels.Add({{at.x + outward.x * offset, baseline},
                    outward.x > 0 ? Anchor::kStart : Anchor::kEnd,
                    std::string(IntegerField(node).view()),
                    style::kInk,
                    "numero-nodo",
                    font});
}

void WriteNodes(SvgStream& out, Scene& scene) {
  const Model& m = scene.model;
  out << "<g id=\"nodi\" fill=\"" << style::kInk << "\">\n";
  const double radius = std::max(style::kNodeRadius * scene.layout.detail, 0.6);
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    if (!scene.girder.Placed(i)) continue;
    const PagePoint at = scene.girder.At(i);
    out << "<circle cx=\"" << PageNumber{at.x} << "\" cy=\"" << PageNumber{at.y} << "\" r=\""
        << PageNumber{radius} << "\"><title>Nodo " << i
        << ": X = " << TrimLeft(FixedField(m.x[i], 9, 3))
        << "  Y = " << TrimLeft(FixedField(m.y[i], 9, 3)) << "</title></circle>\n";
    if (scene.labelled) AddNodeNumber(scene, i);
  }
  out << "</g>\n";
}

// The label at an arrow's far end, beyond it along `side`.
void AddArrowLabel(Scene& scene, const Arrow& arrow, PagePoint side, std::string text,
                   std::string_view colour, std::string_view className, double font) {
  Label label{{}, Anchor::kMiddle, std::move(text), colour, className, font};
  if (side.x != 0) {
    label.anchor = side.x > 0 ? Anchor::kStart : Anchor::kEnd;
    label.baseline = {arrow.farEnd.x + side.x * 4, CentredBaseline(arrow.farEnd.y, font)};
  } else {
    label.baseline = {arrow.farEnd.x, side.y > 0 ? arrow.farEnd.y + font + 2 : arrow.farEnd.y - 5};
  }
  scene.labels.Add(std::move(label));
}

// One load component of node `node` (x when `horizontal`), drawn when not zero.
void WriteLoad(SvgStream& out, Scene& scene, int32_t node, bool horizontal, long double value) {
  if (value == 0) return;
  const PagePoint outward = OutwardAt(scene, node);
  const PagePoint side = horizontal ? PagePoint{outward.x, 0} : PagePoint{0, outward.y};
  const PagePoint direction =
      horizontal ? ForceDirectionX(std::signbit(value)) : ForceDirectionY(std::signbit(value));
  const double size = std::max(scene.layout.detail, kSmallestLoadArrow);
  const double near = style::kArrowGap * size;
  const Arrow arrow = ArrowBeside(scene.girder.At(node), side, near,
                                  near + style::kArrowLength * size, PointsAlong(direction, side));
  const std::string text = Named(horizontal ? "Px" : "Py", FixedField(value, 9, 3));
  WriteArrow(out, arrow, style::kLoad, size,
             "Carico nodo " + std::string(IntegerField(node).view()) + ": " + text);
  if (scene.labelled)
    AddArrowLabel(scene, arrow, side, text, style::kLoad, "carico", scene.layout.labelFont);
}

void WriteLoads(SvgStream& out, Scene& scene) {
  out << "<g id=\"carichi\">\n";
  for (int32_t i = 1; i <= scene.model.nodeCount; ++i) {
    if (!scene.girder.Placed(i)) continue;
    WriteLoad(out, scene, i, true, scene.forces.loadX[static_cast<std::size_t>(i)]);
    WriteLoad(out, scene, i, false, scene.forces.loadY[static_cast<std::size_t>(i)]);
  }
  out << "</g>\n";
}

// A reaction component, always drawn and always labelled: there are three.
void WriteReaction(SvgStream& out, Scene& scene, PagePoint origin, PagePoint side, double near,
                   bool horizontal, long double value, std::string_view who) {
  const long double rounded = RoundTo3(value);
  const PagePoint direction =
      horizontal ? ForceDirectionX(std::signbit(rounded)) : ForceDirectionY(std::signbit(rounded));
  const Arrow arrow =
      ArrowBeside(origin, side, near, near + style::kArrowLength, PointsAlong(direction, side));
  const std::string text = Named(horizontal ? "Fx" : "Fy", FixedField(rounded, 9, 3));
  WriteArrow(out, arrow, style::kReaction, 1, std::string(who) + ": " + text);
  AddArrowLabel(scene, arrow, side, text, style::kReaction, "reazione", style::kLabelFont);
}

void WriteReactions(SvgStream& out, Scene& scene) {
  const Model& m = scene.model;
  const SupportReactions<long double>& r = scene.forces.reactions;
  out << "<g id=\"reazioni\">\n";
  const PagePoint roller = scene.girder.At(m.rollerNode);
  const PagePoint pin = scene.girder.At(m.pinNode);
  const PagePoint down{0, 1};
  WriteReaction(out, scene, roller, down, kReactionStart, false, r.rollerFy,
                "Reazione dell'appoggio, nodo " + std::string(IntegerField(m.rollerNode).view()));
  const std::string pinName =
      "Reazione della cerniera, nodo " + std::string(IntegerField(m.pinNode).view());
  const PagePoint pinSide{OutwardAt(scene, m.pinNode).x, 0};
  WriteReaction(out, scene, {pin.x, pin.y + kPinArrowDrop}, pinSide, kPinArrowStart, true, r.pinFx,
                pinName);
  WriteReaction(out, scene, pin, down, kReactionStart, false, r.pinFy, pinName);
  out << "</g>\n";
}

// The widest text that a horizontal arrow puts beside the girder.
double SideMargin(const Model& m, const PictureForces& forces) {
  std::size_t longest = 0;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    const long double px = forces.loadX[static_cast<std::size_t>(i)];
    if (px != 0) longest = std::max(longest, Named("Px", FixedField(px, 9, 3)).size());
  }
  if (forces.state == ForceState::kSolved) {
    longest =
        std::max(longest, Named("Fx", FixedField(RoundTo3(forces.reactions.pinFx), 9, 3)).size());
  }
  // Values of absurd size (thousands of digits) run off the page rather
  // than making it thousands of pixels wide.
  longest = std::min<std::size_t>(longest, kLongestSideLabel);
  const double needed = kPinArrowStart + style::kArrowLength + 4 +
                        static_cast<double>(longest) * style::kCharWidth + style::kPageMargin;
  return std::max(style::kMinSideMargin, needed);
}

void WriteDocumentStart(SvgStream& out, const PictureLayout& layout, std::string_view projectName) {
  const PageNumber width{layout.pageWidth};
  const PageNumber height{layout.pageHeight};
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
      << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"sans-serif\">\n<title>Progetto : " << XmlEscaped{projectName}
      << "</title>\n<desc>Trave reticolare disegnata da trussdraw: aste in trazione blu, in"
         " compressione rosse, a sforzo nullo grigie.</desc>\n<rect x=\"0\" y=\"0\" width=\""
      << width << "\" height=\"" << height << "\" fill=\"#ffffff\"/>\n";
}

}  // namespace

void WriteTrussPicture(TextSink& sink, const BatchInput& input, const PictureForces& forces) {
  const Model& m = input.model;
  SvgStream out(sink);
  const bool labelled = m.nodeCount <= kMaxLabelledNodes;
  const HeadingFacts facts{
      input.ProjectName(), m.nodeCount,       m.pinNode,          m.rollerNode, &forces,
      !labelled,           kMaxLabelledNodes, UnplaceableCount(m)};
  const PictureLayout layout = LayOutPicture(m, HeadingHeight(facts), SideMargin(m, forces));
  Scene scene{m, forces, layout, layout.girder, labelled, 0, {}};
  if (Solved(scene)) scene.largestForce = LargestForce(m);

  WriteDocumentStart(out, layout, input.ProjectName());
  WriteHeading(out, facts);
  WriteBars(out, scene);
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  WriteLoads(out, scene);
  if (Solved(scene)) WriteReactions(out, scene);
  scene.labels.Write(out);
  WriteLegend(out, layout.legendTop, forces, scene.largestForce);
  out << "</svg>\n";
}
