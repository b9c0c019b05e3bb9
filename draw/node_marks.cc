// Node coordinates in tooltips are written as the report's input section
// writes them: FixedField(9, 3) of the value read, without RoundTo3.
#include "draw/node_marks.h"

#include <algorithm>

#include "text/fixed_field.h"
#include "draw/picture_style.h"
#include "draw/support_symbols.h"
#include "draw/svg_path.h"

using namespace text;

namespace draw {

namespace {

// Floor on the dot radius, so a low detail factor still leaves a visible dot.
constexpr double kSmallestNodeRadius = 0.6;

// The same radius is used for the drawn circle and for its obstacle box, so the box covers exactly
// what is drawn.
double NodeRadius(const Scene& scene) {
  return std::max(style::kNodeRadius * scene.layout.detail, kSmallestNodeRadius);
}

void AddNodeNumber(Scene& scene, int32_t node) {
  const PagePoint at = scene.girder().At(node);
  const PagePoint outward = OutwardAt(scene, node);
  // Distance from the node's centre to the label: 4 plus the unfloored radius.
  const double offset = 4 + style::kNodeRadius * scene.layout.detail;
  Label label;
  label.fontSize = scene.layout.labelFont;
  // Page y grows downward, so for a label below the node the baseline drops a further 0.75 of the
  // font size and the text's top, not its baseline, sits the offset away; above the node the
  // baseline itself sits the offset above.
  label.baseline = {at.x + outward.x * offset,
                    outward.y > 0 ? at.y + offset + label.fontSize * 0.75 : at.y - offset};
  // The text grows away from the girder; an outward x of zero or less anchors at the end.
  label.anchor = outward.x > 0 ? Anchor::kStart : Anchor::kEnd;
  label.text = IntegerField(node).view();
  label.colour = style::kInk;
  label.className = "numero-nodo";
  scene.labels.Add(std::move(label));
}

void WriteDetailedNode(SvgStream& out, Scene& scene, int32_t i) {
  const PagePoint at = scene.girder().At(i);
  const auto& m = scene.model;
  out << "<circle cx=\"" << PageNumber{at.x} << "\" cy=\"" << PageNumber{at.y} << "\" r=\""
      << PageNumber{NodeRadius(scene)} << "\"><title>Nodo " << i
      << ": X = " << Printed(m.x[i])
      << "  Y = " << Printed(m.y[i]) << "</title></circle>\n";
  // The dot is registered as an obstacle, so the scene's labels are kept off it.
  scene.labels.AddObstacle(DotBox(at, NodeRadius(scene)));
  AddNodeNumber(scene, i);
}

}  // namespace

void WriteSupports(SvgStream& out, const Scene& scene) {
  const auto& m = scene.model;
  out << "<g id=\"vincoli" << scene.idSuffix << "\">\n";
  if (scene.Owns(m.pinNode)) {
    WritePinSupport(out, scene.girder().At(m.pinNode), Numbered("Cerniera: nodo", m.pinNode));
  }
  if (scene.Owns(m.rollerNode)) {
    WriteRollerSupport(out, scene.girder().At(m.rollerNode),
                       Numbered("Appoggio: nodo", m.rollerNode));
  }
  out << "</g>\n";
}

void NumberRowEnds(Scene& scene, int32_t first, int32_t last) {
  for (const int32_t node : {first, last}) {
    // Only nodes drawn in this row get a number.
    if (scene.Drawn(node)) AddNodeNumber(scene, node);
  }
}

void WriteNodes(SvgStream& out, Scene& scene) {
  out << "<g id=\"nodi" << scene.idSuffix << "\" fill=\"" << style::kInk << "\">\n";
  PathData dots;
  for (int32_t i = 1; i <= scene.model.nodeCount; ++i) {
    if (!scene.Drawn(i)) continue;
    if (scene.detailed) {
      WriteDetailedNode(out, scene, i);
    } else {
      // Large picture: dots are gathered into one path instead of one circle each.
      dots.Dot(scene.girder().At(i), NodeRadius(scene));
    }
  }
  // The path is written only when some dot was gathered; a detailed picture never fills it.
  if (!dots.empty()) out << "<path d=\"" << dots.text() << "\"/>\n";
  out << "</g>\n";
}

}  // namespace draw
