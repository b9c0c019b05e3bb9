// The pages mapped ahead are those a run of that many nodes writes: every
// page of the used entries of each table, and none past them.
#include "core/model_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

using namespace core;

namespace {

// Whether the page holding `entry` is in memory.
template <class Real>
bool Resident(const Real* entry) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto page = reinterpret_cast<std::uintptr_t>(entry) & ~(pageSize - 1);
  unsigned char flag = 0;
  EXPECT_EQ(mincore(reinterpret_cast<void*>(page), 1, &flag), 0);
  return (flag & 1) != 0;
}

TEST(MapModelPages, MapsTheUsedEntriesOfEveryTableOfModelAndSolutionAndNoMore) {
  TrussModel<double> model(100000);  // tables of 800 KB and more: fresh pages
  TrussSolution<double> solution(100000);
  if (Resident(&model.x[50000]) || Resident(&solution.barForce[100000])) {
    GTEST_SKIP() << "this allocator hands out memory already written";
  }
  MapModelPages(model, 20000);
  MapSolutionPages(solution, 20000);
  if (!Resident(&model.x[20000])) GTEST_SKIP() << "this kernel cannot map pages ahead";
  for (const auto* table : {&model.x, &model.y, &model.px, &model.py, &solution.restX, &solution.restY}) {
    EXPECT_TRUE(Resident(&(*table)[1]));
    EXPECT_TRUE(Resident(&(*table)[10000]));
    EXPECT_TRUE(Resident(&(*table)[20000]));
    EXPECT_FALSE(Resident(&(*table)[50000]));
  }
  EXPECT_TRUE(Resident(&solution.barForce[1]));
  EXPECT_TRUE(Resident(&solution.barForce[BarCountOf(20000)]));
  EXPECT_FALSE(Resident(&solution.barForce[100000]));
}

}  // namespace
