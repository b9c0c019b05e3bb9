// The state shared while one picture is drawn: the model and its forces,
// the layout, whether marks are drawn one by one with their values and
// tooltips (a detailed picture) or merged into a few paths (a large truss),
// and the labels gathered on the way. Also the small rules every part of the
// picture follows: which side of a node faces away from the girder, and how
// a value is named.
#pragma once

#include "draw/picture_values.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/truss_model.h"
#include "draw/girder_on_page.h"
#include "draw/picture_forces.h"
#include "draw/picture_labels.h"
#include "draw/picture_layout.h"

namespace draw {

struct Scene {
  const core::TrussModel<long double>& model;
  const PictureForces& forces;
  const PictureLayout& layout;
  bool detailed = true;
  long double largestForce = 0;  // the largest |RoundTo3| of the bar forces, when solved
  LabelList labels;
  // A row of a long girder: nodes before firstOwned were drawn in the row
  // above (their loads, supports and reactions there); the row's groups
  // have ids ending in idSuffix.
  int32_t firstOwned = 1;
  std::string idSuffix;

  const GirderOnPage& girder() const { return layout.girder; }
  bool Solved() const { return forces.state == ForceState::kSolved; }
  bool IsNode(int32_t node) const { return node >= 1 && node <= model.nodeCount; }
  bool IsSupport(int32_t node) const { return node == model.pinNode || node == model.rollerNode; }
  bool Drawn(int32_t node) const { return IsNode(node) && girder().Placed(node); }
  bool Owns(int32_t node) const { return Drawn(node) && node >= firstOwned; }
};

// Unit steps on the page away from the girder at `node`, judged from where
// its neighbours lie: x is -1 or +1, y is -1 (up) or +1 (down). Supports
// always count as below the girder, so their marks go above.
PagePoint OutwardAt(const Scene& scene, int32_t node);

// "Px = 2.000": a name and a written field without its leading blanks.
std::string Named(std::string_view name, std::string_view field);
// "Nodo 3": a word and a number written as the report writes integers.
std::string Numbered(std::string_view word, int32_t number);
// A result as the report prints it (RoundTo3, three decimals), without
// leading blanks: "-7.070".


}  // namespace draw
