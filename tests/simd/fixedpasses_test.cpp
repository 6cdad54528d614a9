// The passes of the fixed filters.
#include "fixedpasses.h"

#include <climits>
#include <cmath>
#include <random>

#include "support/fixture.h"
#include "support/floatingstate.h"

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

// Over the whole range of 32S each sum rounds to a float at every step, in the order of its terms:
// the tent column, the Gaussian row to nearest, and the sharpening toward zero. Such sums are whole
// numbers that a float's exponents hold: so at every precision of the x87, in the rounding mode in
// force.
TEST(FixedPasses, The32BitPassesRoundEveryStepInFloats) {
  constexpr int kWidth = 37;
  std::mt19937 random{27};
  std::uniform_int_distribution<int32_t> any{INT_MIN, INT_MAX};
  std::vector<int32_t> src(3 * (kWidth + 2));
  for (int32_t& sample : src) sample = any(random);
  const int32_t* rows[] = {&src[0], &src[kWidth + 2], &src[2 * (kWidth + 2)]};
  const auto add = [](float a, float b) { return roundedTo<float>(a + b); };
  const auto sample = [](int32_t value) { return roundedTo<float>(value); };
  const auto limited = [](float value) {
    return static_cast<int32_t>(std::clamp(value, -2147483648.0F, 2147483520.0F));
  };

  for (const fpu_control_t precision : {_FPU_EXTENDED, _FPU_DOUBLE, _FPU_SINGLE}) {
    for (const NamedRoundingMode& mode : kRoundingModes) {
      SCOPED_TRACE(testing::Message() << "precision " << precision << ", " << mode.name);
      const X87Precision heldPrecision{precision};
      const RoundingMode heldMode{mode.mode};
      std::vector<float> work(kWidth + 2), tent(kWidth + 2);
      ownSoblCol3x3vS_32S(rows[0], work.data(), kWidth + 2, (kWidth + 2) * sizeof(int32_t));
      for (int i = 0; i < kWidth + 2; ++i) {
        const float middle = sample(rows[1][i]);
        tent[i] = add(add(sample(rows[0][i]), add(middle, middle)), sample(rows[2][i]));
      }
      ASSERT_EQ(work, tent);

      std::vector<int32_t> dst(kWidth), expected(kWidth);
      ownGausRow3x3S_32S(work.data(), dst.data(), kWidth, 1, 1);
      for (int i = 0; i < kWidth; ++i) {
        const float sum = add(add(tent[i], add(tent[i + 1], tent[i + 1])), tent[i + 2]);
        expected[i] = limited(std::nearbyint(roundedTo<float>(sum * 0.0625F)));
      }
      EXPECT_EQ(dst, expected);

      ownShrpRow3x3_S32(rows[1] + 1, work.data(), dst.data(), kWidth, 1, 1);
      for (int i = 0; i < kWidth; ++i) {
        const float box = add(add(tent[i], tent[i + 1]), tent[i + 2]);
        const float sharpened =
            roundedTo<float>(roundedTo<float>(sample(rows[1][i + 1]) * 17) - box);
        expected[i] = limited(std::trunc(roundedTo<float>(sharpened * 0.125F)));
      }
      EXPECT_EQ(dst, expected);
    }
  }
}

}  // namespace
}  // namespace zem::test
