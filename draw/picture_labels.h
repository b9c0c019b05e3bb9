// The picture's texts next to nodes, bars and arrows, gathered while the
// shapes are drawn and written last, above every shape. A label that sits
// on a bar (a bar force) gets a white box behind it, sized from its length,
// so the value stays readable across a thick bar. No label is written over
// another: in the order they were added, each takes the first free place
// of a few around its own (above, below, right, left, the corners, then
// farther out), with a thin leader back to its anchor when it moved. Nor
// over a node's dot or an arrow; and, where a place free of them is left,
// over no bar but its own.
#pragma once

#include <cstdint>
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
  int32_t onBar = 0;   // the bar it is written on (its force), which it may cover
};

// The baseline that centres a line of text of `fontSize` vertically on `y`.
double CentredBaseline(double y, double fontSize);

// The box a label's text takes on the page: its length in characters at
// 0.62 em each (wider than the digits and most letters of the common
// sans-serif fonts), from 0.8 em above the baseline to 0.25 em below.
struct LabelBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Overlaps(const LabelBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};
LabelBox BoxOf(const Label& label);

class LabelList {
 public:
  void Add(Label label) { labels_.push_back(std::move(label)); }
  // A mark no label may be written over: a node's dot, an arrow.
  void AddObstacle(const LabelBox& box) { obstacles_.push_back(box); }
  // A bar, `halfWidth` to each side of its axis, kept clear where a place is.
  void AddBar(int32_t bar, PagePoint a, PagePoint b, double halfWidth) { bars_.push_back({bar, a, b, halfWidth}); }
  // Places the labels (see above) and writes them, in groups whose ids end
  // in `idSuffix`.
  void Write(SvgStream& out, std::string_view idSuffix = {});

 private:
  struct Bar {
    int32_t bar;
    PagePoint a, b;
    double halfWidth;
  };
  // Whether `box` keeps clear of every bar but `own`.
  bool ClearOfBars(const LabelBox& box, int32_t own) const;

  std::vector<Label> labels_;
  std::vector<LabelBox> obstacles_;
  std::vector<Bar> bars_;
};

// The box of a round mark and of an arrow (shaft and head).
LabelBox DotBox(PagePoint centre, double radius);

// One text element, without a box; used by the heading and the legend too.
void WriteText(SvgStream& out, const Label& label);

}  // namespace draw
