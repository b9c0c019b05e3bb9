// Mapping pages ahead: exactly the pages a range touches become resident,
// the others stay untouched; a range outside mapped memory hands back its
// errno; an empty range is no call.
#include "posix/memory_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace posix {
namespace {

class FreshPages {
 public:
  static constexpr std::size_t kCount = 16;
  FreshPages()
      : pageSize_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
        base_(static_cast<char*>(
            mmap(nullptr, kCount * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {}
  ~FreshPages() { munmap(base_, kCount * pageSize_); }

  char* at(std::size_t page, std::size_t offset = 0) const { return base_ + page * pageSize_ + offset; }
  std::size_t pageSize() const { return pageSize_; }

  // Which pages are in memory now.
  std::vector<bool> Resident() const {
    unsigned char flags[kCount];
    EXPECT_EQ(mincore(base_, kCount * pageSize_, flags), 0);
    std::vector<bool> resident(kCount);
    for (std::size_t i = 0; i < kCount; ++i) resident[i] = (flags[i] & 1) != 0;
    return resident;
  }

 private:
  std::size_t pageSize_;
  char* base_;
};

TEST(MapPagesForWritingTest, MapsExactlyThePagesTheRangeTouches) {
  FreshPages pages;
  ASSERT_EQ(pages.Resident(), std::vector<bool>(FreshPages::kCount, false));
  // From the middle of page 3 to the middle of page 9.
  const std::size_t half = pages.pageSize() / 2;
  const int outcome = MapPagesForWriting(pages.at(3, half), 6 * pages.pageSize());
  if (outcome == EINVAL) GTEST_SKIP() << "this kernel cannot map pages ahead";
  ASSERT_EQ(outcome, 0);
  std::vector<bool> expected(FreshPages::kCount, false);
  for (std::size_t i = 3; i <= 9; ++i) expected[i] = true;
  EXPECT_EQ(pages.Resident(), expected);
  // The contents are those of fresh memory, and the pages take writes.
  EXPECT_EQ(*pages.at(3), 0);
  EXPECT_EQ(*pages.at(9, pages.pageSize() - 1), 0);
  *pages.at(5) = 7;
  EXPECT_EQ(*pages.at(5), 7);
}

TEST(MapPagesForWritingTest, AnEmptyRangeIsNoCall) {
  FreshPages pages;
  EXPECT_EQ(MapPagesForWriting(pages.at(2), 0), 0);
  EXPECT_EQ(pages.Resident(), std::vector<bool>(FreshPages::kCount, false));
}

TEST(MapPagesForWritingTest, ARangeOutsideMappedMemoryHandsBackItsErrno) {
  const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* gone = mmap(nullptr, 4 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(gone, MAP_FAILED);
  ASSERT_EQ(munmap(gone, 4 * pageSize), 0);
  const int outcome = MapPagesForWriting(gone, 4 * pageSize);
  if (outcome == EINVAL) GTEST_SKIP() << "this kernel cannot map pages ahead";
  EXPECT_EQ(outcome, ENOMEM);
}

}  // namespace
}  // namespace posix
