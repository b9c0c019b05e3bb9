// The picture is written in painting order: background, heading, bars,
// supports, nodes, loads, reactions, then every label above all shapes, and
// the legend last.
#include "draw/truss_picture.h"

#include <string_view>

#include "draw/bar_marks.h"
#include "draw/force_marks.h"
#include "draw/node_marks.h"
#include "draw/picture_heading.h"
#include "draw/picture_document.h"
#include "draw/picture_layout.h"
#include "draw/picture_legend.h"
#include "draw/picture_scene.h"
#include "draw/svg_output.h"

using namespace core;
using namespace datafile;
using namespace outfile;

namespace draw {

HeadingFacts GirderHeadingFacts(const BatchInput& input, const PictureForces& forces) {
  const TrussModel<long double>& m = input.model;
  HeadingFacts facts;
  facts.projectName = input.TitleLine();
  facts.nodeCount = m.nodeCount;
  facts.pinNode = m.pinNode;
  facts.rollerNode = m.rollerNode;
  facts.forces = &forces;
  facts.labelsLeftOut = m.nodeCount > kMaxLabelledNodes;
  facts.labelledNodeLimit = kMaxLabelledNodes;
  facts.unplacedNodes = UnplaceableCount(m);
  return facts;
}

void WriteTrussPicture(TextSink& sink, const BatchInput& input, const PictureForces& forces, std::string_view note) {
  const TrussModel<long double>& m = input.model;
  SvgStream out(sink);
  const bool detailed = m.nodeCount <= kMaxLabelledNodes;
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  facts.note = note;
  const PictureLayout layout = LayOutPicture(m, HeadingHeight(facts), SideMargin(m, forces, detailed));
  Scene scene{m, forces, layout, detailed, 0, {}};
  if (scene.Solved()) scene.largestForce = LargestForce(*forces.solution);

  WriteDocumentStart(out, layout.pageWidth, layout.pageHeight, input.TitleLine(),
                     "Trave reticolare disegnata da trussdraw: aste in trazione blu, in"
                     " compressione rosse, a sforzo nullo grigie.");
  WriteHeading(out, facts);
  WriteBars(out, scene);
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  WriteLoads(out, scene);
  if (scene.Solved()) WriteReactions(out, scene);
  scene.labels.Write(out);
  WriteLegend(out, layout.legendTop, forces);
  out << "</svg>\n";
}

}  // namespace draw
