// The outward side compares a node with the mean position of the nodes up
// to two places before and after it, which are its neighbours in the strip.
#include "draw/picture_scene.h"

#include "formats/printed_text.h"
#include "core/solver.h"
#include "text/fixed_field.h"
#include "draw/svg_output.h"

using namespace text;

namespace draw {

PagePoint OutwardAt(const Scene& scene, int32_t node) {
  PagePoint sum;
  int count = 0;
  for (int32_t other = node - 2; other <= node + 2; ++other) {
    if (other == node || !scene.Drawn(other)) continue;
    sum.x += scene.girder().At(other).x;
    sum.y += scene.girder().At(other).y;
    ++count;
  }
  if (count == 0) return {1, -1};
  // Far above the rounding noise of a symmetric girder's page positions,
  // far below the smallest panel a girder of 9999 nodes gets.
  constexpr double kTolerance = 1e-6;
  const PagePoint at = scene.girder().At(node);
  const double dx = sum.x / count - at.x;
  const double dy = sum.y / count - at.y;
  return {dx > kTolerance ? -1.0 : 1.0, scene.IsSupport(node) || dy >= -kTolerance ? -1.0 : 1.0};
}

std::string Named(std::string_view name, std::string_view field) {
  std::string text(name);
  text += " = ";
  text += TrimLeft(field);
  return text;
}

std::string Numbered(std::string_view word, int32_t number) {
  std::string text(word);
  text += ' ';
  text += IntegerField(number).view();
  return text;
}



}  // namespace draw
