// The rows of gray, conversion, the twist and bit reduction that differ in code between builds.
#include <array>
#include <cmath>
#include <vector>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Three and four channels in both orders, at each width up to 70.
void forEachRowShape(const std::function<void(Size, const Layout&)>& test) {
  for (int width = 1; width <= 70; ++width) {
    for (int shape = 0; shape < 4; ++shape) {
      // The lowest bit of shape adds the alpha channel, and shapes 2 and 3 are planar.
      const Layout layout{.channels = 3 + shape % 2, .alpha = shape % 2 == 1, .planar = shape > 1};
      SCOPED_TRACE(testing::Message() << layout << ", width " << width);
      test({width, 2}, layout);
    }
  }
}

TEST(ColorRows, GrayIsExactAtAnyWidth) {
  forEachRowShape([](Size size, const Layout& layout) {
    Image src{ZEM_DEPTH_8U, size, layout}, dst{ZEM_DEPTH_8U, size};
    // Red sits at channel 0 for even widths and at 2 for odd ones, so both orders are covered
    // without another loop. Blue is then always at 2 - red.
    const int red = size.width % 2 * 2;
    src.setNames("RGB", red == 0 ? "RGB" : "BGR");
    dst.setNames("GRAY", "GRAY");
    const Image expected = expectedResult(dst, {}, [&](int x, int y, int) {
      // The weights are whole millionths that add up to 1000000, so the sum is exact and the
      // division is the one inexact step before rounding.
      return std::round(
          (212671 * src.at(x, y, red) + 715160 * src.at(x, y, 1) + 72169 * src.at(x, y, 2 - red)) /
          1e6);
    });
    zemColorToGray(src, dst);
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

// The weighted sum is formed in double precision and rounded to a float once: a sum of float
// products would round four times more, which shows in the last bits of most of these pixels.
TEST(ColorRows, GrayOfFloatsTakesEachPixelInEveryLayout) {
  forEachRowShape([](Size size, const Layout& layout) {
    Image src{ZEM_DEPTH_32F, size, layout}, dst{ZEM_DEPTH_32F, size};
    // Thousandths from 0 to 255 mostly have no exact float form, so the sums use the full
    // precision.
    src.fill([](int, int, int) { return randomInt(0, 255000) / 1000.0; });
    const int red = size.width % 2 * 2;
    src.setNames("RGB", red == 0 ? "RGB" : "BGR");
    dst.setNames("GRAY", "GRAY");
    const Image expected = expectedResult(dst, {}, [&](int x, int y, int) {
      return 0.212671 * src.at(x, y, red) + 0.715160 * src.at(x, y, 1) +
             0.072169 * src.at(x, y, 2 - red);
    });
    zemColorToGray(src, dst);
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

TEST(ColorRows, GrayRoundsSumsNextToAHalf) {
  // Every colour whose weighted sum lies within 300 millionths of a half, where an estimate of the
  // quotient is most easily one off.
  constexpr int64_t kWhole = 1000000, kNear = 300;
  std::vector<std::array<int, 3>> colors;
  for (int red = 0; red < 256; ++red) {
    for (int green = 0; green < 256; ++green) {
      for (int blue = 0; blue < 256; ++blue) {
        // Half a unit is added before the remainder is taken. A sum just above a half leaves a
        // remainder near 0 and one just below leaves a remainder near kWhole, so both ends of the
        // range are kept.
        const int64_t past = (212671 * red + 715160 * green + 72169 * blue + kWhole / 2) % kWhole;
        if (past < kNear || past >= kWhole - kNear) colors.push_back({red, green, blue});
      }
    }
  }
  // The number of rows is rounded up: 62 colours need two rows of 61. The cells left over in the
  // last row start again from the first colour, through the modulo in color.
  const Size size{61, int(colors.size() + 60) / 61};
  const auto color = [&](int x, int y) {
    return colors[(size_t(y) * size.width + x) % colors.size()];
  };
  // Bit 0 of shape adds alpha, bit 1 makes the image planar and the upper four shapes are BGR.
  // Shape 5 is interleaved BGR with alpha.
  for (int shape = 0; shape < 8; ++shape) {
    const Layout layout{
        .channels = 3 + shape % 2, .alpha = shape % 2 == 1, .planar = shape % 4 > 1};
    const bool bgr = shape > 3;
    SCOPED_TRACE(testing::Message() << layout << (bgr ? ", BGR" : ", RGB"));
    Image src{ZEM_DEPTH_8U, size, layout}, dst{ZEM_DEPTH_8U, size};
    src.setNames("RGB", bgr ? "BGR" : "RGB");
    dst.setNames("GRAY", "GRAY");
    // The fourth channel holds the column number, so it would change the gray if it slipped into
    // the sum.
    src.fill([&](int x, int y, int c) { return c < 3 ? color(x, y)[bgr ? 2 - c : c] : x; });
    const Image expected = expectedResult(dst, {}, [&](int x, int y, int) {
      const auto [red, green, blue] = color(x, y);
      // Integer arithmetic, with halves rounded up: pure red is (54231105 + 500000) / 1000000 =
      // 54.
      return double((212671 * red + 715160 * green + 72169 * blue + kWhole / 2) / kWhole);
    });
    zemColorToGray(src, dst);
    EXPECT_TRUE(sameSamples(dst, expected));
  }
}

TEST(ColorRows, ConversionTakesAnyWidth) {
  forEachRowShape([](Size size, const Layout& layout) {
    Layout otherOrder = layout;
    otherOrder.planar = !layout.planar;
    Image bytes{ZEM_DEPTH_8U, size, layout}, reordered{ZEM_DEPTH_8U, size, otherOrder};
    Image words{ZEM_DEPTH_16U, size, layout};
    // Even columns shrink to at most 327 while odd ones keep the full 16 bits, so values that fit
    // a byte and values that must be cut to 255 stand side by side in one row.
    words.fill([&](int x, int y, int c) { return words.sample(x, y, c) / (x % 2 ? 1 : 200); });
    // The order matters: words is read as a source before the last step overwrites it, and
    // reordered gets its contents in the first step before the third copies them back.
    for (const auto& pair : {std::pair{&bytes, &reordered},
                             {&words, &bytes},
                             {&reordered, &bytes},
                             {&bytes, &words}}) {
      Image expected = *pair.second;
      expected.fill([&](int x, int y, int c) { return pair.first->sample(x, y, c); });
      zemConvert(*pair.first, *pair.second);
      EXPECT_TRUE(sameSamples(*pair.second, expected));
    }
  });
}

TEST(ColorRows, TheTwistIsExactForNarrowAndWideWeights) {
  forEachRowShape([](Size size, const Layout& layout) {
    for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
      // The scaling runs from 0 to 16 with the width.
      ZemColorTwist twist{{}, size.width % 17};
      const int reach = 1 << twist.scalingValue, offset = randomInt(-100, 100);
      // Weights lie between minus a half and one after scaling. With a scaling of 16 they can
      // reach 65536, which no longer fits 16 bits, while small scalings keep them narrow.
      for (int& entry : twist.data) entry = randomInt(-reach / 2, reach);
      Image src{depth, size, layout}, dst{depth, size, layout};
      const Image expected = expectedResult(dst, {}, [&](int x, int y, int k) {
        double sum = twist.data[4 * k + 3];
        for (int c = 0; c < 3; ++c) sum += twist.data[4 * k + c] * src.at(x, y, c);
        // reach is a power of two, so the division is exact. The quotient is truncated and cut to
        // the depth before the offset is added.
        return offset + limited(std::trunc(sum / reach), depth);
      });
      zemApplyColorTwist(src, dst, &twist, offset);
      EXPECT_TRUE(sameSamples(dst, expected)) << depthName(depth);
    }
  });
}

TEST(ColorRows, AnOddWholeLevelStepIsOneLessInTheSimdBuilds) {
  // With 256 steps the step is 255 / 256, and white is level 256.
  Image src{ZEM_DEPTH_8U, {1, 1}, Samples{255}}, dst = src;
  zemReduceBits(src, dst, 0, ZEM_DITHER_BAYER, 257);
  // Level 256 times 255 / 256 is exactly 255, which the generic build returns. The other builds
  // come out at 254.
  EXPECT_EQ(dst.at(0, 0), build() == Build::kGeneric ? 255 : 254);
}

}  // namespace
}  // namespace zem::test
