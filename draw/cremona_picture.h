// The picture of the Cremona force diagram: the girder (the form diagram)
// with its bars coloured by their forces, the external forces as arrows
// and the spaces named in Bow's notation, and beside it the force diagram
// at a scale that fills its box: the load line drawn thick, each bar a
// segment between the points of its two spaces, coloured as the bar, with
// the value the report prints for it, a scale bar in the unit of the loads,
// and a legend. Each bar's segment is one <line data-bar="K"> and each
// external force's one <line data-force="NAME">, drawn from tail to head;
// the root carries data-force-scale, the page units per unit of force.
// Where the girder is not in equilibrium (the report does not verify it),
// the diagram stays open and the largest gap is marked with its size.
// Without forces (option INP, a girder that cannot be computed, forces
// that are not finite) the girder's own picture is drawn, saying why.
#pragma once

#include "datafile/data_file.h"
#include "draw/picture_forces.h"
#include "outfile/text_sink.h"

namespace draw {

void WriteCremonaPicture(outfile::TextSink& sink, const datafile::BatchInput& input, const PictureForces& forces);

}  // namespace draw
