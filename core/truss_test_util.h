// A small truss for the core's tests: the nodes in numbering order, each with
// its coordinates and loads (loads default to zero), and the two supports.
// Values are given as 80-bit reals and stored in the model's real type, so
// one table of cases serves both precisions.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/truss_model.h"

struct TestNode {
  long double x = 0;
  long double y = 0;
  long double px = 0;
  long double py = 0;
};

template <class Real>
core::TrussModel<Real> MakeTruss(const std::vector<TestNode>& nodes, int32_t pin, int32_t roller,
                           int32_t capacity = 16) {
  core::TrussModel<Real> m(capacity);
  for (const TestNode& n : nodes) {
    ++m.nodeCount;
    m.x[m.nodeCount] = static_cast<Real>(n.x);
    m.y[m.nodeCount] = static_cast<Real>(n.y);
    m.px[m.nodeCount] = static_cast<Real>(n.px);
    m.py[m.nodeCount] = static_cast<Real>(n.py);
  }
  m.pinNode = pin;
  m.rollerNode = roller;
  return m;
}

// A strip of random shape, as the report program would read it: node i
// near x = i - 1, the even nodes 1.5 higher, each moved by up to
// `wobble` either way (below 0.5 the nodes stay in ascending x); the pin at
// node 1 or 2 and the roller at the last node or the one before, by seed.
inline core::TrussModel<long double> RandomGirder(int32_t nodes, unsigned seed, long double wobble = 0.3L) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<long double> move(-wobble, wobble);
  core::TrussModel<long double> m(nodes);
  m.nodeCount = nodes;
  for (int32_t i = 1; i <= nodes; ++i) {
    m.x[i] = (i - 1) + move(random);
    m.y[i] = (i % 2 == 0 ? 1.5L : 0) + move(random);
  }
  m.pinNode = 1 + static_cast<int32_t>(seed % 2);
  m.rollerNode = nodes - static_cast<int32_t>(seed % 3 == 0);
  return m;
}
