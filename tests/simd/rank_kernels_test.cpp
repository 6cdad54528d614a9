// The vector rank filters at every row length, against sorting and against the plain colour median.
#include <cmath>

#include "../support/windows.h"

namespace zem::test {
namespace {

// Each shape holds an odd number of samples, 3, 5, 9 or 25, so its median is a single middle
// sample.
constexpr Size kShapes[] = {{3, 1}, {1, 3}, {5, 1}, {1, 5}, {3, 3}, {5, 5}};

// Filters all the windows that lie inside an image, the last of which ends at the guard page.
void expectRanks(int depth, int channels, Size size, Size window, bool twoValues = false) {
  const Layout layout{.channels = channels};
  // The source exceeds the result by one less than the window in each direction, so a window whose
  // anchor is 0, 0 stays inside it: 70 columns under a 5-wide window need 74.
  Image src{depth, {size.width + window.width - 1, size.height + window.height - 1}, layout};
  if (twoValues) src.fill([](int, int, int) { return randomInt(0, 1); });
  Image least{depth, size, layout}, median{least}, greatest{least};
  zemMinFilter(src, least, window.width, window.height, 0, 0);
  zemMedianFilter(src, median, window.width, window.height, 0, 0);
  zemMaxFilter(src, greatest, window.width, window.height, 0, 0);
  for (int y = 0; y < size.height; ++y) {
    // Counts samples rather than pixels, so a failure names the place in the row: with three
    // channels, sample 7 is channel 1 of pixel 2.
    for (int i = 0; i < size.width * channels; ++i) {
      const int x = i / channels, c = i % channels;
      Samples all = windowAt(src, {window, {}}, x, y, c);
      std::sort(all.begin(), all.end());
      // For an even number of samples the median is the upper of the two middle ones: 8 x 8 gives
      // 64 samples and takes index 32 of 0 to 63.
      ASSERT_EQ((std::array{least.at(x, y, c), median.at(x, y, c), greatest.at(x, y, c)}),
                (std::array{all.front(), all[all.size() / 2], all.back()}))
          << depthName(depth) << ", window " << window.width << " x " << window.height
          << ", sample " << i << " of " << size.width << " x " << channels;
    }
  }
}

TEST(RankKernels, SmallWindowsAtEveryWidth) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    for (const Size window : kShapes) {
      for (int width = 1; width <= 70; ++width) expectRanks(depth, 1, {width, 1}, window);
      for (const int channels : {2, 3, 4}) {
        for (const int width : {1, 2, 3, 5, 6, 171, 180})
          expectRanks(depth, channels, {width, 2}, window);
      }
    }
  }
}

// A network of minima and maxima is right if it is right on zeros and ones.
TEST(RankKernels, NetworksOnTwoValues) {
  // The 7200 windows of this image can cover the 512 patterns of a 3 x 3 window many times over,
  // but only sample the 33 million or so of a 5 x 5 one.
  for (const Size window : kShapes) expectRanks(ZEM_DEPTH_8U, 1, {600, 12}, window, true);
}

TEST(RankKernels, OtherWindows) {
  for (const int depth : kIntegerDepths) {
    // The sizes 2 x 3, 4 x 9 and 8 x 8 have no single middle sample, so they also pin down which
    // of the two is taken.
    for (const Size window : {Size{1, 1}, {2, 3}, {4, 9}, {8, 8}, {11, 11}}) {
      for (const int width : {1, 7, 19}) {
        expectRanks(depth, depth == ZEM_DEPTH_1U ? 1 : 2, {width, 1}, window);
      }
    }
  }
  expectRanks(ZEM_DEPTH_16S, 1, {9, 1}, {23, 23});
  // More samples than a lane can count.
  expectRanks(ZEM_DEPTH_16U, 1, {2, 1}, {182, 182});
}

// Plane order takes the plain code in every build.
void expectColorMediansAgree(int depth, Size size, Size window, Layout layout,
                             const std::function<double(int, int, int)>& value) {
  const Size sourceSize{size.width + window.width - 1, size.height + window.height - 1};
  Layout planar{.channels = layout.channels, .alpha = layout.alpha, .planar = true};
  // The source never gets a mask, even if the layout asks for one; only the destination does.
  Image src{depth, sourceSize, {.channels = layout.channels, .alpha = layout.alpha}};
  // An empty function leaves the samples that the image was built with.
  if (value) src.fill(value);
  // The planes hold the same samples as the source, so both calls choose among the same pixels.
  Image planes{depth, sourceSize, src.samples(), planar}, plain{depth, size, planar};
  Image dst{depth, size, layout};
  zemColorMedianFilter(planes, plain, window.width, window.height, 0, 0);
  // This has to come before the second filter call, while the destination still holds its old
  // samples, or those that must be kept could not be checked.
  const Image expected =
      expectedResult(dst, {}, [&](int x, int y, int c) { return plain.at(x, y, c); });
  zemColorMedianFilter(src, dst, window.width, window.height, 0, 0);
  EXPECT_TRUE(sameSamples(dst, expected))
      << depthName(depth) << ", " << layout << ", window " << window.width << " x " << window.height
      << ", width " << size.width;
}

TEST(ColorMedianKernels, ChooseThePixelOfThePlainCodeAndKeepAlpha) {
  const Layout layouts[] = {{.channels = 3},
                            {.channels = 4, .alpha = true},
                            {.channels = 4, .alpha = true, .masked = true}};
  for (const int depth :
       {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S, ZEM_DEPTH_32F}) {
    // The ends of the range give the largest sums, and many ties.
    const auto ends = [&](int, int, int) {
      // Three channels with two values each make only eight colours, so among the nine pixels of a
      // 3 x 3 window at least two are equal.
      return randomInt(0, 1) ? lowestOf(depth) : highestOf(depth);
    };
    for (const Size window : kShapes) {
      for (const Layout& layout : layouts) {
        for (const Size size : {Size{1, 35}, {2, 1}, {8, 2}, {19, 3}}) {
          expectColorMediansAgree(depth, size, window, layout, {});
          expectColorMediansAgree(depth, size, window, layout, ends);
        }
      }
    }
  }
}

TEST(ColorMedianKernels, FloatsWhoseSumsDifferOnlyByRounding) {
  const auto tenths = [](int, int, int) -> double {
    // About one sample in 400 is not finite. Under a 5 x 5 window the source has 45 x 24 pixels of
    // three channels, 3240 samples, so some eight are NaN or infinite and most windows stay
    // finite.
    if (randomInt(0, 400) == 0) return randomInt(0, 1) ? NAN : INFINITY;
    // With so few values many distances tie on paper, and the rounding of their sums, which can
    // depend on the order of adding, decides between them.
    return 0.1 * randomInt(0, 3);
  };
  for (const Size window : kShapes) {
    expectColorMediansAgree(ZEM_DEPTH_32F, {41, 20}, window, {.channels = 3}, tenths);
  }
}

}  // namespace
}  // namespace zem::test
