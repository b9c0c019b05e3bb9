// The whole SVG picture of one truss: heading, girder to scale (bars
// coloured and sized by their forces, nodes with their numbers, supports,
// load and reaction arrows with their values) and legend. Every number of
// the truss is written as the report writes it (FixedField, RoundTo3 for
// results), and the output depends on nothing but the data, so the same
// file always gives the same bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "datafile/data_file.h"
#include "draw/picture_forces.h"
#include "draw/picture_heading.h"
#include "outfile/text_sink.h"

namespace draw {

// Above this many nodes, node numbers and values are left out of the
// drawing, marks of one look are merged so the file stays quick to open,
// and the heading says so.
inline constexpr int32_t kMaxLabelledNodes = 100;
// The same for a long girder drawn over rows (girder_rows.h).
inline constexpr int32_t kMaxRowLabelledNodes = 300;

// The heading's facts of a girder's picture: the project, the counts and
// supports, the forces' state, whether labels are left out.
HeadingFacts GirderHeadingFacts(const datafile::BatchInput& input, const PictureForces& forces);

// `input` as read and, in state kSolved, as solved by SolveForPicture.
// `note`, when given, is a line of the heading of its own.
void WriteTrussPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                       std::string_view note = {});

}  // namespace draw
