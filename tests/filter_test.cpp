// The rank filters, the colour median and the fixed filters.
#include <cfenv>
#include <climits>
#include <cmath>
#include <numeric>

#include "support/floatingstate.h"
#include "support/windows.h"

namespace zem::test {
namespace {

using WindowFilter = decltype(zemMaxFilter);

void apply(WindowFilter* filter, Image& src, Image& dst, Window window) {
  filter(src, dst, window.size.width, window.size.height, window.anchor.x, window.anchor.y);
}

// These filters need equal channel counts, so the destination gets the source's.
void forEachEqualLayout(std::span<const int> depths,
                        const std::function<void(Image& src, Image& dst)>& test) {
  forEachLayout(depths, [&](int depth, LayoutPair layouts) {
    // The channel of interest is cut to the new count, so that it cannot name a channel the
    // destination lacks: 4 becomes 3 when the source has three channels.
    layouts.dst.channels = layouts.src.channels;
    layouts.dst.alpha = layouts.src.alpha;
    layouts.dst.coi = std::min(layouts.dst.coi, layouts.dst.channels);
    Image src{depth, {15, 12}, layouts.src}, dst{depth, {16, 11}, layouts.dst};
    setRandomBorders(src);
    test(src, dst);
  });
}

void expectRanks(Image& src, Image& dst, Window window) {
  const int area = int(window.area());
  // Each filter is paired with the index of its result among the sorted samples. For an even area
  // the median is the upper of the two middle samples: index 2 of 4 in a 2 x 2 window.
  const std::pair<WindowFilter*, int> filters[] = {
      {zemMinFilter, 0}, {zemMedianFilter, area / 2}, {zemMaxFilter, area - 1}};
  for (const auto& filter : filters) {
    // The model is built before the call and anew for each filter, because dst still holds the
    // result of the filter before it.
    const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
      Samples samples = windowAt(src, window, x, y, c);
      std::sort(samples.begin(), samples.end());
      return samples[filter.second];
    });
    apply(filter.first, src, dst, window);
    EXPECT_TRUE(sameSamples(dst, expected)) << "rank " << filter.second << " of " << area;
  }
}

TEST(RankFilters, MatchTheModelInEveryLayout) {
  forEachEqualLayout(kIntegerDepths,
                     [](Image& src, Image& dst) { expectRanks(src, dst, randomWindow(4)); });
}

TEST(RankFilters, MatchTheModelForWindowsOfEveryKind) {
  for (const int depth : kIntegerDepths) {
    // Beyond 32 rows the vector builds keep the pointers to a window's rows on the heap.
    for (const Size size :
         {Size{1, 1}, {2, 2}, {3, 3}, {5, 5}, {1, 10}, {14, 1}, {6, 8}, {1, 40}, {2, 33}}) {
      // The picture is smaller than some windows, such as 14 x 1 and 1 x 40, so these cells reach
      // past both edges at once and rely on the borders. The anchor in the bottom row makes the
      // window hang upwards.
      Image src{depth, {11, 7}, {.channels = 2, .planar = depth == ZEM_DEPTH_1U}}, dst{src};
      setRandomBorders(src);
      expectRanks(src, dst, {size, {size.width / 2, size.height - 1}});
    }
  }
}

TEST(RankFilters, MatchTheModelAlongLongRows) {
  Image src{ZEM_DEPTH_8S, {200, 3}, {.channels = 3}}, dst{src};
  expectRanks(src, dst, {{3, 3}, {1, 1}});
}

// Rows of several words whose first pixels lie inside a byte, under a mask, and windows from 3
// cells to 240, and wider ones.
TEST(RankFilters, MatchTheModelOnBitsAlongLongRows) {
  for (const Size window : {Size{3, 1}, {1, 5}, {4, 2}, {7, 5}, {16, 15}, {17, 3}}) {
    // The margins put the first source pixel at bit 5 of a byte and the first destination pixel at
    // bit 3, so whole words cannot be carried over without a shift.
    Image src{ZEM_DEPTH_1U, {250, 13}, {.margin = {5, 3}}};
    Image dst{ZEM_DEPTH_1U, {250, 13}, {.margin = {3, 1}, .masked = true}};
    setRandomBorders(src);
    expectRanks(src, dst, {window, {window.width / 2, window.height / 2}});
  }
}

// The windows that have kernels of their own in the MMX and SSE builds.
constexpr Size kSmallWindows[] = {{3, 1}, {1, 3}, {5, 1}, {1, 5}, {3, 3}, {5, 5}};

TEST(RankFilters, SmallWindowsMatchTheModelInEveryLayout) {
  forEachEqualLayout(kIntegerDepths, [](Image& src, Image& dst) {
    // The empty anchor is the top left cell, so the window reaches only to the right and down. The
    // 5 is the last index of kSmallWindows and must follow its length.
    expectRanks(src, dst, {kSmallWindows[randomInt(0, 5)], {}});
  });
}

TEST(RankFilters, ReadNothingBeyondTheLastSampleOfAChannel) {
  for (const Size window : {Size{3, 3}, {2, 2}}) {
    // With the third of three channels chosen, the last sample read is also the last byte of its
    // row, so a kernel that loads one sample more would leave the row.
    Image src{ZEM_DEPTH_8U, {36, 5}, {.channels = 3, .coi = 3}}, dst{src};
    expectRanks(src, dst, {window, {}});
  }
}

TEST(RankFilters, WalkTheTilesOnceForEachChannelBesideAlpha) {
  std::string log;
  Image src{ZEM_DEPTH_8U, {2, 1}, {.channels = 3, .alpha = true}};
  Image dst{ZEM_DEPTH_8U, {2, 1}, {.channels = 3, .alpha = true, .tile = {1, 1}}};
  dst.logTiles(log);
  zemMinFilter(src, dst, 3, 3, 1, 1);
  // Each of the two colour channels takes and frees both tiles in turn. Alpha adds no third walk,
  // and a tile is given back before the next is requested.
  EXPECT_EQ(log, "W(0,0) F(0,0) W(1,0) F(1,0) W(0,0) F(0,0) W(1,0) F(1,0) ");
}

// A source row is read with all its tiles in hand, and each is given back, also one that came
// without data, which the fixture sees with null tileData.
TEST(RankFilters, GiveBackASourceTileThatCameWithoutData) {
  std::string log;
  Image src{ZEM_DEPTH_8U, {2, 1}, {.tile = {1, 1}}}, dst{ZEM_DEPTH_8U, {2, 1}};
  src.logTiles(log);
  src.withholdTile(2);
  zemMinFilter(src, dst, 3, 1, 1, 0);
  // The tiles go back in the reverse of the order in which they came, and the walk stops without a
  // request for the destination.
  EXPECT_EQ(log, "R(0,0) R(1,0) F(1,0) F(0,0) ");
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemMinFilter", "(srcImage->tileInfo->tileData == 0)"));
}

TEST(RankFilters, Errors) {
  // The expected name is derived from the filter, so this helper serves just zemMaxFilter and
  // zemColorMedianFilter. A third filter would be checked against the wrong name.
  const auto refuses = [](WindowFilter* filter, const char* message, int depth, Layout srcLayout,
                          Layout dstLayout, Window window = {{3, 3}, {1, 1}}) {
    Image src{depth, {3, 3}, srcLayout}, dst{depth, {3, 3}, dstLayout};
    apply(filter, src, dst, window);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG,
                         filter == zemMaxFilter ? "zemMaxFilter" : "zemColorMedianFilter",
                         message));
  };
  const Layout rgb{.channels = 3}, green{.channels = 3, .coi = 2}, four{.channels = 4};
  // The channel counts differ here as well, yet the anchor is what gets reported, so the window is
  // checked first. With no columns even anchor 0 is out of range.
  refuses(zemMaxFilter, "(anchorX>=nCols)||(anchorX<0)", 8, {}, rgb, {{0, 1}, {}});
  refuses(zemMaxFilter, "(anchorY>=nRows)||(anchorY<0)", 8, {}, {}, {{1, 1}, {0, -1}});
  refuses(zemMaxFilter, "srcImage->depth==32", ZEM_DEPTH_32F, {}, {});
  refuses(zemMaxFilter, "Number of interset channel input and output Image is not equal.", 8, rgb,
          green);
  // The depth limits of the two filters differ: the colour median refuses 32S but takes 32F, which
  // zemMaxFilter refuses above.
  refuses(zemColorMedianFilter, "srcImage->depth==(0x80000000|32)", ZEM_DEPTH_32S, rgb, rgb);
  refuses(zemColorMedianFilter, "srcImage->nChannels<3", 8, {}, {});
  refuses(zemColorMedianFilter, "(srcImage->nChannels==4)&&(srcImage->alphaChannel==0)", 8, four,
          four);
  refuses(zemColorMedianFilter, "dstImage->roi->coi!=0", 8, rgb, green);

  const std::pair<WindowFilter*, const char*> filters[] = {
      {zemMaxFilter, "zemMaxFilter"},
      {zemMedianFilter, "zemMedianFilter"},
      {zemColorMedianFilter, "zemColorMedianFilter"}};
  for (const auto& filter : filters) {
    expectFailuresReported(filter.second, rgb, false, [&](Image& src, Image& dst) {
      apply(filter.first, src, dst, {{3, 2}, {1, 1}});
    });
    Image src{ZEM_DEPTH_8U, {2, 2}, rgb}, dst{src};
    // The anchor is valid, so the call gets as far as its memory. The area is about 2^62; a
    // product kept in 32 bits would wrap to 1, and the request would then succeed instead of being
    // reported.
    apply(filter.first, src, dst, {{INT_MAX, INT_MAX}, {0, INT_MAX - 1}});
    EXPECT_TRUE(reported(ZEM_ERR_NO_MEMORY, filter.second, "Allocation failure"));
  }
}

TEST(ColorMedian, MatchesTheModelInEveryLayout) {
  constexpr std::array kDepths{ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S,
                               ZEM_DEPTH_32F};
  forEachEqualLayout(kDepths, [](Image& src, Image& dst) {
    if (src.channels() != 3) return;
    keepSumsExact(src);
    // Few colours make many ties.
    if (randomInt(0, 1)) src.fill([](int, int, int) { return randomInt(-1, 2); });
    // Two times in three the window is one of the small ones, otherwise a random one, so both
    // kinds are met over the run of layouts.
    const Window window =
        randomInt(0, 2) ? Window{kSmallWindows[randomInt(0, 5)], {}} : randomWindow(4);
    const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int channel) {
      // One sum for each pixel of the window: its distance to the others, added up over the three
      // channels. For the greys 0, 1 and 5 the sums are 18, 15 and 27, so 1 is the median.
      Samples sums(static_cast<size_t>(window.area()));
      for (int c = 0; c < 3; ++c) {
        const Samples samples = windowAt(src, window, x, y, c);
        for (size_t i = 0; i < sums.size(); ++i) {
          for (const double other : samples) sums[i] += std::abs(samples[i] - other);
        }
      }
      // The sums do not depend on the channel asked for, so the three channels come from one pixel
      // and the result is a colour found in the window. Among equal sums the first in window order
      // wins, and the filter has to break ties the same way.
      return windowAt(src, window, x, y, channel)[std::ranges::min_element(sums) - sums.begin()];
    });
    apply(zemColorMedianFilter, src, dst, window);
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

// The weights are stored row by row, in the order in which windowAt gives the samples, and the
// weighted sum is divided by the divisor.
struct Weights {
  Samples values;
  int divisor = 1;
};

// The weights around the centre are -1. With 9 values and a centre of 8 they add up to 0, so flat
// areas vanish; with 16 and a divisor of 8 they add up to 1, so flat areas keep their value.
Samples centred(size_t count, double centre) {
  Samples values(count, -1);
  values[count / 2] = centre;
  return values;
}

// By filter code.
const Weights kWeights[] = {
    {{1, 0, -1, 1, 0, -1, 1, 0, -1}},
    {{-1, -1, -1, 0, 0, 0, 1, 1, 1}},
    {{1, 0, -1, 2, 0, -2, 1, 0, -1}},
    {{-1, -2, -1, 0, 0, 0, 1, 2, 1}},
    {centred(9, 8)},
    {{-1, -3, -4, -3, -1, -3, 0, 6, 0, -3, -4, 6, 20, 6, -4, -3, 0, 6, 0, -3, -1, -3, -4, -3, -1}},
    {{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16},
    {{2, 7, 12, 7, 2, 7, 31, 52, 31, 7, 12, 52, 127, 52, 12, 7, 31, 52, 31, 7, 2, 7, 12, 7, 2},
     571},
    {centred(9, 8)},
    {centred(25, 24)},
    {centred(9, 16), 8},
};

// The rounding depends on depth and filter. Floats stay as they are, and the sharpening filter
// cuts towards zero, so -3.5 becomes -3, but leaves bits unchanged. Other 32-bit results go to the
// nearest integer with ties to even, 2.5 to 2, while narrower depths round ties up, 2.5 to 3.
double fixedResult(const Image& src, int filter, int x, int y, int c) {
  const Weights& weights = kWeights[filter];
  const int side = weights.values.size() == 9 ? 3 : 5;
  const Samples samples = windowAt(src, {{side, side}, {side / 2, side / 2}}, x, y, c);
  const double result =
      std::inner_product(samples.begin(), samples.end(), weights.values.begin(), 0.0) /
      weights.divisor;
  if (src->depth == ZEM_DEPTH_32F) return result;
  if (filter == ZEM_FILTER_SHARPEN_3X3) {
    return src->depth == ZEM_DEPTH_1U ? src.at(x, y, c) : std::trunc(result);
  }
  return src->depth == ZEM_DEPTH_32S ? std::nearbyint(result) : std::floor(result + 0.5);
}

void expectFixedFilter(Image& src, Image& dst, int filter) {
  const Image expected = expectedResult(
      dst, {&src}, [&](int x, int y, int c) { return fixedResult(src, filter, x, y, c); });
  EXPECT_EQ(zemFixedFilter(src, dst, filter), ZEM_OK);
  // The 5 x 5 Gaussian has float weights, whose error can tip the rounding of a large sample.
  const bool inexact = filter == ZEM_FILTER_GAUSSIAN_5X5 && bitsPerSample(src->depth) > 8;
  const double tolerance = !inexact ? 0 : src->depth == ZEM_DEPTH_32F ? 0.01 : 1;
  EXPECT_TRUE(sameSamples(dst, expected, tolerance)) << "filter " << filter;
}

TEST(FixedFilter, EveryCodeMatchesTheModelAtEveryDepth) {
  for (const int depth : kAllDepths) {
    // The loop counts on the sharpening code being the last one and on kWeights having an entry
    // for each code up to it.
    for (int filter = 0; filter <= ZEM_FILTER_SHARPEN_3X3; ++filter) {
      SCOPED_TRACE(depthName(depth));
      Image src{depth, {23, 18}}, dst{depth, {23, 18}};
      keepSumsExact(src);
      setRandomBorders(src);
      expectFixedFilter(src, dst, filter);
    }
  }
}

// Under a mask, or into samples that are not side by side, the passes write a work row of their
// own, which each code reaches through its own pass.
TEST(FixedFilter, MatchesTheModelInEveryLayout) {
  forEachEqualLayout(kAllDepths, [](Image& src, Image& dst) {
    keepSumsExact(src);
    for (int filter = 0; filter <= ZEM_FILTER_SHARPEN_3X3; ++filter) {
      expectFixedFilter(src, dst, filter);
    }
  });
}

TEST(FixedFilter, BitTablesHoldTheRowSums) {
  // Three rows are enough, since rows 3 and 4 of these symmetric kernels repeat rows 1 and 0.
  for (int row = 0; row < 3; ++row) {
    for (int pattern = 0; pattern < 32; ++pattern) {
      const auto sumOf = [&](int filter) {
        double sum = 0;
        // Bit j of the pattern stands for column j. In the middle row of the Gaussian, pattern 6
        // has bits 1 and 2 set and gives 52 + 127 = 179.
        for (int j = 0; j < 5; ++j)
          sum += (pattern >> j & 1) * kWeights[filter].values[row * 5 + j];
        return sum;
      };
      EXPECT_EQ(tablLapl5x5_1U[row][pattern], sumOf(ZEM_FILTER_LAPLACIAN_5X5));
      EXPECT_EQ(tablGaus5x5_1U[row][pattern], sumOf(ZEM_FILTER_GAUSSIAN_5X5));
    }
  }
}

TEST(FixedFilter, Saturates32BitResultsAndClearsTheExceptionFlags) {
  Image src{ZEM_DEPTH_32S, {2, 1}, Samples{INT_MAX, INT_MIN}}, dst{src};
  EXPECT_EQ(zemFixedFilter(src, dst, ZEM_FILTER_LAPLACIAN_3X3), ZEM_OK);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  // 2147483520 is 2^31 - 128, the largest float below 2^31. Results pass through float, so
  // saturation ends there and not at INT_MAX, while INT_MIN is itself a float.
  EXPECT_EQ(dst.samples(), (Samples{2147483520, INT_MIN}));
  // The Gaussian rounds: a flat INT_MAX is 2^31 as a float, which no 32-bit integer holds.
  for (const double level : {double{INT_MAX}, double{INT_MIN}}) {
    Image flat{ZEM_DEPTH_32S, {3, 3}, Samples(9, level)}, blurred{flat};
    EXPECT_EQ(zemFixedFilter(flat, blurred, ZEM_FILTER_GAUSSIAN_3X3), ZEM_OK);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    // Just the centre is compared, as its window lies wholly inside the picture and the border has
    // no say in it.
    EXPECT_EQ(blurred.at(1, 1), level > 0 ? 2147483520 : INT_MIN);
  }
}

// The float passes sum at the caller's precision, but their results are rounded the same at each.
TEST(FixedFilter, The32BitGaussianKeepsItsValueAtEveryPrecision) {
  // 304262432 is 32 times the odd number 9508201, which fills 24 bits; three times that needs 25,
  // more than single precision keeps. 269484032 is 2^28 + 2^20, whose small multiples fit easily.
  const struct {
    fpu_control_t field;
    double value;  // whose sums need no more bits than the field keeps
  } cases[] = {{_FPU_EXTENDED, 304262432},
               {_FPU_DOUBLE, 304262432},
               {_FPU_SINGLE, 269484032},
               {_FPU_SINGLE, -1234567}};
  for (const auto& c : cases) {
    const X87Precision precision{c.field};
    Image src{ZEM_DEPTH_32S, {3, 3}, Samples(9, c.value)}, dst{src};
    EXPECT_EQ(zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_3X3), ZEM_OK);
    // The weights add up to the divisor 16, so a flat picture must come back unchanged, and a sum
    // rounded on the way would show as a difference.
    EXPECT_EQ(dst.at(1, 1), c.value) << c.field;
  }
}

TEST(FixedFilter, Errors) {
  Image src{ZEM_DEPTH_8U, {3, 3}, {.channels = 2}};
  // The returned status tells the cases apart, while the reported one is ZEM_ERR_BAD_ARG
  // throughout. An image built in the argument list lives until the call to this helper ends.
  const auto refuses = [&](int returned, const char* message, ZemImage* dst, int filter = 0) {
    EXPECT_EQ(zemFixedFilter(src, dst, filter), returned);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemFixedFilter", message));
  };
  refuses(ZEM_ERR_BAD_ARG, "(srcImage==dstImage)", src);
  // This image differs from the source in channels too, so the expected message also fixes that
  // depth is checked before channels.
  refuses(ZEM_ERR_BAD_DEPTH, "srcImage->depth!=dstImage->depth", Image{16, {3, 3}});
  refuses(ZEM_ERR_BAD_CHANNELS, "srcImage->nChannels!=dstImage->nChannels", Image{8, {3, 3}});
  refuses(ZEM_ERR_BAD_ALPHA, "srcImage->alphaChannel!=dstImage->alphaChannel",
          Image{8, {3, 3}, {.channels = 2, .alpha = true}});
  refuses(ZEM_ERR_NESTED, "srcImage->dataOrder!=dstImage->dataOrder",
          Image{8, {3, 3}, {.channels = 2, .planar = true}});
  refuses(ZEM_ERR_BAD_ARG, "Unknow filter.", Image{src}, 11);

  Image dst{src};
  // An error status left from earlier makes the filter return it at once and leave the destination
  // untouched. It must be cleared again before the next case, which expects a status of its own.
  zemSetErrStatus(ZEM_ERR_FAILED);
  EXPECT_EQ(zemFixedFilter(src, dst, 0), ZEM_ERR_FAILED);
  EXPECT_TRUE(sameSamples(dst, src));
  zemSetErrStatus(ZEM_OK);
  src.setRegion({0, 0, 3, 3}, 3);
  EXPECT_EQ(zemFixedFilter(src, dst, 0), ZEM_ERR_BAD_COI);
  EXPECT_EQ(takeReports().size(), 2u);

  // Sharpening bits amounts to a copy, which is why the complaint about the origins comes under
  // the name zemCopy.
  Image bits{ZEM_DEPTH_1U, {3, 3}}, flipped{1, {3, 3}, {.origin = ZEM_ORIGIN_BOTTOM_LEFT}};
  EXPECT_EQ(zemFixedFilter(bits, flipped, ZEM_FILTER_SHARPEN_3X3), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemCopy", "srcImage->origin != dstImage->origin"));

  expectFailuresReported("zemFixedFilter", {}, false, [](Image& from, Image& to) {
    // Whichever step fails, the returned status must be the one that is left set for the caller.
    const int status = zemFixedFilter(from, to, ZEM_FILTER_SOBEL_V);
    EXPECT_EQ(status, zemGetErrStatus());
  });
}

}  // namespace
}  // namespace zem::test
