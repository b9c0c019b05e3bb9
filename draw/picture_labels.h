// The picture's texts next to nodes, bars and arrows, gathered while the
// shapes are drawn and written last, above every shape. A label that sits
// on a bar (a bar force) gets a white box behind it, sized from its length,
// so the value stays readable across a thick bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/girder_on_page.h"
#include "draw/svg_output.h"

namespace draw {

enum class Anchor { kStart, kMiddle, kEnd };

struct Label {
  PagePoint baseline;  // where the text's baseline meets its anchor
  Anchor anchor = Anchor::kMiddle;
  std::string text;
  std::string_view colour;
  std::string_view className;  // empty: none
  double fontSize = 0;
  bool boxed = false;  // a white box behind the text
};

// The baseline that centres a line of text of `fontSize` vertically on `y`.
double CentredBaseline(double y, double fontSize);

class LabelList {
 public:
  void Add(Label label) { labels_.push_back(std::move(label)); }
  void Write(SvgStream& out) const;

 private:
  std::vector<Label> labels_;
};

// One text element, without a box; used by the heading and the legend too.
void WriteText(SvgStream& out, const Label& label);

}  // namespace draw
