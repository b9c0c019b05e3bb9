// The reciprocal force diagram of a solved girder (Cremona's construction,
// Bow's notation), in units of force with y upwards as in the data file.
// Spaces: going clockwise round the girder's outline (every node of a strip
// of triangles lies on it), a new outer space begins after each external
// force (a load, or one of the three reactions, when it is not zero); the
// inner spaces are the triangles, number i for nodes i, i+1, i+2. Each
// space is a point of the diagram: the outer ones on the load line, the
// external forces laid head to tail in their clockwise order; each triangle
// found from its outer bar, as the method of joints finds it. A bar of
// force f from node a to node b, with space L on its left and R on its
// right (looking from a to b), has R = L + f * (b - a) / |b - a|: read
// clockwise round a joint, the diagram gives the forces on that joint.
// Each bar's segment is drawn from the space found first, with the bar's
// own direction and length; where its far end misses the other space's
// point, the joints there are not in equilibrium, and the miss is a gap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/solver.h"
#include "core/truss_model.h"

namespace draw {

// A point of the diagram as it is worked out, and as it is drawn: the
// drawing needs no more than a double holds.
struct ForcePoint {
  long double x = 0;
  long double y = 0;
};
struct DrawnPoint {
  double x = 0;
  double y = 0;
};

enum class ForceKind : uint8_t { kLoad, kPinFx, kPinFy, kRollerFy };

struct ExternalForce {
  ForceKind kind = ForceKind::kLoad;
  int32_t node = 0;
  long double fx = 0, fy = 0;
  // The unit direction, in the data file's axes, of the side of the node on
  // which the force is drawn: outside the girder, along its line of action.
  double sideX = 0, sideY = 0;
  int32_t from = 0, to = 0;  // the spaces before and after it, clockwise
  DrawnPoint start, end;     // its segment of the load line: end = start + force

  bool reaction() const { return kind != ForceKind::kLoad; }
  // "carico-3", "cerniera-fx", "cerniera-fy", "appoggio-fy".
  std::string Name() const;
};

struct BarSegment {
  int32_t left = 0, right = 0;  // spaces left and right of the bar, from its lower node to its higher
  int32_t anchor = 0;           // the space the segment starts from
  int32_t other = 0;            // the space its far end should reach
  DrawnPoint start, end;        // the segment, exact for the bar's force
  double gap = 0;               // |end - point of other|
};

struct CremonaDiagram {
  int32_t outerSpaces = 0;            // spaces 0..outerSpaces-1 are outer; then triangle i is outerSpaces+i-1
  std::vector<ForcePoint> points;     // one per space
  std::vector<ExternalForce> forces;  // in clockwise order
  std::vector<BarSegment> bars;       // entries 1..2N-3; entry 0 unused
  double loadLineGap = 0;             // where the load line ends, from where it began
  // The largest miss of the diagram: its size and where it is.
  double largestGap = 0;
  DrawnPoint largestGapAt;
  bool finite = true;  // false when a force or point is not finite: nothing to draw
  // Points, segments and gaps are forces times 2^-forceExponent, so that
  // the largest force is between 1 and 2: any finite 80-bit forces, the
  // tiniest and the largest, are drawn within what a double holds.
  int forceExponent = 0;

  int32_t SpaceCount() const { return static_cast<int32_t>(points.size()); }
};

// `model` with its loads as read and `solution` its solution.
CremonaDiagram BuildCremonaDiagram(const core::TrussModel<long double>& model,
                                   const core::TrussSolution<long double>& solution);

// The name of a space: outer spaces A..Z, then AA, AB, ...; triangles 1, 2, ...
std::string SpaceName(int32_t space, int32_t outerSpaces);

// The nodes of the outline, clockwise, from node 1.
std::vector<int32_t> ClockwiseOutline(const core::TrussModel<long double>& model);

}  // namespace draw
