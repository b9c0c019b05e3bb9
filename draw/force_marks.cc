// Load arrows shrink with the detail factor (down to a quarter) so a dense
// girder is not buried under them; the reactions, three of them, keep their
// full size and their values whatever the truss.
#include "draw/force_marks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "formats/printed_text.h"
#include "text/fixed_field.h"
#include "core/solver.h"
#include "draw/force_arrow.h"
#include "draw/picture_style.h"
#include "draw/svg_path.h"

using namespace text;
using namespace core;

namespace draw {

namespace {

// Where a reaction arrow starts below its node, and where the pin's
// horizontal one lies.
constexpr double kReactionStart = style::kSupportDepth + 4;
constexpr double kPinArrowDrop = 10;
constexpr double kPinArrowStart = 16;
constexpr double kSmallestLoadArrow = 0.25;
// The longest value that the side margins make room for, in characters:
// values thousands of digits long run off the page instead.
constexpr std::size_t kLongestSideLabel = 40;

// The label at an arrow's far end, beyond it along `side`.
void AddArrowLabel(Scene& scene, const Arrow& arrow, PagePoint side, std::string text,
                   std::string_view colour, std::string_view className, double font) {
  Label label;
  label.text = std::move(text);
  label.colour = colour;
  label.className = className;
  label.fontSize = font;
  if (side.x != 0) {
    label.anchor = side.x > 0 ? Anchor::kStart : Anchor::kEnd;
    label.baseline = {arrow.farEnd.x + side.x * 4, CentredBaseline(arrow.farEnd.y, font)};
  } else {
    label.baseline = {arrow.farEnd.x, side.y > 0 ? arrow.farEnd.y + font + 2 : arrow.farEnd.y - 5};
  }
  scene.labels.Add(std::move(label));
}

PagePoint DirectionOf(bool horizontal, long double value) {
  return horizontal ? ForceDirectionX(std::signbit(value)) : ForceDirectionY(std::signbit(value));
}

// The merged load arrows of a large truss: shafts in one path, heads in another.
struct MergedArrows {
  PathData shafts;
  PathData heads;
  double stroke = 0;
};

// The arrow's shaft and head as an obstacle for the labels.
void KeepLabelsOff(Scene& scene, const Arrow& arrow, double size) {
  const ArrowShape shape = ShapeOf(arrow, size);
  if (!shape.drawable) return;
  LabelBox box{shape.shaftStart.x, shape.shaftStart.y, shape.shaftStart.x, shape.shaftStart.y};
  for (const PagePoint p : {shape.shaftEnd, shape.head[0], shape.head[1], shape.head[2]}) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  }
  scene.labels.AddObstacle(box);
}

// One load component of a node (x when `horizontal`), drawn when not zero.
void DrawLoad(SvgStream& out, Scene& scene, MergedArrows& merged, int32_t node, bool horizontal,
              long double value) {
  if (value == 0) return;
  const PagePoint outward = OutwardAt(scene, node);
  const PagePoint side = horizontal ? PagePoint{outward.x, 0} : PagePoint{0, outward.y};
  const double size = std::max(scene.layout.detail, kSmallestLoadArrow);
  const double near = style::kArrowGap * size;
  const Arrow arrow =
      ArrowBeside(scene.girder().At(node), side, near, near + style::kArrowLength * size,
                  PointsAlong(DirectionOf(horizontal, value), side));
  if (!scene.detailed) {
    const ArrowShape shape = ShapeOf(arrow, size);
    if (!shape.drawable) return;
    merged.shafts.MoveTo(shape.shaftStart);
    merged.shafts.LineTo(shape.shaftEnd);
    merged.heads.MoveTo(shape.head[0]);
    merged.heads.LineTo(shape.head[1]);
    merged.heads.LineTo(shape.head[2]);
    merged.heads.Close();
    merged.stroke = shape.stroke;
    return;
  }
  const std::string text = Named(horizontal ? "Px" : "Py", Printed(value));
  WriteArrow(out, arrow, style::kLoad, size, "Carico " + Numbered("nodo", node) + ": " + text);
  KeepLabelsOff(scene, arrow, size);
  AddArrowLabel(scene, arrow, side, text, style::kLoad, "carico", scene.layout.labelFont);
}

// A reaction component, always labelled; drawn as an arrow unless it
// writes as zero (its value then stands where the arrow would be).
void DrawReaction(SvgStream& out, Scene& scene, PagePoint origin, PagePoint side, double near,
                  bool horizontal, long double value, const std::string& who) {
  const Arrow arrow = ArrowBeside(origin, side, near, near + style::kArrowLength,
                                  PointsAlong(DirectionOf(horizontal, PrintsAsZero(value) ? 0 : value), side));
  const std::string text = Named(horizontal ? "Fx" : "Fy", Printed(value));
  if (!PrintsAsZero(value)) {
    WriteArrow(out, arrow, style::kReaction, 1, who + ": " + text);
    KeepLabelsOff(scene, arrow, 1);
  }
  AddArrowLabel(scene, arrow, side, text, style::kReaction, "reazione", style::kLabelFont);
}

}  // namespace

void WriteLoads(SvgStream& out, Scene& scene) {
  out << "<g id=\"carichi" << scene.idSuffix << "\">\n";
  MergedArrows merged;
  for (int32_t i = 1; i <= scene.model.nodeCount; ++i) {
    if (!scene.Owns(i)) continue;
    const auto slot = static_cast<std::size_t>(i);
    DrawLoad(out, scene, merged, i, true, scene.model.px[slot]);
    DrawLoad(out, scene, merged, i, false, scene.model.py[slot]);
  }
  if (!merged.shafts.empty()) {
    out << "<path fill=\"none\" stroke=\"" << style::kLoad << "\" stroke-width=\""
        << PageNumber{merged.stroke} << "\" d=\"" << merged.shafts.text() << "\"/>\n<path fill=\""
        << style::kLoad << "\" d=\"" << merged.heads.text() << "\"/>\n";
  }
  out << "</g>\n";
}

void WriteReactions(SvgStream& out, Scene& scene) {
  const auto& m = scene.model;
  const SupportReactions<long double>& r = scene.forces.reactions;
  const PagePoint roller = scene.girder().At(m.rollerNode);
  const PagePoint pin = scene.girder().At(m.pinNode);
  const PagePoint down{0, 1};
  const PagePoint pinSide{OutwardAt(scene, m.pinNode).x, 0};
  const std::string pinName = "Reazione della cerniera, " + Numbered("nodo", m.pinNode);
  out << "<g id=\"reazioni" << scene.idSuffix << "\">\n";
  if (scene.Owns(m.rollerNode)) {
    DrawReaction(out, scene, roller, down, kReactionStart, false, r.rollerFy,
                 "Reazione dell'appoggio, " + Numbered("nodo", m.rollerNode));
  }
  if (scene.Owns(m.pinNode)) {
    DrawReaction(out, scene, {pin.x, pin.y + kPinArrowDrop}, pinSide, kPinArrowStart, true, r.pinFx, pinName);
    DrawReaction(out, scene, pin, down, kReactionStart, false, r.pinFy, pinName);
  }
  out << "</g>\n";
}

double SideMargin(const TrussModel<long double>& m, const PictureForces& forces, bool withLoadValues) {
  std::size_t longest = 0;
  for (int32_t i = 1; withLoadValues && i <= m.nodeCount; ++i) {
    const long double px = m.px[static_cast<std::size_t>(i)];
    if (px != 0) longest = std::max(longest, Named("Px", Printed(px)).size());
  }
  if (forces.state == ForceState::kSolved) longest = std::max(longest, Named("Fx", Printed(forces.reactions.pinFx)).size());
  longest = std::min(longest, kLongestSideLabel);
  const double needed = kPinArrowStart + style::kArrowLength + 4 +
                        static_cast<double>(longest) * style::kCharWidth + style::kPageMargin;
  return std::max(style::kMinSideMargin, needed);
}

}  // namespace draw
