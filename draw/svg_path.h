// PathData: the "d" attribute of an SVG path, built piece by piece. Marks
// of one look (all tension bars of one width, all node dots, all load
// arrow heads) go into one path, so even the largest truss is a handful of
// elements that a browser draws at once. Numbers are page numbers, written
// as SvgStream writes them.
#pragma once

#include <string>
#include <string_view>

#include "draw/girder_on_page.h"

namespace draw {

class PathData {
 public:
  void MoveTo(PagePoint p);
  void LineTo(PagePoint p);
  void Close() { text_ += 'Z'; }
  // A full circle, as two half arcs from its leftmost point.
  void Dot(PagePoint centre, double radius);

  bool empty() const { return text_.empty(); }
  std::string_view text() const { return text_; }

 private:
  void Point(PagePoint p);

  std::string text_;
};

}  // namespace draw
