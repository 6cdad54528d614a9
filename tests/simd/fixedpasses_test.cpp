// The passes of the fixed filters.
#include "fixedpasses.h"

#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

TEST(FixedPasses, AStepLeavesTheOtherChannels) {
  const float work[] = {10, 0, 0, 20, 0, 0, 10, 0, 0, 16};
  std::vector<int32_t> dst(6, -1);
  ownGausRow3x3S_32S(work, dst.data(), 6, 3, 3);
  EXPECT_EQ(dst, (std::vector<int32_t>{4, -1, -1, 4, -1, -1}));  // 3.75 and 3.5
}

TEST(FixedPasses, TheLargeGaussianRoundsIntegersExactlyAtAnyWidth) {
  constexpr int kWeights[3][3] = {{127, 52, 12}, {52, 31, 7}, {12, 7, 2}};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    for (int width = 1; width <= 70; ++width) {
      Image src{depth, {width, 3}, {.margin = {2, 2}}}, dst{depth, {width, 3}};
      if (width % 10 == 0) src.fill(highestOf(depth));
      const Image expected = expectedResult(dst, {}, [&](int x, int y, int) {
        double sum = 0;
        for (int j = -2; j <= 2; ++j) {
          for (int i = -2; i <= 2; ++i) {
            sum += kWeights[std::abs(j)][std::abs(i)] * src.at(x + i, y + j);
          }
        }
        return std::round(sum / 571);
      });
      zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_5X5);
      EXPECT_TRUE(sameSamples(dst, expected)) << depthName(depth) << ", width " << width;
    }
  }
}

}  // namespace
}  // namespace zem::test
