// The heading above the girder: the project title, the node and bar counts
// with the two support nodes, then the residual and the verdict
// ("VERIFICATO" / "NON VERIFICATO"), or why no forces are drawn (option INP,
// or the cause the solvability check found). Further lines say when labels
// were left out for a large truss and when nodes could not be placed.
#pragma once

#include <cstdint>
#include <string_view>

#include "draw/picture_forces.h"
#include "draw/svg_output.h"

namespace draw {

struct HeadingFacts {
  std::string_view projectName;  // the data file's whole first line
  int32_t nodeCount = 0;
  int32_t pinNode = 0;
  int32_t rollerNode = 0;
  const PictureForces* forces = nullptr;
  bool labelsLeftOut = false;
  int32_t labelledNodeLimit = 0;
  int32_t unplacedNodes = 0;
  // What a picture of another kind shows (an influence line): it takes the
  // place of the residual's line when the girder is computed.
  std::string_view subject;
  // A line of its own after the residual's (what a force diagram shows, or
  // why it is not drawn).
  std::string_view note;
};

// The page height the heading takes, from the top edge.
double HeadingHeight(const HeadingFacts& facts);
void WriteHeading(SvgStream& out, const HeadingFacts& facts);

}  // namespace draw
