// The picture is written in painting order: background, heading, bars,
// supports, nodes, loads, reactions, then every label above all shapes, and
// the legend last.
#include "draw/truss_picture.h"

#include <string>
#include <string_view>
#include <vector>

#include "draw/bar_marks.h"
#include "draw/force_marks.h"
#include "draw/girder_rows.h"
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

// Starts from the single-page limit; WriteTrussPicture overrides labelsLeftOut and
// labelledNodeLimit once it knows whether the girder goes over rows.
HeadingFacts GirderHeadingFacts(const BatchInput& input, const PictureForces& forces) {
  const TrussModel<long double>& m = input.model;
  HeadingFacts facts;
  facts.projectName = input.TitleLine();
  facts.nodeCount = m.nodeCount;
  facts.pinNode = m.pinNode;
  facts.rollerNode = m.rollerNode;
  // Only a pointer is kept, so `forces` must outlive these facts.
  facts.forces = &forces;
  facts.labelsLeftOut = m.nodeCount > kMaxLabelledNodes;
  facts.labelledNodeLimit = kMaxLabelledNodes;
  facts.unplacedNodes = UnplaceableCount(m);
  return facts;
}

namespace {

// The girder's marks and labels as one scene sees them.
void WriteGirderMarks(SvgStream& out, Scene& scene) {
  WriteBars(out, scene);
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  WriteLoads(out, scene);
  // Reaction arrows are drawn only for a solved scene.
  if (scene.Solved()) WriteReactions(out, scene);
  scene.labels.Write(out, scene.idSuffix);
}

}  // namespace

void WriteTrussPicture(TextSink& sink, const BatchInput& input, const PictureForces& forces, std::string_view note) {
  const TrussModel<long double>& m = input.model;
  SvgStream out(sink);
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  facts.note = note;
  // A long girder over rows keeps its labels up to kMaxRowLabelledNodes.
  const std::vector<GirderRow> rows =
      LayOutRows(m, HeadingHeight(facts), SideMargin(m, forces, m.nodeCount <= kMaxRowLabelledNodes));
  // A 200-node girder keeps its labels over rows (limit 300) but would lose them on one page
  // (limit 100).
  const int32_t labelled = rows.empty() ? kMaxLabelledNodes : kMaxRowLabelledNodes;
  const bool detailed = m.nodeCount <= labelled;
  facts.labelsLeftOut = !detailed;
  facts.labelledNodeLimit = labelled;
  const PictureLayout single =
      rows.empty() ? LayOutPicture(m, HeadingHeight(facts), SideMargin(m, forces, detailed)) : PictureLayout{};
  const PictureLayout& page = rows.empty() ? single : rows.front().layout;
  const long double largestForce = forces.state == ForceState::kSolved ? LargestForce(*forces.solution) : 0;

  WriteDocumentStart(out, page.pageWidth, page.pageHeight, input.TitleLine(),
                     "Trave reticolare disegnata da trussdraw: aste in trazione blu, in"
                     " compressione rosse, a sforzo nullo grigie.");
  WriteHeading(out, facts);
  if (rows.empty()) {
    Scene scene{m, forces, single, detailed, largestForce, {}, 1, {}};
    WriteGirderMarks(out, scene);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Every row gets its own scene, and rows after the first get an id suffix such as "-2" so
    // their ids differ from the first row's.
    Scene scene{m, forces, rows[r].layout, detailed, largestForce, {}, 1, {}};
    scene.firstOwned = rows[r].firstOwned;
    if (r > 0) scene.idSuffix = "-" + std::to_string(r + 1);
    out << "<g class=\"fila\" data-nodi=\"" << rows[r].first << "-" << rows[r].last << "\">\n";
    // Above the limit, each row numbers only its first and last nodes.
    if (!detailed) NumberRowEnds(scene, rows[r].first, rows[r].last);
    WriteGirderMarks(out, scene);
    out << "</g>\n";
  }
  WriteLegend(out, page.legendTop, forces);
  out << "</svg>\n";
}

}  // namespace draw
