// Painting order: background, heading, bars, the studied bar over them,
// supports, nodes, load-node rings, the influence line, every label, the
// legend.
#include "draw/influence_picture.h"

#include <vector>

#include "draw/girder_rows.h"

#include <algorithm>
#include <string>

#include "draw/bar_marks.h"
#include "draw/influence_diagram.h"
#include "draw/node_marks.h"
#include "draw/picture_document.h"
#include "draw/picture_heading.h"
#include "draw/picture_layout.h"
#include "draw/picture_legend.h"
#include "draw/picture_scene.h"
#include "draw/picture_style.h"
#include "draw/picture_values.h"
#include "draw/scale_bar.h"
#include "draw/svg_output.h"
#include "draw/truss_picture.h"

namespace draw {

namespace {

// The heading line names the bar, its two end nodes from core::BarEndNodes, the unit load and the
// loaded nodes as the line's text gives them.
std::string Subject(const InfluenceLine& line) {
  const core::BarEnds ends = core::BarEndNodes(line.bar);
  return "Linea di influenza dell'asta " + std::to_string(line.bar) + " (nodi " + std::to_string(ends.a) + "-" +
         std::to_string(ends.b) + "): carico unitario Py = -1 " + line.loadedNodesText;
}

void WriteStudiedBar(SvgStream& out, Scene& scene, int32_t bar) {
  const core::BarEnds ends = core::BarEndNodes(bar);
  // The bar is drawn only when both of its ends are on this scene's page, so with rows it appears
  // in every row that holds both ends.
  if (!scene.Drawn(ends.a) || !scene.Drawn(ends.b)) return;
  const PagePoint a = scene.girder().At(ends.a);
  const PagePoint b = scene.girder().At(ends.b);
  // The stroke grows with the layout's detail but is never thinner than 3 page units.
  out << "<line id=\"asta-studiata" << scene.idSuffix << "\" x1=\"" << PageNumber{a.x} << "\" y1=\"" << PageNumber{a.y} << "\" x2=\""
      << PageNumber{b.x} << "\" y2=\"" << PageNumber{b.y} << "\" stroke=\"" << style::kStudiedBar
      << "\" stroke-width=\"" << PageNumber{std::max(3.0, 7 * scene.layout.detail)}
      << "\" stroke-linecap=\"round\"/>\n";
  // The label goes into the scene's label set, which WriteGirderAndLine writes after everything
  // else, so it lies over the diagram.
  scene.labels.Add(Label{{(a.x + b.x) / 2, CentredBaseline((a.y + b.y) / 2, scene.layout.labelFont)},
                         Anchor::kMiddle,
                         "Asta " + std::to_string(bar),
                         style::kStudiedBar,
                         "asta-studiata",
                         scene.layout.labelFont,
                         true});
}

// A dashed line from the bar down through the diagram, so the bar's place
// on the line is found at a glance even when the bar itself is small.
void WriteStudiedBarGuide(SvgStream& out, const Scene& scene, int32_t bar, const DiagramBand& band) {
  const core::BarEnds ends = core::BarEndNodes(bar);
  if (!scene.Drawn(ends.a) || !scene.Drawn(ends.b)) return;
  const PagePoint a = scene.girder().At(ends.a);
  const PagePoint b = scene.girder().At(ends.b);
  const double x = (a.x + b.x) / 2;
  // The guide runs from the bar's lower end (page y grows downward) to the band's bottom edge,
  // crossing the whole diagram.
  out << "<line class=\"guida-asta\" x1=\"" << PageNumber{x} << "\" y1=\"" << PageNumber{std::max(a.y, b.y)}
      << "\" x2=\"" << PageNumber{x} << "\" y2=\"" << PageNumber{band.top + band.height} << "\" stroke=\""
      << style::kStudiedBar << "\" stroke-width=\"1\" stroke-dasharray=\"5 4\"/>\n";
}

void WriteLoadNodeRings(SvgStream& out, const Scene& scene, const InfluenceLine& line) {
  // Rings are left out when the node count exceeds the labelled-node limit, and so is their legend
  // entry.
  if (!scene.detailed) return;
  out << "<g id=\"nodi-caricati" << scene.idSuffix << "\" fill=\"none\" stroke=\"" << style::kLoad
      << "\" stroke-width=\"1.5\">";
  // The rings use the same rule as the studied bar's stroke: they scale with detail and keep a
  // minimum of 3.
  const double radius = std::max(3.0, 7 * scene.layout.detail);
  for (const int32_t node : line.loadNodes) {
    if (!scene.Drawn(node)) continue;
    const PagePoint at = scene.girder().At(node);
    out << "<circle cx=\"" << PageNumber{at.x} << "\" cy=\"" << PageNumber{at.y} << "\" r=\"" << PageNumber{radius}
        << "\"/>";
  }
  out << "</g>\n";
}

// "Treno 80,80@2.0: max trazione 100.000 con la testa in x = 4, verso +; ..."
std::string TrainSentence(const TrainOnLine& train) {
  std::string text = "Treno " + train.text + ":";
  const auto add = [&](std::string_view what, const core::TrainExtreme<long double>& e) {
    if (e.direction == 0) return;
    // The text ends in ':' only before the first clause, so a second clause is joined with ';'.
    if (text.back() != ':') text += ";";
    text += " " + std::string(what) + " " + Printed(e.value) + " con la testa in x = " + Printed(e.head) +
            ", verso " + (e.direction > 0 ? "+" : "-");
  };
  add("max trazione", train.envelope.tension);
  add("max compressione", train.envelope.compression);
  // Neither extreme had a direction, so the sentence says the bar is never stressed.
  if (text.back() == ':') text += " l'asta non e' mai sollecitata";
  return text + ".";
}

// The legend's parts sit at fixed offsets below top: samples at 16, the ordinate note at 46 and,
// with a train, its arrows at 70 and its sentence at 100. WriteInfluencePicture adds 56 to the
// page height for these last two.
void WriteInfluenceLegend(SvgStream& out, double top, bool withLine, bool detailed, const InfluenceLine& line) {
  out << "<g id=\"legenda\">\n";
  LegendRow row(out, top + 16);
  row.Add(LegendSample::kBar, style::kStudiedBar, "asta studiata");
  if (detailed) row.Add(LegendSample::kRing, style::kLoad, "nodo caricato");
  if (withLine) {
    row.Add(LegendSample::kArea, style::kTension, "trazione");
    row.Add(LegendSample::kArea, style::kCompression, "compressione");
    row.Add(LegendSample::kDashedBar, style::kStudiedBar, "posizione dell'asta sulla linea");
  }
  row.Add(LegendSample::kPin, style::kSupport, "cerniera");
  row.Add(LegendSample::kRoller, style::kSupport, "appoggio");
  if (withLine) {
    out << "<text x=\"" << PageNumber{style::kPageMargin} << "\" y=\"" << PageNumber{top + 46} << "\" font-size=\""
        << PageNumber{style::kLabelFont} << "\" fill=\"" << style::kInk
        << "\">Ordinata: sforzo nell'asta con il carico unitario nel nodo sulla verticale; ascisse in"
           " scala con la trave, ordinate nella scala indicata a sinistra.</text>\n";
    if (line.train) {
      const std::string sentence = TrainSentence(*line.train);
      LegendRow trainRow(out, top + 70);
      trainRow.Add(LegendSample::kArrow, style::kTension, "treno nella posizione della max trazione");
      trainRow.Add(LegendSample::kArrow, style::kCompression, "treno nella posizione della max compressione");
      out << "<text class=\"treno\" x=\"" << PageNumber{style::kPageMargin} << "\" y=\"" << PageNumber{top + 100}
          << "\" font-size=\"" << PageNumber{style::kLabelFont} << "\" fill=\"" << style::kInk << "\">"
          << XmlEscaped{sentence} << "</text>\n";
    }
  }
  out << "</g>\n";
}

// The girder of one scene (the whole picture, or a row of a long girder)
// with its part of the influence line in the band under it.
void WriteGirderAndLine(SvgStream& out, Scene& scene, const InfluenceLine& line, bool withLine,
                        const DiagramBand& band) {
  // Plain bars come first, then the studied bar over them, then supports and nodes. The line's
  // parts follow only with solved forces, and the labels come last so they sit on top.
  WriteBars(out, scene);
  WriteStudiedBar(out, scene, line.bar);
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  if (withLine) {
    WriteLoadNodeRings(out, scene, line);
    WriteStudiedBarGuide(out, scene, line.bar, band);
    WriteInfluenceDiagram(out, scene, line, band);
  }
  scene.labels.Write(out, scene.idSuffix);
}

}  // namespace

void WriteInfluencePicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                           const InfluenceLine& line) {
  const core::TrussModel<long double>& m = input.model;
  SvgStream out(sink);
  // The line and its band are drawn only when the forces were solved; otherwise the girder is
  // shown with the studied bar alone.
  const bool withLine = forces.state == ForceState::kSolved;
  const std::string subject = Subject(line);
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  facts.subject = subject;
  // A long girder over rows, each with its stretch of the line under it.
  const double bandRoom = withLine ? kInfluenceBandGap + kInfluenceBandHeight : 0;
  // Band and gap are passed as rowGap, so each row keeps room under it for its stretch of the
  // line. An empty result means the girder is drawn as one picture.
  const std::vector<GirderRow> rows = LayOutRows(m, HeadingHeight(facts), style::kMinSideMargin, bandRoom);
  // Labels and rings depend on the node count measured against a limit that differs for one
  // picture and for rows.
  const int32_t labelled = rows.empty() ? kMaxLabelledNodes : kMaxRowLabelledNodes;
  const bool detailed = m.nodeCount <= labelled;
  facts.labelsLeftOut = !detailed;
  facts.labelledNodeLimit = labelled;
  PictureLayout layout = rows.empty() ? LayOutPicture(m, HeadingHeight(facts), style::kMinSideMargin)
                                      : rows.front().layout;
  DiagramBand band;
  if (withLine && rows.empty()) {
    // The girder's room ends at legendTop less the bottom margin, and the band starts one gap
    // below that. Its left and right span a girder-wide stretch centred on the page.
    band.top = layout.legendTop - style::kBottomMargin + kInfluenceBandGap;
    band.height = kInfluenceBandHeight;
    band.left = layout.pageWidth / 2 - layout.girder.width / 2;
    band.right = band.left + layout.girder.width;
    // The legend and the page's end are moved under the band, 40 units below it.
    layout.legendTop = band.top + band.height + 40;
    layout.pageHeight = layout.legendTop + style::kLegendHeight;
  }
  if (withLine && line.train) layout.pageHeight += 56;  // the train's legend row and sentence
  // The bars are drawn plain: the data file's own forces are not shown.
  PictureForces plain;
  plain.state = ForceState::kInputOnly;

  WriteDocumentStart(out, layout.pageWidth, layout.pageHeight, input.TitleLine(),
                     "Linea di influenza di un'asta disegnata da trussdraw: sforzo nell'asta al variare del nodo"
                     " caricato, trazione blu sopra l'asse, compressione rossa sotto.");
  WriteHeading(out, facts);
  if (rows.empty()) {
    Scene scene{m, plain, layout, detailed, 0, {}, 1, {}};
    WriteGirderAndLine(out, scene, line, withLine, band);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows after the first get an id suffix "-2", "-3" and so on, so that ids repeated in each row
    // stay distinct. The row's firstOwned is passed where a single picture passes 1.
    Scene scene{m, plain, rows[r].layout, detailed, 0, {}, rows[r].firstOwned, r == 0 ? "" : "-" + std::to_string(r + 1)};
    DiagramBand rowBand;
    // The band hangs one gap below the row's girder, inside the room LayOutRows kept under each
    // row.
    rowBand.top = rows[r].bottom + kInfluenceBandGap;
    rowBand.height = kInfluenceBandHeight;
    // LayOutRows moved each row's leftmost node to the side margin it was given (kMinSideMargin
    // here), so the band starts there and is as wide as the row's girder.
    rowBand.left = style::kMinSideMargin;
    rowBand.right = rowBand.left + rows[r].layout.girder.width;
    out << "<g class=\"fila\" data-nodi=\"" << rows[r].first << "-" << rows[r].last << "\">\n";
    WriteGirderAndLine(out, scene, line, withLine, rowBand);
    out << "</g>\n";
  }
  // With rows, layout is the first row's, and LayOutRows gave every row the same legend top,
  // placed under the last row.
  WriteInfluenceLegend(out, layout.legendTop, withLine, detailed, line);
  out << "</svg>\n";
}

}  // namespace draw
