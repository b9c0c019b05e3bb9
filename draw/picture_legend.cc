// Items are laid out left to right, each a small sample and its word; the
// room a word takes is estimated from its length, which is enough for
// these few fixed words.
#include "draw/picture_legend.h"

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

enum class Sample { kBar, kArrow, kPin, kRoller };

struct Item {
  Sample sample;
  std::string_view colour;
  std::string_view word;
};

class LegendRow {
 public:
  LegendRow(SvgStream& out, double centreY) : out_(out), centreY_(centreY) {}

  void Add(const Item& item) {
    WriteSample(item);
    const double textX = x_ + kSampleWidth + 6;
    WriteText(out_, Label{{textX, CentredBaseline(centreY_, style::kLabelFont)},
                          Anchor::kStart,
                          std::string(item.word),
                          style::kInk,
                          {},
                          style::kLabelFont});
    x_ = textX + static_cast<double>(item.word.size()) * style::kCharWidth + kItemGap;
  }

 private:
  void WriteSample(const Item& item) {
    const PagePoint middle{x_ + kSampleWidth / 2, centreY_};
    switch (item.sample) {
      case Sample::kBar:
        out_ << "<line x1=\"" << PageNumber{x_} << "\" y1=\"" << PageNumber{centreY_} << "\" x2=\""
             << PageNumber{x_ + kSampleWidth} << "\" y2=\"" << PageNumber{centreY_}
             << "\" stroke=\"" << item.colour << "\" stroke-width=\"4\"/>\n";
        break;
      case Sample::kArrow:
        WriteArrow(out_, Arrow{{x_, centreY_}, {x_ + kSampleWidth, centreY_}, {}}, item.colour, 1,
                   item.word);
        break;
      case Sample::kPin:
        WritePinSupport(out_, {middle.x, centreY_ - style::kSupportDepth / 2}, item.word);
        break;
      case Sample::kRoller:
        WriteRollerSupport(out_, {middle.x, centreY_ - style::kSupportDepth / 2}, item.word);
        break;
    }
  }

  SvgStream& out_;
  double centreY_;
  double x_ = style::kPageMargin;
};

}  // namespace

void WriteLegend(SvgStream& out, double top, const PictureForces& forces,
                 long double largestForce) {
  const bool solved = forces.state == ForceState::kSolved;
  out << "<g id=\"legenda\">\n";
  LegendRow row(out, top + 16);
  if (solved) {
    row.Add({Sample::kBar, style::kTension, "trazione"});
    row.Add({Sample::kBar, style::kCompression, "compressione"});
    row.Add({Sample::kBar, style::kZeroForce, "sforzo nullo"});
  } else {
    row.Add({Sample::kBar, style::kBarWithoutForce, "asta"});
  }
  row.Add({Sample::kArrow, style::kLoad, "carico"});
  if (solved) row.Add({Sample::kArrow, style::kReaction, "reazione vincolare"});
  row.Add({Sample::kPin, style::kSupport, "cerniera"});
  row.Add({Sample::kRoller, style::kSupport, "appoggio"});
  if (solved) {
    const FixedField largest(largestForce, 18, 3);
    out << "<text x=\"" << PageNumber{style::kPageMargin} << "\" y=\"" << PageNumber{top + 46}
        << "\" font-size=\"" << PageNumber{style::kLabelFont} << "\" fill=\"" << style::kInk
        << "\">Spessore delle aste proporzionale al valore assoluto dello sforzo (massimo "
        << "<tspan class=\"sforzo-massimo\">" << TrimLeft(largest) << "</tspan>).</text>\n";
  }
  out << "</g>\n";
}

}  // namespace draw
