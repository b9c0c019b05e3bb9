// Commands are written in absolute coordinates but for the arcs of a dot,
// which are relative so a dot does not depend on where the pen was.
#include "draw/svg_path.h"

#include "draw/svg_output.h"

namespace draw {

void PathData::Point(PagePoint p) {
  AppendPageNumber(text_, p.x);
  text_ += ',';
  AppendPageNumber(text_, p.y);
}

void PathData::MoveTo(PagePoint p) {
  text_ += 'M';
  Point(p);
}

void PathData::LineTo(PagePoint p) {
  text_ += 'L';
  Point(p);
}

void PathData::Dot(PagePoint centre, double radius) {
  MoveTo({centre.x - radius, centre.y});
  std::string r;
  AppendPageNumber(r, radius);
  std::string diameter;
  AppendPageNumber(diameter, 2 * radius);
  text_ += "a" + r + "," + r + " 0 1,0 " + diameter + ",0a" + r + "," + r + " 0 1,0 -" + diameter +
           ",0Z";
}

}  // namespace draw
