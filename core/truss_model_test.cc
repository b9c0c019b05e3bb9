// The model's bar count and its tables: every bar of the largest truss a
// program accepts has its entry.
#include "core/truss_model.h"
#include "core/truss_solution.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(TrussModel, BarCounts) {
  EXPECT_EQ(BarCountOf(-1), 0);
  EXPECT_EQ(BarCountOf(0), 0);
  EXPECT_EQ(BarCountOf(1), 0);
  EXPECT_EQ(BarCountOf(2), 1);
  EXPECT_EQ(BarCountOf(3), 3);
  EXPECT_EQ(BarCountOf(9999), 19995);
}

TEST(TrussModel, TheBarTableHoldsEveryBarOfTheLargestTruss) {
  // Entries 1..19995 and 1..199997, entry 0 unused.
  EXPECT_EQ(TrussSolution<long double>(9999).barForce.size(), 19996u);
  EXPECT_EQ(TrussSolution<double>(100000).barForce.size(), 199998u);
}

}  // namespace
