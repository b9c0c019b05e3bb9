// Painting order as the girder's picture: background, heading, bars,
// supports, nodes, the labels above every shape, the legend last.
#include "draw/utilisation_picture.h"

#include <array>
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
#include "draw/svg_output.h"
#include "draw/svg_path.h"
#include "draw/truss_picture.h"
#include "text/rounded_text.h"

namespace draw {

namespace {

using verification::BarResult;

// Green to yellow to orange in ten steps: the fuller the bar, the warmer.
constexpr std::array<std::string_view, 10> kSteps = {"#1b7837", "#4d9a3a", "#7fb03d", "#a8c23f", "#cfd141",
                                                     "#f2d843", "#f5bd3a", "#f4a132", "#f0862a", "#e96a22"};
// Red for a bar that fails its check. It lies outside the ten steps, so a failing bar never shares
// a colour with a verified one.
constexpr std::string_view kFailing = "#c62828";
// Stroke width of a bar before it is scaled by the layout's detail factor.
constexpr double kBarWidth = 5;

std::size_t StepOf(long double utilisation) {
  const auto step = static_cast<long long>(utilisation * 10);
  return static_cast<std::size_t>(step < 0 ? 0 : step > 9 ? 9 : step);
}

// The profile is the first word of the label of the bar's section. A label with no space is taken
// whole, because find then returns npos.
std::string ProfileOf(const verification::VerificationPlan& plan, const verification::GirderVerification& result,
                      const BarResult& bar) {
  const std::string& label = plan.sections[static_cast<std::size_t>(result.SettingOf(bar).section)].label;
  return label.substr(0, label.find(' '));
}

// The labels are only queued in scene.labels here. They reach the page later, after every shape
// has been drawn.
void WriteBarLabels(Scene& scene, PagePoint a, PagePoint b, const std::string& profile, long double utilisation,
                    bool verified) {
  const PagePoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Label name;
  name.fontSize = scene.layout.labelFont;
  name.baseline = {middle.x, CentredBaseline(middle.y, name.fontSize)};
  name.text = profile;
  name.colour = style::kInk;
  name.className = "profilo-asta";
  name.boxed = true;
  if (!verified) {
    // This copy must be made before name is moved below, so that the value keeps the font, the
    // boxing and the centred baseline.
    Label value = name;
    value.text = text::RoundedText(utilisation, 3);
    value.colour = kFailing;
    value.className = "uso-asta";
    // The value of a failing bar sits one line (1.2 font sizes) below its profile.
    value.baseline.y += name.fontSize * 1.2;
    scene.labels.Add(std::move(value));
  }
  scene.labels.Add(std::move(name));
}

// Each drawn bar gets its own line, with a hover title and queued labels. This is used only when
// the girder is small enough to label.
void WriteDetailedBars(SvgStream& out, Scene& scene, const verification::VerificationPlan& plan,
                       const verification::GirderVerification& result) {
  for (const BarResult& bar : result.bars) {
    const core::BarEnds ends = core::BarEndNodes(bar.bar);
    // A bar with either end node left undrawn is left out with it.
    if (!scene.Drawn(ends.a) || !scene.Drawn(ends.b)) continue;
    const PagePoint a = scene.girder().At(ends.a), b = scene.girder().At(ends.b);
    const long double utilisation = result.Utilisation(bar);
    const bool verified = bar.check.verified;
    const std::string profile = ProfileOf(plan, result, bar);
    // The title joins the bar number, its two end nodes, the profile, the utilisation to three
    // figures and the verdict.
    const std::string tooltip = Numbered("Asta", bar.bar) + " (" + std::to_string(ends.a) + "-" +
                                std::to_string(ends.b) + "): " + profile + ", uso " +
                                text::RoundedText(utilisation, 3) + (verified ? ", verificata" : ", NON verificata");
    // The colour comes from UtilisationColour, so it matches the merged drawing of a large girder.
    out << "<line x1=\"" << PageNumber{a.x} << "\" y1=\"" << PageNumber{a.y} << "\" x2=\"" << PageNumber{b.x}
        << "\" y2=\"" << PageNumber{b.y} << "\" stroke=\"" << UtilisationColour(utilisation, verified)
        << "\" stroke-width=\"" << PageNumber{kBarWidth * scene.layout.detail} << "\"><title>"
        << XmlEscaped{tooltip} << "</title></line>\n";
    WriteBarLabels(scene, a, b, profile, utilisation, verified);
  }
}

// A large girder: one path for each colour, no labels.
void WriteMergedBars(SvgStream& out, const Scene& scene, const verification::GirderVerification& result) {
  // There is one path for each step, plus a last one at index kSteps.size() that gathers every
  // failing bar.
  std::array<PathData, kSteps.size() + 1> paths;
  for (const BarResult& bar : result.bars) {
    const core::BarEnds ends = core::BarEndNodes(bar.bar);
    if (!scene.Drawn(ends.a) || !scene.Drawn(ends.b)) continue;
    // A failing bar goes to the red path whatever its utilisation is.
    const std::size_t path = bar.check.verified ? StepOf(result.Utilisation(bar)) : kSteps.size();
    paths[path].MoveTo(scene.girder().At(ends.a));
    paths[path].LineTo(scene.girder().At(ends.b));
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // A colour with no bars writes no path element at all.
    if (paths[i].empty()) continue;
    out << "<path fill=\"none\" stroke=\"" << (i < kSteps.size() ? kSteps[i] : kFailing) << "\" stroke-width=\""
        << PageNumber{kBarWidth * scene.layout.detail} << "\" d=\"" << paths[i].text() << "\"/>\n";
  }
}

// The scale: the ten steps with their ranges, then the red of a failing bar.
void WriteScale(SvgStream& out, double top) {
  LegendRow steps(out, top + 14);
  // Only the samples at steps 0, 3, 6 and 9 are shown. The last range ends at 1.0 rather than 1.2,
  // so the labels read 0-0.3, 0.3-0.6, 0.6-0.9 and 0.9-1.0.
  for (std::size_t i = 0; i < kSteps.size(); i += 3) {
    const std::string range = text::RoundedText(static_cast<long double>(i) / 10, 1) + "-" +
                              text::RoundedText(static_cast<long double>(i + (i == 9 ? 1 : 3)) / 10, 1);
    steps.Add(LegendSample::kBar, kSteps[i], range);
  }
  steps.Add(LegendSample::kBar, kFailing, "oltre 1.0 o non verificata");
  // A second row, 24 units lower, shows the support symbols.
  LegendRow words(out, top + 38);
  words.Add(LegendSample::kPin, style::kSupport, "cerniera");
  words.Add(LegendSample::kRoller, style::kSupport, "appoggio");
}

}  // namespace

// StepOf is shared with WriteMergedBars, so the detailed picture and the merged picture colour any
// given bar the same way.
std::string_view UtilisationColour(long double utilisation, bool verified) {
  return verified ? kSteps[StepOf(utilisation)] : kFailing;
}

void WriteUtilisationPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                             const verification::VerificationPlan& plan,
                             const verification::GirderVerification& result) {
  const core::TrussModel<long double>& m = input.model;
  SvgStream out(sink);
  // A girder above the label limit is drawn as merged paths with no bar labels, because labels on
  // that many nodes would not fit.
  const bool detailed = m.nodeCount <= kMaxLabelledNodes;
  int32_t failing = 0;
  // The count of failing bars chooses between the two heading subjects.
  for (const BarResult& bar : result.bars) failing += bar.check.verified ? 0 : 1;
  const std::string subject =
      failing == 0 ? "Verifica delle aste: tutte verificate"
                   : "Verifica delle aste: " + std::to_string(failing) + " non verificate (in rosso)";
  HeadingFacts facts = GirderHeadingFacts(input, forces);
  facts.subject = subject;
  // The layout depends on the heading's height, so the subject must be set in facts before this
  // call.
  const PictureLayout layout = LayOutPicture(m, HeadingHeight(facts), style::kMinSideMargin);
  Scene scene{m, forces, layout, detailed, 0, {}, 1, {}};
  WriteDocumentStart(out, layout.pageWidth, layout.pageHeight, input.TitleLine(),
                     "Verifica delle aste disegnata da trussdraw: ogni asta colorata secondo il suo coefficiente"
                     " di utilizzo, da verde (0) a arancio (1.0); in rosso le aste non verificate.");
  WriteHeading(out, facts);
  out << "<g id=\"aste\" stroke-linecap=\"round\">\n";
  if (detailed) {
    WriteDetailedBars(out, scene, plan, result);
  } else {
    WriteMergedBars(out, scene, result);
  }
  out << "</g>\n";
  WriteSupports(out, scene);
  WriteNodes(out, scene);
  // The labels are written after bars, supports and nodes so that they sit above every shape; the
  // scale closes the picture.
  scene.labels.Write(out);
  WriteScale(out, layout.legendTop);
  out << "</svg>\n";
}

}  // namespace draw
