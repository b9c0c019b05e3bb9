// A small truss for the core's tests: the nodes in numbering order, each with
// its coordinates and loads (loads default to zero), and the two supports.
// Values are given as 80-bit reals and stored in the model's real type, so
// one table of cases serves both precisions.
#pragma once

#include <cstdint>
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
