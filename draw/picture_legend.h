// The legend under the girder: what the colours and marks mean. With forces
// drawn it shows tension, compression and zero force, the load and reaction
// arrows and the two supports, and a second line that gives the largest
// |force|, to which the thickest bar corresponds; without forces it shows
// the plain bar, the load arrow and the supports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <string_view>

#include "draw/picture_forces.h"
#include "draw/svg_output.h"

namespace draw {

enum class LegendSample { kBar, kDashedBar, kArrow, kPin, kRoller, kArea, kRing };

// One row of the legend: items left to right from the page margin, each a
// small sample and its word. The room a word takes is estimated from its
// length, which is enough for the few fixed words of a legend.
class LegendRow {
 public:
  LegendRow(SvgStream& out, double centreY);
  void Add(LegendSample sample, std::string_view colour, std::string_view word);

 private:
  void WriteSample(LegendSample sample, std::string_view colour, std::string_view word);

  SvgStream& out_;
  double centreY_;
  double x_;
};

// `top` is the legend's top edge; with the forces drawn, the line on the
// bars' widths names the largest force.
void WriteLegend(SvgStream& out, double top, const PictureForces& forces);

// A legend's sentence in lines that fit `width` page units at the label
// font, broken at blanks.
std::vector<std::string> WrappedSentence(std::string_view sentence, double width);

}  // namespace draw
