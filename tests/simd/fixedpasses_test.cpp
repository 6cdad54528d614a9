// The passes of the fixed filters.
#include "fixedpasses.h"

#include <algorithm>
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

// Wherever a row starts in a line of the cache and however long it is, the 32-bit row passes
// write each of its outputs, and nothing beside it, whether it streams or goes through the cache.
TEST(FixedPasses, The32BitRowsWriteEachOutputWhereverTheRowLies) {
  constexpr int kLongest = 70, kLine = 16, kSentinel = -7;
  std::vector<float> work(kLongest + 2);
  for (int i = 0; i < kLongest + 2; ++i) work[i] = static_cast<float>(i * i % 97);
  alignas(64) float floats[kLine + kLongest + kLine];
  alignas(64) int32_t integers[std::size(floats)];
  for (int offset = 0; offset < kLine; ++offset) {
    for (int len = 0; len <= kLongest; ++len) {
      std::ranges::fill(floats, float{kSentinel});
      std::ranges::fill(integers, kSentinel);
      ownPrewSoblRow3x3v_32F(work.data(), floats + offset, len, 1, 1);
      ownPrewSobRow3x3vS_32S(work.data(), integers + offset, len, 1, 1);
      for (int i = 0; i < int(std::size(floats)); ++i) {
        const int output = i - offset;
        const float expected =
            output >= 0 && output < len ? work[output] - work[output + 2] : float{kSentinel};
        ASSERT_EQ(floats[i], expected) << "offset " << offset << ", len " << len << ", at " << i;
        ASSERT_EQ(integers[i], static_cast<int32_t>(expected))
            << "offset " << offset << ", len " << len << ", at " << i;
      }
    }
  }
}

// Over the whole range of 32S each sum rounds to a float at every step, in the order of its terms:
// the tent column, the Gaussian row to nearest, the sharpening toward zero, and the high-pass's
// sums of five rows, its row toward zero and its step down a row. Such sums are whole numbers that
// a float's exponents hold: so at every precision of the x87, in the rounding mode in force, which
// each pass gives back as it was.
TEST(FixedPasses, The32BitPassesRoundEveryStepInFloats) {
  constexpr int kWidth = 37, kRowLength = kWidth + 4, kRows = 6;
  constexpr int kStep = kRowLength * sizeof(int32_t);
  std::mt19937 random{27};
  std::uniform_int_distribution<int32_t> any{INT_MIN, INT_MAX};
  std::vector<int32_t> src(kRows * kRowLength);
  for (int32_t& sample : src) sample = any(random);
  const auto row = [&](int y) { return &src[y * kRowLength]; };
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
      const unsigned word = currentFloatingState().control;
      const auto givesTheWordBack = [&] { return currentFloatingState().control == word; };
      std::vector<float> work(kRowLength), tent(kRowLength);
      ownSoblCol3x3vS_32S(row(0), work.data(), kWidth + 2, kStep);
      EXPECT_TRUE(givesTheWordBack());
      for (int i = 0; i < kWidth + 2; ++i) {
        const float middle = sample(row(1)[i]);
        tent[i] = add(add(sample(row(0)[i]), add(middle, middle)), sample(row(2)[i]));
      }
      ASSERT_TRUE(std::equal(tent.begin(), tent.begin() + kWidth + 2, work.begin()));

      std::vector<int32_t> dst(kWidth), expected(kWidth);
      ownGausRow3x3S_32S(work.data(), dst.data(), kWidth, 1, 1);
      EXPECT_TRUE(givesTheWordBack());
      for (int i = 0; i < kWidth; ++i) {
        const float sum = add(add(tent[i], add(tent[i + 1], tent[i + 1])), tent[i + 2]);
        expected[i] = limited(std::nearbyint(roundedTo<float>(sum * 0.0625F)));
      }
      EXPECT_EQ(dst, expected);

      ownShrpRow3x3_S32(row(1) + 1, work.data(), dst.data(), kWidth, 1, 1);
      EXPECT_TRUE(givesTheWordBack());
      for (int i = 0; i < kWidth; ++i) {
        const float box = add(add(tent[i], tent[i + 1]), tent[i + 2]);
        const float sharpened =
            roundedTo<float>(roundedTo<float>(sample(row(1)[i + 1]) * 17) - box);
        expected[i] = limited(std::trunc(roundedTo<float>(sharpened * 0.125F)));
      }
      EXPECT_EQ(dst, expected);

      std::vector<float> fives(kRowLength);
      ownHipass5x5M_frst_32S(row(0), work.data(), kRowLength, kStep);
      EXPECT_TRUE(givesTheWordBack());
      for (int i = 0; i < kRowLength; ++i) {
        fives[i] = sample(row(0)[i]);
        for (int y = 1; y < 5; ++y) fives[i] = add(fives[i], sample(row(y)[i]));
      }
      ASSERT_EQ(work, fives);

      ownHipassRow5x5M_32S(row(0), work.data(), dst.data(), kWidth, 1, 1, kStep);
      EXPECT_TRUE(givesTheWordBack());
      for (int i = 0; i < kWidth; ++i) {
        float box = fives[i];
        for (int k = 1; k < 5; ++k) box = add(box, fives[i + k]);
        const float centre = roundedTo<float>(sample(row(2)[i + 2]) * 25);
        expected[i] = limited(std::trunc(roundedTo<float>(centre - box)));
      }
      EXPECT_EQ(dst, expected);

      ownHipassCol5x5M_32S(row(0), work.data(), kRowLength, kStep);
      EXPECT_TRUE(givesTheWordBack());
      for (int i = 0; i < kRowLength; ++i) {
        fives[i] = add(roundedTo<float>(fives[i] - sample(row(0)[i])), sample(row(5)[i]));
      }
      EXPECT_EQ(work, fives);
    }
  }
}

}  // namespace
}  // namespace zem::test
