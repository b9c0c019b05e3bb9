// Painting order: background, heading, the girder in grey, the displaced
// shape, supports and nodes, the labels, the legend.
#include "draw/deflected_shape_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/truss_model.h"
#include "draw/node_marks.h"
#include "draw/picture_document.h"
#include "draw/picture_heading.h"
#include "draw/picture_labels.h"
#include "draw/picture_layout.h"
#include "draw/picture_legend.h"
#include "draw/picture_scene.h"
#include "draw/picture_style.h"
#include "draw/scale_bar.h"
#include "draw/svg_output.h"
#include "draw/svg_path.h"
#include "draw/truss_picture.h"
#include "text/rounded_text.h"

namespace draw {

namespace {

// Shared by the bars, the legend samples and the largest-displacement label, so the legend always
// matches what is drawn.
constexpr std::string_view kUndeformed = "#b0b0b0";
constexpr std::string_view kDeformed = "#1f5fbf";

// The girder's nodes followed by their displaced places (nodes N+1..2N),
// the displacements enlarged: both are laid out on the page together.
core::TrussModel<long double> WithDisplacedNodes(const core::TrussModel<long double>& m,
                                                 const verification::DisplacementCheck& d, long double unitsPerMm) {
  // Nodes 1..N keep the girder's places, and node i's displaced copy is node i + N. That is the
  // index the bars and the largest-displacement label reach with offset N.
  core::TrussModel<long double> both(2 * m.nodeCount);
  both.nodeCount = 2 * m.nodeCount;
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    both.x[i] = m.x[i];
    both.y[i] = m.y[i];
    long double u = 0, v = 0;
    core::DisplacementOf(m, d.shape, i, u, v);
    // u and v are in mm, and unitsPerMm turns them, enlarged, into model units: with unitsPerMm
    // 0.2, u = 0.2381 mm moves x by 0.0476.
    both.x[i + m.nodeCount] = m.x[i] + u * unitsPerMm;
    both.y[i + m.nodeCount] = m.y[i] + v * unitsPerMm;
  }
  // Supports stay on the original nodes; the displaced copies carry none.
  both.pinNode = m.pinNode;
  both.rollerNode = m.rollerNode;
  return both;
}

// The bars in one path; each kept clear of the labels where a place is.
void WriteBars(SvgStream& out, LabelList& labels, const GirderOnPage& page, int32_t nodes, int32_t offset,
               std::string_view colour, double width, std::string_view id) {
  PathData path;
  for (int32_t k = 1; k <= core::BarCountOf(nodes); ++k) {
    const core::BarEnds ends = core::BarEndNodes(k);
    // Offset 0 draws the girder and offset N its displaced copy; a bar with either end not on the
    // page is skipped.
    if (!page.Placed(ends.a + offset) || !page.Placed(ends.b + offset)) continue;
    path.MoveTo(page.At(ends.a + offset));
    path.LineTo(page.At(ends.b + offset));
    // Each drawn segment, of both shapes, is registered with half the stroke width so labels
    // placed later keep clear of it.
    labels.AddBar(k, page.At(ends.a + offset), page.At(ends.b + offset), width / 2);
  }
  out << "<path id=\"" << id << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << PageNumber{width}
      << "\" stroke-linecap=\"round\" d=\"" << path.text() << "\"/>\n";
}

void WriteLegend(SvgStream& out, double top) {
  LegendRow row(out, top + 14);
  row.Add(LegendSample::kBar, kUndeformed, "trave indeformata");
  row.Add(LegendSample::kBar, kDeformed, "deformata");
  row.Add(LegendSample::kPin, style::kSupport, "cerniera");
  row.Add(LegendSample::kRoller, style::kSupport, "appoggio");
}

}  // namespace

// The negated comparisons also turn a NaN into 1. For example, largest 0.942 mm on a 2000 mm span
// gives 200/0.942 = 212, rounded down to 200; largest 2000 on 12000 gives 0.6, raised to 1.
long double DisplacementMagnification(long double largest, long double span) {
  if (!(largest > 0) || !(span > 0)) return 1;
  return std::max(1.0L, RoundValueBelow(span / 10 / largest));
}

void WriteDeflectedShapePicture(outfile::TextSink& sink, const datafile::BatchInput& input,
                                const PictureForces& forces, const verification::VerificationPlan& plan,
                                const verification::DisplacementCheck& d) {
  const core::TrussModel<long double>& m = input.model;
  long double largest = 0;
  // The largest is the full displacement length over every node, supports included, so a roller's
  // horizontal slide counts.
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    long double u = 0, v = 0;
    core::DisplacementOf(m, d.shape, i, u, v);
    largest = std::max(largest, std::hypot(u, v));
  }
  const long double spanMm = d.SpanMm(plan.length.factor);
  const long double magnification = DisplacementMagnification(largest, spanMm);
  // Dividing by the length factor turns the enlarged mm displacements into the model's own length
  // unit.
  const core::TrussModel<long double> both = WithDisplacedNodes(m, d, magnification / plan.length.factor);
  const std::string scale = "spostamenti x " + ShortestText(magnification);
  const std::string subject = "Deformata (" + scale + "): freccia " + text::RoundedText(d.deflection, 3) +
                              " mm al nodo " + std::to_string(d.deflectionNode) +
                              (d.fromCases ? ", combinazione SLE caratteristica" : ", carichi del file dati");
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  facts.subject = subject;
  // The layout is fitted to both shapes, so the enlarged displacements stay on the page.
  const PictureLayout layout = LayOutPicture(both, HeadingHeight(facts), style::kMinSideMargin);
  const bool detailed = m.nodeCount <= kMaxLabelledNodes;
  // The scene holds the undeformed model m, not both, so supports and node marks come from the
  // girder's own nodes.
  Scene scene{m, forces, layout, detailed, 0, {}, 1, {}};
  SvgStream out(sink);
  WriteDocumentStart(out, layout.pageWidth, layout.pageHeight, input.TitleLine(),
                     "Deformata disegnata da trussdraw: la trave in grigio, la forma spostata in blu, gli "
                     "spostamenti dei nodi ingranditi di un fattore scritto nell'intestazione.",
                     " data-magnification=\"" + ShortestText(magnification) + "\"");
  WriteHeading(out, facts);
  const double width = 2 * layout.detail;
  WriteBars(out, scene.labels, layout.girder, m.nodeCount, 0, kUndeformed, width, "trave");
  // Drawn after the grey girder and 1.5 times as wide, so the displaced shape lies over it.
  WriteBars(out, scene.labels, layout.girder, m.nodeCount, m.nodeCount, kDeformed, 1.5 * width, "deformata");
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  // Skipped when the node number is below 1 or its displaced copy is off the page; otherwise the
  // label sits at the displaced copy.
  if (d.maxVNode >= 1 && layout.girder.Placed(d.maxVNode + m.nodeCount)) {
    const PagePoint at = layout.girder.At(d.maxVNode + m.nodeCount);
    Label label;
    label.fontSize = layout.labelFont;
    // The page's y grows downward. A downward displacement puts the baseline 2.2 font sizes below
    // the point, and any other puts it 1.2 above, so the text moves away from the bar end.
    label.baseline = {at.x, at.y + (d.maxV < 0 ? 2.2 : -1.2) * label.fontSize};
    label.text = "v = " + text::RoundedText(d.maxV, 3) + " mm (nodo " + std::to_string(d.maxVNode) + ")";
    label.colour = kDeformed;
    label.className = "spostamento-massimo";
    label.boxed = true;
    scene.labels.Add(std::move(label));
  }
  // Written after every bar segment is registered, so placement can avoid all of them.
  scene.labels.Write(out);
  WriteLegend(out, layout.legendTop);
  out << "</svg>\n";
}

}  // namespace draw
