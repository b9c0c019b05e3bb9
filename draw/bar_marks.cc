// The width of a bar is thinnest + (thickest - thinnest) * |f| / largest,
// with f the rounded force; a merged path rounds that share to one of a few
// steps, which the eye cannot tell apart at the scale of a large truss.
#include "draw/bar_marks.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "text/fixed_field.h"
#include "core/solver.h"
#include "core/force_sense.h"
#include "draw/picture_style.h"
#include "draw/svg_path.h"

using namespace text;
using namespace core;

namespace draw {

namespace {

// Merged bars take one of 8 widths, at shares 0, 1/7, ..., 1.
constexpr int kWidthSteps = 8;

// The enumerators index kColours and must stay in the same order as its entries. kBarColours, the
// count, sizes both that table and the merged paths.
enum BarColour { kTensionBar, kCompressionBar, kZeroBar, kPlainBar, kNonFiniteBar, kBarColours };

constexpr std::array<std::string_view, kBarColours> kColours = {
    style::kTension, style::kCompression, style::kZeroForce, style::kBarWithoutForce, style::kNonFiniteForce};

// An unsolved scene draws every bar plain, whatever its force. kZero breaks out of the switch and
// falls to kZeroBar.
BarColour ColourOf(const Scene& scene, long double force) {
  if (!scene.Solved()) return kPlainBar;
  switch (PrintedSense(force)) {
    case ForceSense::kTension: return kTensionBar;
    case ForceSense::kCompression: return kCompressionBar;
    case ForceSense::kZero: break;
    case ForceSense::kNonFinite: return kNonFiniteBar;
  }
  return kZeroBar;
}

// The dashes of a bar whose force is no finite number, none for the others.
std::string_view DashesOf(BarColour colour) {
  return colour == kNonFiniteBar ? style::kNonFiniteDashes : "";
}

// |rounded| / largest, from 0 to 1; an infinite force is the largest, and
// with no force at all every bar has the thinnest width.
double ShareOf(const Scene& scene, long double rounded) {
  // With no force at all, returning 0 here avoids a 0/0.
  if (scene.largestForce == 0) return 0;
  long double share = std::fabs(rounded) / scene.largestForce;
  // A NaN share fails this test. When the largest force is infinite, inf/inf is NaN, so an
  // infinite force is given 1. A NaN force gives a NaN share and is given 0.
  if (!(share >= 0)) share = std::isinf(rounded) ? 1 : 0;
  // The share is capped at 1 before narrowing to double.
  return static_cast<double>(share > 1 ? 1 : share);
}

double WidthOf(const Scene& scene, double share) {
  const double width =
      scene.Solved() ? style::kThinnestBar + (style::kThickestBar - style::kThinnestBar) * share
                     : style::kUnsolvedBarWidth;
  return width * scene.layout.detail;
}

// An unsolved scene gives force 0, so the bar gets share 0 and its colour comes from the unsolved
// branch.
long double ForceOf(const Scene& scene, int32_t k) { return scene.Solved() ? scene.forces.BarForce(k) : 0; }

bool BothEndsDrawn(const Scene& scene, const BarEnds& ends) {
  return scene.Drawn(ends.a) && scene.Drawn(ends.b);
}

// The tooltip is "Asta k (a-b)", followed by the printed force when the scene is solved. The same
// printed value becomes a boxed label at the midpoint, tagged with bar k. The label set is also
// given the bar's ends and half its stroke width.
void WriteDetailedBar(SvgStream& out, Scene& scene, int32_t k) {
  const BarEnds ends = BarEndNodes(k);
  const PagePoint a = scene.girder().At(ends.a);
  const PagePoint b = scene.girder().At(ends.b);
  const long double force = ForceOf(scene, k);
  // The colour and the printed value use the raw force; only the width uses the rounded one.
  const long double rounded = RoundTo3(force);
  const BarColour barColour = ColourOf(scene, force);
  const std::string_view colour = kColours[barColour];
  std::string tooltip = Numbered("Asta", k) + " (" + std::string(IntegerField(ends.a).view()) +
                        "-" + std::string(IntegerField(ends.b).view()) + ")";
  if (scene.Solved()) {
    const std::string value = Printed(force);
    tooltip += ": ";
    tooltip += value;
    const PagePoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Label label;
    label.fontSize = scene.layout.labelFont;
    label.baseline = {middle.x, CentredBaseline(middle.y, label.fontSize)};
    label.text = value;
    label.colour = colour;
    label.className = "forza-asta";
    label.boxed = true;
    label.onBar = k;
    scene.labels.Add(std::move(label));
  }
  scene.labels.AddBar(k, a, b, WidthOf(scene, ShareOf(scene, rounded)) / 2);
  out << "<line x1=\"" << PageNumber{a.x} << "\" y1=\"" << PageNumber{a.y} << "\" x2=\""
      << PageNumber{b.x} << "\" y2=\"" << PageNumber{b.y} << "\" stroke=\"" << colour
      << "\" stroke-width=\"" << PageNumber{WidthOf(scene, ShareOf(scene, rounded))} << "\"" << DashesOf(barColour)
      << "><title>"
      << XmlEscaped{tooltip} << "</title></line>\n";
}

// Bars are bucketed by colour * kWidthSteps + step, one path of move/line pairs per bucket. For
// example, a compression bar with share 0.5 gets step lround(3.5) = 4 and lands in bucket 1*8+4 =
// 12.
void WriteMergedBars(SvgStream& out, const Scene& scene) {
  std::array<PathData, kBarColours * kWidthSteps> paths;
  const int32_t bars = BarCountOf(scene.model.nodeCount);
  for (int32_t k = 1; k <= bars; ++k) {
    const BarEnds ends = BarEndNodes(k);
    if (!BothEndsDrawn(scene, ends)) continue;
    const long double force = ForceOf(scene, k);
    const int step = static_cast<int>(std::lround(ShareOf(scene, RoundTo3(force)) * (kWidthSteps - 1)));
    PathData& path = paths[static_cast<std::size_t>(ColourOf(scene, force) * kWidthSteps + step)];
    path.MoveTo(scene.girder().At(ends.a));
    path.LineTo(scene.girder().At(ends.b));
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    // The share and colour are recovered from the bucket index, so bucket 12 is drawn at 4/7
    // (about 0.571), not 0.5.
    const double share = static_cast<double>(i % kWidthSteps) / (kWidthSteps - 1);
    const auto colour = static_cast<BarColour>(i / kWidthSteps);
    out << "<path fill=\"none\" stroke=\"" << kColours[colour] << "\" stroke-width=\""
        << PageNumber{WidthOf(scene, share)} << "\"" << DashesOf(colour) << " d=\"" << paths[i].text() << "\"/>\n";
  }
}

}  // namespace

// Starting at 0, no bars gives 0, and fmax skips NaN forces.
long double LargestForce(const TrussSolution<long double>& solution) {
  long double largest = 0;
  for (int32_t k = 1; k <= solution.barCount; ++k) {
    largest = std::fmax(largest, std::fabs(RoundTo3(solution.barForce[k])));
  }
  return largest;
}

// A bar with an end that is not drawn is skipped in both branches. The group id carries the
// scene's suffix.
void WriteBars(SvgStream& out, Scene& scene) {
  out << "<g id=\"aste" << scene.idSuffix << "\" stroke-linecap=\"round\">\n";
  if (scene.detailed) {
    const int32_t bars = BarCountOf(scene.model.nodeCount);
    for (int32_t k = 1; k <= bars; ++k) {
      if (BothEndsDrawn(scene, BarEndNodes(k))) WriteDetailedBar(out, scene, k);
    }
  } else {
    WriteMergedBars(out, scene);
  }
  out << "</g>\n";
}

}  // namespace draw
