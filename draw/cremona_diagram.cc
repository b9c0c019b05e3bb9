#include "draw/cremona_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

using core::TrussModel;

constexpr long double kFullTurn = 2 * std::numbers::pi_v<long double>;

// Angles only order the forces round a node and pick their sides, so
// double precision is plenty.
long double AngleOf(long double x, long double y) { return std::atan2(static_cast<double>(y), static_cast<double>(x)); }

// The clockwise turn from direction a to direction b, in [0, 2 pi).
long double ClockwiseTurn(long double ax, long double ay, long double bx, long double by) {
  long double turn = AngleOf(ax, ay) - AngleOf(bx, by);
  if (turn < 0) turn += kFullTurn;
  if (turn >= kFullTurn) turn -= kFullTurn;
  return turn;
}

// The outer side at node v of the outline: the sector from the direction
// of the previous node, turning clockwise, to that of the next.
struct OuterSector {
  long double prevX, prevY;
  long double turn;  // its size, (0, 2 pi]
};

OuterSector SectorAt(const TrussModel<long double>& m, int32_t prev, int32_t v, int32_t next) {
  OuterSector sector{m.x[prev] - m.x[v], m.y[prev] - m.y[v], 0};
  sector.turn = ClockwiseTurn(sector.prevX, sector.prevY, m.x[next] - m.x[v], m.y[next] - m.y[v]);
  if (sector.turn == 0) sector.turn = kFullTurn;  // the two nodes of a single bar: all around
  return sector;
}

// The side of the node on which the force is drawn, and its clockwise turn
// from the previous node: the force's tail side when it lies outside,
// else its head side, else the middle of the outer sector.
long double PlaceForce(ExternalForce& force, const OuterSector& sector) {
  const long double length = std::hypot(force.fx, force.fy);
  const long double ux = force.fx / length, uy = force.fy / length;
  for (const long double sign : {-1.0L, 1.0L}) {
    const long double turn = ClockwiseTurn(sector.prevX, sector.prevY, sign * ux, sign * uy);
    if (turn > 0 && turn < sector.turn) {
      force.sideX = static_cast<double>(sign * ux);
      force.sideY = static_cast<double>(sign * uy);
      return turn;
    }
  }
  const long double half = sector.turn / 2;
  const long double prevLength = std::hypot(sector.prevX, sector.prevY);
  const long double px = sector.prevX / prevLength, py = sector.prevY / prevLength;
  force.sideX = static_cast<double>(px * std::cos(half) + py * std::sin(half));
  force.sideY = static_cast<double>(-px * std::sin(half) + py * std::cos(half));
  return half;
}

// The external forces at node v, not zero, in their clockwise order, into
// `forces` (emptied first).
void ForcesAt(const TrussModel<long double>& m, const core::SupportReactions<long double>& reactions, int32_t v,
              const OuterSector& sector, std::vector<ExternalForce>& forces) {
  forces.clear();
  const auto add = [&](ForceKind kind, long double fx, long double fy) {
    if (fx == 0 && fy == 0) return;
    ExternalForce force;
    force.kind = kind;
    force.node = v;
    force.fx = fx;
    force.fy = fy;
    forces.push_back(force);
  };
  add(ForceKind::kLoad, m.px[static_cast<std::size_t>(v)], m.py[static_cast<std::size_t>(v)]);
  if (v == m.pinNode) {
    add(ForceKind::kPinFx, reactions.pinFx, 0);
    add(ForceKind::kPinFy, 0, reactions.pinFy);
  }
  if (v == m.rollerNode) add(ForceKind::kRollerFy, 0, reactions.rollerFy);
  if (forces.size() == 1) {
    PlaceForce(forces[0], sector);
    return;
  }
  std::array<long double, 4> turns{};
  for (std::size_t f = 0; f < forces.size(); ++f) turns[f] = PlaceForce(forces[f], sector);
  // At most four: sorted by insertion, ties keeping the order above.
  for (std::size_t f = 1; f < forces.size(); ++f) {
    for (std::size_t g = f; g > 0 && turns[g] < turns[g - 1]; --g) {
      std::swap(turns[g], turns[g - 1]);
      std::swap(forces[g], forces[g - 1]);
    }
  }
}

DrawnPoint Drawn(ForcePoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

ForcePoint Plus(ForcePoint p, long double scale, long double x, long double y) {
  return {p.x + scale * x, p.y + scale * y};
}

double Distance(ForcePoint a, ForcePoint b) { return static_cast<double>(std::hypot(a.x - b.x, a.y - b.y)); }

// Walks the outline clockwise: the forces lay out the load line and name
// the outer spaces; each outline edge gets the space outside it.
void WalkOutline(const TrussModel<long double>& m, const core::SupportReactions<long double>& reactions,
                 CremonaDiagram& d) {
  const std::vector<int32_t> outline = ClockwiseOutline(m);
  const std::size_t count = outline.size();
  std::vector<std::pair<std::size_t, int32_t>> edgeSpaces;  // (outline index of the edge's start, space)
  d.points.assign(1, ForcePoint{});
  int32_t current = 0;
  std::vector<ExternalForce> atNode;
  for (std::size_t j = 0; j < count; ++j) {
    const int32_t v = outline[j];
    const OuterSector sector = SectorAt(m, outline[(j + count - 1) % count], v, outline[(j + 1) % count]);
    ForcesAt(m, reactions, v, sector, atNode);
    for (ExternalForce& force : atNode) {
      force.from = current;
      force.to = current + 1;
      const ForcePoint start = d.points.back();
      const ForcePoint end = Plus(start, 1, std::ldexp(force.fx, -d.forceExponent),
                                  std::ldexp(force.fy, -d.forceExponent));
      force.start = Drawn(start);
      force.end = Drawn(end);
      d.points.push_back(end);
      d.forces.push_back(force);
      ++current;
    }
    edgeSpaces.emplace_back(j, current);
  }
  const auto outer = static_cast<int32_t>(d.forces.size());
  d.outerSpaces = std::max(outer, 1);
  if (outer > 0) {  // the space after the last force is the first one
    d.loadLineGap = Distance(d.points.back(), d.points.front());
    d.largestGap = d.loadLineGap;
    d.largestGapAt = Drawn(d.points.back());
    d.points.pop_back();
    d.forces.back().to = 0;
  }
  BarSegment unknown;
  unknown.left = unknown.right = -1;
  d.bars.assign(static_cast<std::size_t>(core::BarCountOf(m.nodeCount)) + 1, unknown);
  for (const auto& [j, space] : edgeSpaces) {
    const int32_t u = outline[j], w = outline[(j + 1) % count];
    BarSegment& bar = d.bars[static_cast<std::size_t>(core::BarNumberOf(u, w))];
    (u < w ? bar.left : bar.right) = space % d.outerSpaces;
  }
}

// The triangles on the inner side of each bar.
void SideTriangles(const TrussModel<long double>& m, CremonaDiagram& d) {
  const int32_t n = m.nodeCount;
  const auto triangle = [&](int32_t i) { return d.outerSpaces + i - 1; };
  const auto fillInner = [&](int32_t bar, int32_t space) {
    BarSegment& b = d.bars[static_cast<std::size_t>(bar)];
    (b.left < 0 ? b.left : b.right) = space;
  };
  if (n < 3) return;
  fillInner(1, triangle(1));
  fillInner(core::BarNumberOf(n - 1, n), triangle(n - 2));
  for (int32_t i = 1; i <= n - 2; ++i) fillInner(core::BarNumberOf(i, i + 2), triangle(i));
  for (int32_t i = 2; i <= n - 2; ++i) {
    const long double cross = (m.x[i + 1] - m.x[i]) * (m.y[i - 1] - m.y[i]) -
                              (m.y[i + 1] - m.y[i]) * (m.x[i - 1] - m.x[i]);
    BarSegment& b = d.bars[static_cast<std::size_t>(core::BarNumberOf(i, i + 1))];
    b.left = cross > 0 ? triangle(i - 1) : triangle(i);
    b.right = cross > 0 ? triangle(i) : triangle(i - 1);
  }
}

// The segment of bar k from `anchor`, with the bar's direction and force;
// returns its far end as worked out.
ForcePoint DrawFrom(const TrussModel<long double>& m, const core::TrussSolution<long double>& solution, int32_t k,
                    int32_t anchor, CremonaDiagram& d) {
  BarSegment& b = d.bars[static_cast<std::size_t>(k)];
  const core::BarEnds ends = core::BarEndNodes(k);
  const core::BarGeometry<long double> g = core::MeasureBar(m, ends.a, ends.b);
  const long double f = std::ldexp(solution.barForce[static_cast<std::size_t>(k)], -d.forceExponent);
  b.anchor = anchor;
  b.other = anchor == b.left ? b.right : b.left;
  const ForcePoint start = d.points[static_cast<std::size_t>(anchor)];
  const ForcePoint end = Plus(start, anchor == b.left ? f : -f, g.c, g.s);
  b.start = Drawn(start);
  b.end = Drawn(end);
  return end;
}

// The binary exponent of the largest load, reaction or bar force (0 when
// there is no force, or one is not finite).
int ForceExponent(const TrussModel<long double>& m, const core::TrussSolution<long double>& solution) {
  long double largest = 0;
  const auto take = [&](long double value) { largest = std::fmax(largest, std::fabs(value)); };
  for (int32_t i = 1; i <= m.nodeCount; ++i) {
    take(m.px[static_cast<std::size_t>(i)]);
    take(m.py[static_cast<std::size_t>(i)]);
  }
  const core::SupportReactions<long double>& r = solution.reactions;
  for (const long double reaction : {r.pinFx, r.pinFy, r.rollerFy}) take(reaction);
  for (int32_t k = 1; k <= solution.barCount; ++k) take(solution.barForce[static_cast<std::size_t>(k)]);
  return largest > 0 && std::isfinite(largest) ? std::ilogb(largest) : 0;
}

}  // namespace

std::vector<int32_t> ClockwiseOutline(const TrussModel<long double>& m) {
  const int32_t n = m.nodeCount;
  std::vector<int32_t> outline = {1};
  for (int32_t even = 2; even <= n; even += 2) outline.push_back(even);
  for (int32_t odd = (n % 2 == 1 ? n : n - 1); odd >= 3; odd -= 2) outline.push_back(odd);
  long double twiceArea = 0;
  for (std::size_t j = 0; j < outline.size(); ++j) {
    const int32_t a = outline[j], b = outline[(j + 1) % outline.size()];
    twiceArea += m.x[a] * m.y[b] - m.x[b] * m.y[a];
  }
  if (twiceArea > 0) std::reverse(outline.begin() + 1, outline.end());
  return outline;
}

std::string ExternalForce::Name() const {
  switch (kind) {
    case ForceKind::kLoad: return "carico-" + std::to_string(node);
    case ForceKind::kPinFx: return "cerniera-fx";
    case ForceKind::kPinFy: return "cerniera-fy";
    case ForceKind::kRollerFy: return "appoggio-fy";
  }
  return {};
}

std::string SpaceName(int32_t space, int32_t outerSpaces) {
  if (space >= outerSpaces) return std::to_string(space - outerSpaces + 1);
  std::string name;
  for (int32_t s = space + 1; s > 0; s = (s - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (s - 1) % 26));
  return name;
}

CremonaDiagram BuildCremonaDiagram(const TrussModel<long double>& m,
                                   const core::TrussSolution<long double>& solution) {
  const core::SupportReactions<long double>& reactions = solution.reactions;
  CremonaDiagram d;
  const int32_t n = m.nodeCount;
  d.forceExponent = ForceExponent(m, solution);
  WalkOutline(m, reactions, d);
  SideTriangles(m, d);
  d.points.resize(static_cast<std::size_t>(d.outerSpaces + std::max(n - 2, 0)));
  // Each triangle from its outer bar i..i+2, in the order of the joints.
  for (int32_t i = 1; i <= n - 2; ++i) {
    const int32_t k = core::BarNumberOf(i, i + 2);
    const BarSegment& b = d.bars[static_cast<std::size_t>(k)];
    d.points[static_cast<std::size_t>(d.outerSpaces + i - 1)] =
        DrawFrom(m, solution, k, b.left < d.outerSpaces ? b.left : b.right, d);
  }
  for (int32_t k = 1; k <= core::BarCountOf(n); ++k) {
    BarSegment& b = d.bars[static_cast<std::size_t>(k)];
    if (n >= 3 && k % 2 == 0) continue;  // an outer bar i..i+2: drawn above
    // From the outer space if it has one, else from the earlier triangle.
    const int32_t anchor = b.left < d.outerSpaces || b.right < d.outerSpaces
                               ? (b.left < d.outerSpaces ? b.left : b.right)
                               : std::min(b.left, b.right);
    const ForcePoint end = DrawFrom(m, solution, k, anchor, d);
    b.gap = Distance(end, d.points[static_cast<std::size_t>(b.other)]);
    if (b.gap > d.largestGap || std::isnan(b.gap)) {
      d.largestGap = b.gap;
      d.largestGapAt = b.end;
    }
  }
  for (const ForcePoint& p : d.points) d.finite = d.finite && std::isfinite(p.x) && std::isfinite(p.y);
  for (const ExternalForce& f : d.forces) d.finite = d.finite && std::isfinite(f.end.x) && std::isfinite(f.end.y);
  for (std::size_t k = 1; k < d.bars.size(); ++k) {
    d.finite = d.finite && std::isfinite(d.bars[k].end.x) && std::isfinite(d.bars[k].end.y);
  }
  return d;
}

}  // namespace draw
