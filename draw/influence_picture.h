// The picture of one bar's influence line: the heading (the project, the
// girder's counts, the bar and the loaded nodes, or why the girder cannot
// be computed), the girder to scale with the bar marked and the load nodes
// ringed, the influence line under it on the girder's horizontal scale,
// and a legend. The data file's own loads and its option play no part.
#pragma once

#include "datafile/data_file.h"
#include "draw/influence_line.h"
#include "draw/picture_forces.h"
#include "outfile/text_sink.h"

namespace draw {

// `forces` says only whether the girder can be computed; `line` is filled
// when it can.
void WriteInfluencePicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces,
                           const InfluenceLine& line);

}  // namespace draw
