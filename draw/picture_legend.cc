/*
 * Draws the legend row by row and wraps its sentences. A LegendRow keeps the x where its next item
 * starts: each Add draws a sample, writes its word to the right of it, then moves x past that
 * word. WriteLegend chooses the items by whether the forces were solved, and only then reads the
 * bar forces. A second line names the largest |force|.
 */
#include "draw/picture_values.h"
#include "draw/picture_legend.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "text/fixed_field.h"
#include "draw/force_arrow.h"
#include "draw/picture_labels.h"
#include "draw/picture_style.h"
#include "draw/support_symbols.h"

using namespace text;

namespace draw {

namespace {

constexpr double kSampleWidth = 30;
constexpr double kItemGap = 22;

}  // namespace

// The first item starts at the page margin, where the heading's texts also start.
LegendRow::LegendRow(SvgStream& out, double centreY) : out_(out), centreY_(centreY), x_(style::kPageMargin) {}

void LegendRow::Add(LegendSample sample, std::string_view colour, std::string_view word) {
  WriteSample(sample, colour, word);
  // Example: with x_ = 24 the word starts at 24 + 30 + 6 = 60; "carico" (6 bytes) then moves x_ to
  // 60 + 6 × 6.6 + 22 = 121.6.
  const double textX = x_ + kSampleWidth + 6;
  WriteText(out_, Label{{textX, CentredBaseline(centreY_, style::kLabelFont)},
                        Anchor::kStart,
                        std::string(word),
                        style::kInk,
                        {},
                        style::kLabelFont});
  // The width is the word's byte count times kCharWidth, so a word with multi-byte characters gets
  // more room than it needs.
  x_ = textX + static_cast<double>(word.size()) * style::kCharWidth + kItemGap;
}

void LegendRow::WriteSample(LegendSample sample, std::string_view colour, std::string_view word) {
  // Centre of the sample. The supports are drawn from half their depth above the row's centre
  // line, so that each symbol's node-to-foot height is centred on the row.
  const PagePoint middle{x_ + kSampleWidth / 2, centreY_};
  switch (sample) {
    case LegendSample::kBar:
      out_ << "<line x1=\"" << PageNumber{x_} << "\" y1=\"" << PageNumber{centreY_} << "\" x2=\""
           << PageNumber{x_ + kSampleWidth} << "\" y2=\"" << PageNumber{centreY_}
           << "\" stroke=\"" << colour << "\" stroke-width=\"4\"/>\n";
      break;
    case LegendSample::kDashedBar:
      out_ << "<line x1=\"" << PageNumber{x_} << "\" y1=\"" << PageNumber{centreY_} << "\" x2=\""
           << PageNumber{x_ + kSampleWidth} << "\" y2=\"" << PageNumber{centreY_}
           << "\" stroke=\"" << colour << "\" stroke-width=\"2\"" << style::kNonFiniteDashes << "/>\n";
      break;
    case LegendSample::kArrow:
      WriteArrow(out_, Arrow{{x_, centreY_}, {x_ + kSampleWidth, centreY_}, {}}, colour, 1, word);
      break;
    case LegendSample::kPin:
      WritePinSupport(out_, {middle.x, centreY_ - style::kSupportDepth / 2}, word);
      break;
    case LegendSample::kRoller:
      WriteRollerSupport(out_, {middle.x, centreY_ - style::kSupportDepth / 2}, word);
      break;
    case LegendSample::kArea:
      out_ << "<rect x=\"" << PageNumber{x_} << "\" y=\"" << PageNumber{centreY_ - 6} << "\" width=\""
           << PageNumber{kSampleWidth} << "\" height=\"12\" fill=\"" << colour << "\" fill-opacity=\"0.25\" stroke=\""
           << colour << "\" stroke-width=\"2\"/>\n";
      break;
    case LegendSample::kRing:
      out_ << "<circle cx=\"" << PageNumber{middle.x} << "\" cy=\"" << PageNumber{centreY_}
           << "\" r=\"6\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\"/>\n";
      break;
  }
}

namespace {

bool AnyForceNonFinite(const PictureForces& forces) {
  // Dereferences forces.solution, so it is called only when the state is kSolved. Bar forces are
  // indexed from 1 to barCount.
  const core::TrussSolution<long double>& solution = *forces.solution;
  for (int32_t k = 1; k <= solution.barCount; ++k) {
    if (!std::isfinite(solution.barForce[static_cast<std::size_t>(k)])) return true;
  }
  return false;
}

}  // namespace

void WriteLegend(SvgStream& out, double top, const PictureForces& forces) {
  const bool solved = forces.state == ForceState::kSolved;
  out << "<g id=\"legenda\">\n";
  // The row's centre is 16 below the legend's top; the line on bar widths has its baseline at top
  // + 46.
  LegendRow row(out, top + 16);
  if (solved) {
    row.Add(LegendSample::kBar, style::kTension, "trazione");
    row.Add(LegendSample::kBar, style::kCompression, "compressione");
    row.Add(LegendSample::kBar, style::kZeroForce, "sforzo nullo");
    if (AnyForceNonFinite(forces)) row.Add(LegendSample::kDashedBar, style::kNonFiniteForce, "sforzo non finito");
  } else {
    row.Add(LegendSample::kBar, style::kBarWithoutForce, "asta");
  }
  row.Add(LegendSample::kArrow, style::kLoad, "carico");
  if (solved) row.Add(LegendSample::kArrow, style::kReaction, "reazione vincolare");
  row.Add(LegendSample::kPin, style::kSupport, "cerniera");
  row.Add(LegendSample::kRoller, style::kSupport, "appoggio");
  if (solved) {
    // Starts at 0, and fmax skips a NaN operand, so a NaN force leaves the maximum unchanged while
    // an infinite one makes it infinite.
    long double exactLargest = 0;  // the legend writes it as the bars do
    for (int32_t k = 1; k <= forces.solution->barCount; ++k) {
      exactLargest = std::fmax(exactLargest, std::fabs(forces.solution->barForce[static_cast<std::size_t>(k)]));
    }
    out << "<text x=\"" << PageNumber{style::kPageMargin} << "\" y=\"" << PageNumber{top + 46}
        << "\" font-size=\"" << PageNumber{style::kLabelFont} << "\" fill=\"" << style::kInk
        << "\">Spessore delle aste proporzionale al valore assoluto dello sforzo (massimo "
        << "<tspan class=\"sforzo-massimo\">" << Printed(exactLargest) << "</tspan>).</text>\n";
  }
  out << "</g>\n";
}

std::vector<std::string> WrappedSentence(std::string_view sentence, double width) {
  // A line holds at most `most` bytes, never fewer than 20; for example a width of 660 gives 100.
  const auto most = static_cast<std::size_t>(std::max(20.0, width / style::kCharWidth));
  std::vector<std::string> lines;
  while (sentence.size() > most) {
    // Searches for the last blank at or before `most`. With none, or only a leading one, the line
    // is cut at exactly `most`. Blanks after the cut are dropped. An empty sentence gives no
    // lines.
    std::size_t cut = sentence.rfind(' ', most);
    if (cut == std::string_view::npos || cut == 0) cut = most;
    lines.emplace_back(sentence.substr(0, cut));
    sentence.remove_prefix(cut);
    while (!sentence.empty() && sentence.front() == ' ') sentence.remove_prefix(1);
  }
  if (!sentence.empty()) lines.emplace_back(sentence);
  return lines;
}

}  // namespace draw
