// Path data: commands and dots written as page numbers.
#include "draw/svg_path.h"

#include <gtest/gtest.h>

using namespace draw;

namespace {

TEST(SvgPath, CommandsAndDots) {
  PathData path;
  EXPECT_TRUE(path.empty());
  path.MoveTo({1, 2.5});
  path.LineTo({3.25, -0.001});
  path.Close();
  path.Dot({10, 20}, 1.5);
  EXPECT_EQ(path.text(), "M1,2.5L3.25,0ZM8.5,20a1.5,1.5 0 1,0 3,0a1.5,1.5 0 1,0 -3,0Z");
}

}  // namespace
