// The exact values of the MMX and SSE builds' zoom and decimate-blur, at every short width.
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

TEST(VectorZoom, LinearIsExactInFourteenBits) {
  const auto blend = [](const std::function<int(int)>& line, int i, int length, int shift) {
    const double position = i * (length - 1.0) / (2 * length - 1);
    const int index = std::min(int(position + 1e-5), length - 2);
    const int weight = int((position - index) * 16384 + 1e-5);
    return ((16384 - weight) * line(index) + weight * line(index + 1)) >> shift;
  };
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    for (int width = 2; width <= 35; ++width) {
      const Layout layout{.channels = 1 + width % 3, .alpha = width % 6 == 2};
      Image src{depth, {width, 2}, layout}, dst{depth, {2 * width, 4}, layout};
      Image expected = dst;
      expected.fill([&](int x, int y, int c) -> double {
        if (c == dst.channels()) return dst.sample(x, y, c);
        const auto across = [&](int j) {
          return blend([&](int i) { return int(src.at(i, j, c)); }, x, width, depth == 8 ? 8 : 15);
        };
        return blend(across, y, 2, depth == 8 ? 20 : 13);
      });
      zemZoom(src, dst, 2, 1, 2, 1, ZEM_INTER_LINEAR);
      EXPECT_TRUE(sameSamples(dst, expected)) << depth << " " << width;
    }
  }
}

TEST(VectorDecimateBlur, NearestRoundsOrTruncatesAsTheBuildDoes) {
  std::vector<int> widths{2100};  // more than one stretch of box sums
  for (int width = 14; width <= 70; ++width) widths.push_back(width);
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    for (const int width : widths) {
      const int box = 1 + (width + 2) % 7;
      Image src{depth, {width, 4}}, dst{depth, {width, 4}};
      const float scale = roundedTo<float>(0.5 / box);
      const Image expected = expectedResult(dst, {}, [&](int x, int y, int) {
        double sum = 0;
        for (int i = x - box / 2; i < x - box / 2 + box; ++i) {
          sum += src.borderedSample(i, y - 1) + src.borderedSample(i, y);
        }
        return build() == Build::kMmx ? std::nearbyint(roundedTo<double>(sum * scale))
                                      : std::floor(double{roundedTo<float>(sum * scale)});
      });
      zemDecimateBlur(src, dst, 1, 1, 1, 1, ZEM_INTER_NN, box, 2);
      EXPECT_TRUE(sameSamples(dst, expected)) << depth << " " << width;
    }
  }
}

// Tiles of the destination cut its rows into pieces, which short rows make in a form of their own
// (and boxes far apart, each added up alone); the untiled rows here are long enough for vectors.
TEST(VectorDecimateBlur, ShortRowsGiveTheSamplesOfLongOnes) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    for (const int channels : {1, 3}) {
      for (const Size box : {Size{1, 2}, Size{3, 1}, Size{2, 3}, Size{9, 2}}) {
        Image src{depth, {131, 9}, {.channels = channels}};
        Image whole{depth, {32, 6}, {.channels = channels}};
        Image pieces{depth, {32, 6}, {.channels = channels, .tile = {5, 3}}};
        zemDecimateBlur(src, whole, 1, 4, 3, 4, ZEM_INTER_NN, box.width, box.height);
        zemDecimateBlur(src, pieces, 1, 4, 3, 4, ZEM_INTER_NN, box.width, box.height);
        EXPECT_TRUE(sameSamples(pieces, whole)) << depth << " " << channels << " " << box.width;
      }
    }
  }
}

}  // namespace
}  // namespace zem::test
