// Zoom, the two decimations and the mirror kernels.
#include <climits>
#include <cmath>

#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

// SurvivesExtremeScalesAndRegions picks a depth by i % 4, so a change in the number of entries has
// to be followed there.
constexpr std::array kDepths{ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F};
constexpr int kNearest = ZEM_INTER_NN, kLinear = ZEM_INTER_LINEAR, kCubic = ZEM_INTER_CUBIC,
              kArea = ZEM_INTER_SUPER;

using Line = std::function<double(int)>;

// The polynomial through `taps` pixels around a position, which keep within [0, extent) if given.
double polynomial(const Line& line, double position, int taps, int extent = 0) {
  // The small addend keeps a position such as 3.9999999999, meant as 4, on pixel 4. Four taps
  // start one pixel before the position: 2.5 takes pixels 1 to 4.
  int first = int(position + 1e-7) - (taps - 1) / 2;
  // Near an edge the taps shift inward instead of repeating the edge pixel: a cubic at 0.5 uses
  // pixels 0 to 3. The extent must be at least the number of taps, since std::clamp needs ordered
  // bounds.
  if (extent > 0) first = std::clamp(first, 0, extent - taps);
  double sum = 0;
  for (int i = first; i < first + taps; ++i) {
    double weight = 1;
    // The Lagrange weight of pixel i, which is 1 at i and 0 at the other taps. With two taps at
    // 2.25 the weights are 0.75 and 0.25; with one tap the weight stays 1.
    for (int j = first; j < first + taps; ++j) weight *= j == i ? 1 : (position - j) / (i - j);
    sum += weight * line(i);
  }
  return sum;
}

// Relies on nearest, linear and cubic being 0, 1 and 2, which gives 1, 2 and 4 taps. Bits take one
// tap in every mode.
int tapsOf(int depth, int mode) { return depth == ZEM_DEPTH_1U ? 1 : 1 << mode; }
double truncated(double value, int depth) {
  // Integer samples are cut off, not rounded: 10.5 becomes 10. The addend saves a whole number
  // that came out a trifle low; floats pass unchanged.
  return depth == ZEM_DEPTH_32F ? value : std::floor(value + 1e-7);
}
double toleranceOf(int depth) {
  // Bits must match exactly and integers within one step, because a value close to a whole number
  // may be truncated either way.
  return depth == ZEM_DEPTH_1U ? 0 : depth == ZEM_DEPTH_32F ? 0.02 : 1;
}

// What `dst` becomes if the top left `size` of its region follows the model where its mask allows.
Image expectedIn(const Image& dst, Size size, const std::function<double(int, int, int)>& model) {
  // Starting from a copy makes the comparison also catch writes outside the size or the mask.
  Image expected = dst;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      for (int c = 0; c < dst.channels() && dst.selects(x, y); ++c)
        expected.put(x, y, c, model(x, y, c));
    }
  }
  return expected;
}

Layout unmasked(Layout layout) {
  // A mask on the source would leave out pixels that the models write, as zemZoom applies it to
  // its result too.
  layout.masked = false;
  return layout;
}

TEST(Zoom, MatchesTheModelInEveryLayout) {
  forEachLayout(kDepths, [](int depth, const LayoutPair& layouts) {
    for (const int mode : {kNearest, kLinear, kCubic}) {
      SCOPED_TRACE(mode);
      Image src{depth, {14, 5}, unmasked(layouts.src)};
      // The scales 5/2 and 2/1 make 35 x 10 pixels from 14 x 5, so the last two columns and the
      // last row must stay untouched.
      Image dst{depth, {37, 11}, layouts.dst};
      const int taps = tapsOf(depth, mode);
      const Rect from = src.region();
      const Image expected = expectedIn(dst, {35, 10}, [&](int x, int y, int c) {
        // Positions run from corner to corner, so 35 columns spread over 13 steps between pixels.
        // Nearest adds 0.5 to round. Its vertical factor is exactly 2, and there each source row
        // is simply repeated: rows 0 and 1 give 0 and 0.5, both row 0.
        const double u = x * 13.0 / 34 + (taps == 1 ? 0.5 : 0), v = y * (taps == 1 ? 0.5 : 4.0 / 9);
        const Line column = [&](int j) {
          // The polynomial works in image coordinates, so that taps near the region's edge may use
          // pixels outside the region but not outside the image; at() wants them relative to the
          // region.
          const Line row = [&](int i) { return src.at(i - from.x, j - from.y, c); };
          return polynomial(row, from.x + u, taps, src->width);
        };
        return truncated(polynomial(column, from.y + v, taps, src->height), depth);
      });
      zemZoom(src, dst, 5, 2, 2, 1, mode);
      // Linear zooming of 16-bit samples is held to 10 steps in the builds other than the generic
      // one. Nearest has to match exactly at every depth.
      const bool coarse = depth == ZEM_DEPTH_16U && mode == kLinear && build() != Build::kGeneric;
      EXPECT_TRUE(sameSamples(dst, expected, coarse ? 10 : taps == 1 ? 0 : toleranceOf(depth)));
    }
  });
}

TEST(Zoom, TruncatesAndKeepsFlatAreas) {
  Image src{ZEM_DEPTH_8U, {2, 2}, Samples{10, 11, 10, 11}}, dst{ZEM_DEPTH_8U, {3, 2}};
  // The middle column lies halfway between 10 and 11, and 10.5 is truncated to 10.
  zemZoom(src, dst, 3, 2, 1, 1, kLinear);
  EXPECT_EQ(dst.samples(), (Samples{10, 10, 11, 10, 10, 11}));
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    for (const int mode : {kLinear, kCubic}) {
      const double value = depth == ZEM_DEPTH_8U ? 201 : mode == kCubic ? 60001 : 60000;
      Image flat{depth, {9, 6}, Samples(54, value)}, large{depth, {21, 14}};
      // The scale of 7/3 fills the whole 21 x 14 destination. Weights that summed to slightly less
      // than 1 would show here, since truncation would turn 201 into 200.
      zemZoom(flat, large, 7, 3, 7, 3, mode);
      EXPECT_EQ(large.samples(), Samples(21 * 14, value));
    }
  }
}

// Halfway between the middle two of 0, 0, 255, 255 the cubic is 127.5, which generic code and the
// SSE build's kernels truncate, and the MMX build rounds, less 0.49999, in the caller's mode; it
// overshoots to 286.875 between 0, 255, 255, 0 and to -31.875 between 255, 0, 0, 255, which
// saturate in every build and mode. The rows are alike, so that the vertical pass keeps them.
TEST(Zoom, CubicSamplesRoundAsTheBuildDoesAndSaturate) {
  struct Case {
    Samples row;
    int value, mmxUpward;  // in every build and mode, and in the MMX build rounding upward
  };
  const Case cases[] = {
      {{0, 0, 255, 255}, 127, 128}, {{0, 255, 255, 0}, 255, 255}, {{255, 0, 0, 255}, 0, 0}};
  for (const Case& test : cases) {
    Samples rows;
    for (int y = 0; y < 4; ++y) rows.insert(rows.end(), test.row.begin(), test.row.end());
    for (const int rounding : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
      Image src{ZEM_DEPTH_8U, {4, 4}, rows}, dst{ZEM_DEPTH_8U, {7, 4}};
      {
        // Covers just the call, so the checks below do not run in the changed rounding mode.
        const RoundingMode scope{rounding};
        zemZoom(src, dst, 7, 4, 1, 1, kCubic);
      }
      const bool up = build() == Build::kMmx && rounding == FE_UPWARD;
      // Column 3 of 7 lies at 3 * 3 / 6 = 1.5, halfway between the middle two source pixels.
      EXPECT_EQ(dst.at(3, 0), up ? test.mmxUpward : test.value) << test.row[0] << " " << rounding;
    }
  }
}

TEST(Zoom, OneMaskServesBothImagesAcrossTiles) {
  Image src{ZEM_DEPTH_8U, {8, 4}}, mask{ZEM_DEPTH_1U, {16, 8}};
  Image dst{ZEM_DEPTH_8U, {16, 8}, {.tile = {4, 4}}};
  const Image expected = expectedIn(dst, {16, 8}, [&](int x, int y, int) {
    // A pixel is written where the mask allows both its own position and that of its source pixel,
    // read from the same mask: (9, 5) needs the mask at (9, 5) and at (4, 2).
    return mask.at(x, y) && mask.at(x / 2, y / 2) ? src.at(x / 2, y / 2) : dst.at(x, y);
  });
  // The mask has the size of the destination, whose 4 x 4 tiles each need their own part of it.
  src->maskROI = dst->maskROI = mask;
  zemZoom(src, dst, 2, 1, 2, 1, kNearest);
  EXPECT_TRUE(sameSamples(dst, expected));
}

TEST(Zoom, StaysInsideWithOddRegionsAndMasks) {
  Image src{ZEM_DEPTH_8U, {4, 4}, Samples(16, 7)}, dst{ZEM_DEPTH_8U, {6, 6}};
  // The region reaches far past the 4 x 4 image and has to be cut to it; 4 * 3/2 then fills the 6
  // x 6 destination.
  src.setRegion({0, 0, 100, 100});
  zemZoom(src, dst, 3, 2, 3, 2, kNearest);
  EXPECT_EQ(dst.samples(), Samples(36, 7));

  // One column of mask, and a result narrower than one source pixel.
  Image narrow{ZEM_DEPTH_8U, {3, 3}, Samples(9, 0)}, column{ZEM_DEPTH_1U, {1, 4}, Samples(4, 1)};
  src.setRegion({0, 0, 4, 4});
  src.setMask(column);
  // At scale 8 one source pixel would cover 8 columns, but the destination has 3. It starts as
  // zeros, so every 7 must have been written.
  zemZoom(src, narrow, 8, 1, 8, 1, kLinear);
  EXPECT_EQ(narrow.samples(), Samples(9, 7));

  // The failed allocation surfaces as a nested error with an empty message.
  failAllocation(1);
  zemZoom(src, narrow, 8, 1, 8, 1, kLinear);
  EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemZoom", ""));
}

TEST(Resize, FillsTheDestinationBeyondTheScaledSource) {
  for (const int mode : {kNearest, kLinear, kCubic}) {
    for (const Size tile : {Size{}, Size{2, 3}}) {
      Image src{ZEM_DEPTH_32F, {10, 4}, {.tile = tile}}, dst{ZEM_DEPTH_32F, {7, 6}, {.tile = tile}};
      src.fill([](int x, int y, int) { return x + 10 * y; });
      // The width 10 becomes 4 and the height stays 4, while the destination is 7 x 6. The four
      // columns lie at 0, 3, 6 and 9, whole positions where the modes agree. The columns and rows
      // beyond repeat the last scaled one, which the two std::min calls express.
      zemResize(src, dst, 4, 10, 1, 1, mode);
      const Image expected = expectedResult(
          dst, {}, [](int x, int y, int) { return std::min(3 * x, 9) + 10 * std::min(y, 3); });
      EXPECT_TRUE(sameSamples(dst, expected, 1e-3)) << mode;
    }
  }
}

TEST(Resize, ShrinksAlikeFromTiles) {
  for (const int mode : {kNearest, kLinear, kCubic}) {
    Image src{ZEM_DEPTH_32F, {50, 20}, {.tile = {8, 8}}},
        dst{ZEM_DEPTH_32F, {4, 3}, {.tile = {3, 2}}};
    // On a plane linear and cubic give the value at the exact position, so the model needs no
    // taps, and an error at a tile edge would stand out.
    src.fill([](int x, int y, int) { return 3 * x + 2 * y; });
    zemResize(src, dst, 4, 50, 3, 20, mode);
    // Nearest rounds halves up: row 1 lies at 9.5 and takes source row 10.
    const auto at = [&](double position) {
      return mode == kNearest ? int(position + 0.5) : position;
    };
    const Image expected = expectedIn(
        dst, {4, 3}, [&](int x, int y, int) { return 3 * at(x * 49.0 / 3) + 2 * at(y * 9.5); });
    EXPECT_TRUE(sameSamples(dst, expected, 1e-3));
  }
}

TEST(Zoom, ErrorsAndTiles) {
  Image src{ZEM_DEPTH_8U, {4, 2}, {.tile = {4, 2}}}, dst{ZEM_DEPTH_8U, {8, 2}, {.tile = {4, 2}}};
  // The missing source is not what gets reported: the scale of 1/2, which is no enlargement, comes
  // first.
  zemZoom(nullptr, dst, 1, 2, 1, 1, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemZoom", "xDst < xSrc || yDst < ySrc"));
  // One call collects both faults, the depth and the scale.
  zemZoom(src, Image{ZEM_DEPTH_16U, {4, 4}}, 1, 0, 1, 1, 0);
  EXPECT_TRUE(reported({{ZEM_ERR_BAD_ARG, "zemZoom", "srcImage->depth != dstImage->depth"},
                        {ZEM_ERR_BAD_ARG, "zemZoom", "xDst <= 0 || xSrc <= 0"}}));
  zemZoom(src, src, 1, 1, 1, 1, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemZoom", "This function isn`t in-plase function"));
  // A difference in channels is reported in terms of the channel of interest.
  zemZoom(src, Image{ZEM_DEPTH_8U, {4, 4}, {.channels = 3}}, 1, 1, 1, 1, 0);
  EXPECT_TRUE(reported(ZEM_ERR_FAILED, "zemZoom", "srcImage COI != dstImage COI"));
  dst.withholdTile(2);
  zemZoom(src, dst, 2, 1, 1, 1, 0);
  EXPECT_TRUE(reported(ZEM_ERR_FAILED, "zemZoom", "Error get tile to write"));
  src.withholdTile(1);
  zemZoom(src, dst, 2, 1, 1, 1, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemZoom", "(srcImage->tileInfo->tileData == 0)"));

  std::array<int, 10> v{};
  // Columns 3 to 7 cross the edge between two tiles of width 4, with one column before it and four
  // after. The ten values below describe the limits for tile column 1 and row 1 as passed in the
  // call.
  dst.setRegion({3, 1, 5, 1});
  EXPECT_EQ(ownLimitsTile(src, dst, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                          &v[9], 1, 1),
            1);
  EXPECT_EQ(v, (std::array{1, 4, 3, 1, 2, 4, 0, 0, 2, 1}));
}

double areaMean(const Line& line, double from, double scale) {
  double sum = 0;
  // The small margin keeps a rounding residue from pulling in one pixel more, which might lie past
  // the end of the line.
  for (int i = int(from); i < from + scale - 1e-9; ++i) {
    // Weighs a pixel by the part of it that the interval covers. From 1.25 with scale 1.25, pixel
    // 1 counts 0.75 and pixel 2 counts 0.5, together the scale that the sum is divided by.
    sum += line(i) * (std::min(from + scale, i + 1.0) - std::max<double>(from, i));
  }
  return sum / scale;
}

TEST(Decimate, MatchesTheModelInEveryLayout) {
  forEachLayout(kDepths, [](int depth, const LayoutPair& layouts) {
    if (layouts.src.alpha && layouts.dst.alpha) return;  // alpha has a test of its own
    for (const int mode : {kNearest, kLinear, kCubic, kArea}) {
      SCOPED_TRACE(mode);
      Image src{depth, {40, 10}, layouts.src};
      // One column and one row more than the 20 x 8 result of the scales 1/2 and 4/5, to show that
      // they stay untouched.
      Image dst{depth, {21, 9}, unmasked(layouts.dst)};
      const Rect from = src.region();
      const auto along = [&](const Line& line, int i, double scale, int origin, int extent) {
        // The area mean takes positions within the region, as its pixels do not reach beyond it.
        if (mode == kArea) return areaMean(line, i * scale, scale);
        // Nearest rounds, except at scale 2, where positions are whole. At 1.25 the second pixel
        // lies at 1.75 and takes pixel 1, the third at 3 and takes pixel 3.
        const double position = i * scale + (mode == kNearest && scale != 2 ? 0.5 : 0);
        // The other modes run in image coordinates, so that polynomial() can keep the taps inside
        // the image rather than the region.
        const Line inImage = [&](int k) { return line(k - origin); };
        return polynomial(inImage, origin + position, tapsOf(depth, mode), extent);
      };
      const Image expected = expectedIn(dst, {20, 8}, [&](int x, int y, int c) {
        const Line column = [&](int j) {
          return along([&](int i) { return src.at(i, j, c); }, x, 2, from.x, src->width);
        };
        const double value = along(column, y, 1.25, from.y, src->height);
        // Area means of integer samples are rounded where the other modes truncate. For bits this
        // is a vote, with a half counting as set.
        return truncated(value + (mode == kArea && depth != ZEM_DEPTH_32F ? 0.5 : 0), depth);
      });
      zemDecimate(src, dst, 1, 2, 4, 5, mode);
      EXPECT_TRUE(sameSamples(dst, expected, mode == kNearest ? 0 : toleranceOf(depth)));
    }
  });
}

TEST(Decimate, TilesChangeNothing) {
  for (const int depth : kDepths) {
    for (const int mode : {kNearest, kLinear, kCubic, kArea}) {
      // The tiles are chosen so that taps and areas of one destination tile fall into several
      // source tiles.
      Image plain{depth, {100, 19}}, tiled{depth, {100, 19}, {.tile = {24, 8}}};
      tiled.fill([&](int x, int y, int) { return plain.at(x, y); });
      Image expected{depth, {90, 17}}, actual{depth, {90, 17}, {.tile = {9, 5}}};
      // 100 x 19 becomes 90 x 17, the whole destination, so the comparison covers only written
      // samples.
      zemDecimate(plain, expected, 9, 10, 9, 10, mode);
      zemDecimate(tiled, actual, 9, 10, 9, 10, mode);
      EXPECT_TRUE(sameSamples(actual, expected)) << depth << " " << mode;
    }
  }
}

TEST(Decimate, KnownValues) {
  Image flat{ZEM_DEPTH_16U, {700, 7}, Samples(4900, 65535)}, small{ZEM_DEPTH_16U, {300, 3}};
  zemDecimate(flat, small, 3, 7, 3, 7, kArea);
  const Samples means = small.samples();
  // Weights that do not quite sum to 1 may cost a few steps, but a mean above 65535 that wrapped
  // would come out near 0.
  EXPECT_GE(*std::min_element(means.begin(), means.end()), 65530);

  // Alpha is processed, and the products of a large fraction do not overflow.
  const Layout withAlpha{.channels = 2, .alpha = true};
  Image src{ZEM_DEPTH_8U, {6, 4}, withAlpha}, dst{ZEM_DEPTH_8U, {4, 1}, withAlpha};
  src.fill([](int x, int, int c) { return 10 + 3 * x + 100 * c; });
  // 2^30 / (3 * 2^29) is 2/3, and 6 * 2^30 no longer fits 32 bits. The columns lie at 0, 1.5, 3
  // and 4.5, so the second is 10 + 4.5 = 14.5, truncated to 14, and its alpha is 100 more.
  zemDecimate(src, dst, 1 << 30, 3 << 29, 1, 4, kLinear);
  EXPECT_EQ(dst.samples(), (Samples{10, 110, 14, 114, 19, 119, 23, 123}));
  // The first area covers pixel 0 and half of pixel 1: (10 + 13 / 2) / 1.5 = 11. The second covers
  // half of pixel 1 and pixel 2, which gives 15.
  zemDecimate(src, dst, 2, 3, 1, 4, kArea);
  EXPECT_EQ(dst.samples(), (Samples{11, 111, 15, 115, 20, 120, 24, 124}));
}

// The cubic through 59997, 60000, 59999, 60001 at 1/64 past the second is 60000 - 4857/1572864;
// the sixth of the weights, a float a little above 1/6, lifts it to 59999.9987, and the nearest
// float to that is 60000.
TEST(Decimate, OnlyTheSseBuildRoundsCubicSamplesToAFloatBeforeTruncating) {
  constexpr std::array kRow{59997, 60000, 59999, 60001, 60001, 60001, 60001, 60001};
  Image src{ZEM_DEPTH_16U, {8, 4}}, dst{ZEM_DEPTH_16U, {7, 4}};
  src.fill([&](int x, int, int) { return kRow[x]; });
  // Column 1 lies at 65/64, just past the second pixel. Eight columns times 64/65 leave seven.
  zemDecimate(src, dst, 64, 65, 1, 1, kCubic);
  EXPECT_EQ(dst.at(1, 3), build() == Build::kSse ? 60000 : 59999);
}

// Of a 2.5 x 10 area of bits, 12.5 are set; times the float nearest 1/25, 0.039999999106, that
// gives 0.4999999888, and the vote 0.9999999888, whose nearest float is 1.
TEST(Decimate, OnlyTheSseBuildRoundsTheVoteOfAnAreaOfBitsToAFloat) {
  Image src{ZEM_DEPTH_1U, {5, 10}}, dst{ZEM_DEPTH_1U, {2, 1}};
  // The first area takes columns 0 and 1 and half of column 2 in the upper five rows: 2.5 * 5 =
  // 12.5, exactly half of it.
  src.fill([](int x, int y, int) { return x < 3 && y < 5 ? 1 : 0; });
  zemDecimate(src, dst, 2, 5, 1, 10, kArea);
  EXPECT_EQ(dst.at(0, 0), build() == Build::kSse ? 1 : 0);
}

TEST(Decimate, ErrorsAndTiles) {
  Image src{ZEM_DEPTH_8U, {8, 2}, {.tile = {4, 2}}}, dst{ZEM_DEPTH_8U, {4, 1}, {.tile = {4, 1}}};
  // The call goes on checking after the first fault and reports three. These reports carry the
  // name Decimate, those of the tile failures below zemDecimate.
  zemDecimate(src, src, 0, 1, 2, 1, 0);
  EXPECT_TRUE(reported({{ZEM_ERR_BAD_ARG, "Decimate", "srcImage == dstImage"},
                        {ZEM_ERR_BAD_ARG, "Decimate", "xDst <= 0"},
                        {ZEM_ERR_BAD_ARG, "Decimate", "yDst > ySrc"}}));
  std::string log;
  src.logTiles(log, "s");
  dst.logTiles(log, "d");
  zemDecimate(src, dst, 1, 2, 1, 2, kNearest);
  // The destination tile is taken first and held while the source tiles are read and released one
  // after the other.
  EXPECT_EQ(log, "dW(0,0) sR(0,0) sF(0,0) sR(1,0) sF(1,0) dF(0,0) ");
  src.withholdTile(2);
  zemDecimate(src, dst, 1, 2, 1, 2, kNearest);
  EXPECT_TRUE(reported(ZEM_ERR_INTERNAL, "zemDecimate", "srcImage->tileInfo->callBack crash"));
  dst.withholdTile(1);
  zemDecimate(src, dst, 1, 2, 1, 2, kNearest);
  EXPECT_TRUE(reported(ZEM_ERR_INTERNAL, "zemDecimate", "dstImage->tileInfo->callBack crash"));
}

// The mean of the box around a pixel of the region, outside the image by the border modes or as 0.
double boxMean(const Image& src, Point at, int channel, Size box, bool bordered) {
  // Model channels count from the channel of interest, while borderedSample counts from the
  // image's first channel.
  const int c = channel + (src->roi && src->roi->coi ? src->roi->coi - 1 : 0);
  // Half the box is taken in whole pixels, so an even box leans to the top left: width 3 covers -1
  // to 1, width 2 covers -1 and 0.
  const Point first = src.region().origin() + at - Point{box.width / 2, box.height / 2};
  double sum = 0;
  for (int y = first.y; y < first.y + box.height; ++y) {
    for (int x = first.x; x < first.x + box.width; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < src->width && y < src->height;
      if (inside || bordered) sum += src.borderedSample(x, y, c);
    }
  }
  // Divides by the full box even if part of it was left out, so without borders the result darkens
  // towards the edges.
  return sum / (box.width * box.height);
}

void checkBlur(Image& src, Image& dst, int mode, Size box) {
  const int depth = src->depth, taps = tapsOf(depth, mode);
  // The size that the scales 1/2 and 3/4 in the call below produce. It must exceed 1 both ways, as
  // the positions divide by size - 1.
  const Size from = src.region().size(), size{from.width / 2, from.height * 3 / 4};
  const double half = taps == 1 ? 0.5 : 0;
  const Image expected = expectedIn(dst, size, [&](int x, int y, int c) {
    const Line column = [&](int j) {
      const Line row = [&](int i) {
        // The border modes count as soon as either image is tiled; between two images in memory,
        // pixels outside are 0.
        return boxMean(src, {i, j}, c, box, src->tileInfo || dst->tileInfo);
      };
      // No extent is given, so the taps stay around the position even at the edges, and boxMean()
      // deals with pixels outside the image.
      return polynomial(row, half + x * (from.width - 1.0) / (size.width - 1), taps);
    };
    const double value =
        polynomial(column, half + y * (from.height - 1.0) / (size.height - 1), taps);
    // Bits are rounded: a box with half its pixels set or more gives 1.
    return truncated(value + (depth == ZEM_DEPTH_1U ? 0.5 : 0), depth);
  });
  zemDecimateBlur(src, dst, 1, 2, 3, 4, mode, box.width, box.height);
  EXPECT_TRUE(sameSamples(dst, expected, toleranceOf(depth))) << mode << " " << box.width;
}

TEST(DecimateBlur, MatchesTheModelInEveryLayout) {
  forEachLayout(kDepths, [](int depth, const LayoutPair& layouts) {
    Layout to = unmasked(layouts.dst), from = layouts.src;
    // Alpha is kept where both layouts have it, so that the two images agree.
    from.alpha = to.alpha = from.alpha && to.alpha;
    // Without a channel of interest the numbers of channels have to match, or the call would be
    // refused.
    if (from.coi == 0 && to.coi == 0) from.channels = to.channels;
    for (const int mode : {kNearest, kLinear, kCubic}) {
      Image src{depth, {22, 8}, from}, dst{depth, {12, 7}, to};
      // Reflection gives pixels outside the image values that differ from the 0 used without
      // tiles.
      src.setBorder(ZEM_BORDER_REFLECT);
      checkBlur(src, dst, mode, {3, 2});
    }
  });
}

TEST(DecimateBlur, LongRowsAndOtherBoxes) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F}) {
    for (const int mode : {kNearest, kLinear, kCubic}) {
      // A box of one pixel blurs nothing, the second is long and flat, and the third has an even
      // width, which puts it off centre.
      for (const Size box : {Size{1, 1}, Size{11, 1}, Size{2, 3}}) {
        Image src{depth, {278, 8}, {.planar = box.width == 2}};
        // 139 columns are odd in number and leave a remainder after blocks of an even size.
        Image dst{depth, {139, 6}, {.planar = box.width == 2}};
        checkBlur(src, dst, mode, box);
      }
    }
  }
}

// Whether two results agree within `tolerance` at the pixels whose positions lie `margin` or more
// pixels inside a source of `from` pixels, the positions being spread from corner to corner.
testing::AssertionResult agreeInside(const Image& actual, const Image& expected, Size from, Size to,
                                     double tolerance, int margin) {
  const auto inside = [&](int i, int dstLength, int srcLength) {
    // Divides by dstLength - 1, so the result must be more than one pixel long both ways.
    const double position = i * (srcLength - 1.0) / (dstLength - 1);
    return position >= margin && position <= srcLength - 1 - margin;
  };
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      if (!inside(x, to.width, from.width) || !inside(y, to.height, from.height)) continue;
      for (int c = 0; c < actual.channels(); ++c) {
        if (std::abs(actual.at(x, y, c) - expected.at(x, y, c)) > tolerance) {
          return testing::AssertionFailure()
                 << "pixel " << x << "," << y << " channel " << c << " is " << actual.at(x, y, c)
                 << ", not " << expected.at(x, y, c);
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

// Rounding downward or toward zero once put the first cubic position on pixel -1, whose box of one
// or two rows lay wholly above the image, and the box sums then ran a row past the source's end.
TEST(DecimateBlur, StaysInsideTheSourceUnderEveryRoundingMode) {
  const Layout layouts[] = {{}, {.channels = 3}, {.channels = 3, .planar = true}};
  // Ratios, and the boxes that they give by default when rounding to nearest.
  const std::array<int, 6> cases[] = {{1, 2, 1, 2, 2, 2}, {2, 3, 3, 4, 2, 1}};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F}) {
    for (const Layout& layout : layouts) {
      for (const int mode : {kLinear, kCubic}) {
        for (const auto& [xDst, xSrc, yDst, ySrc, boxWidth, boxHeight] : cases) {
          SCOPED_TRACE(testing::Message() << depthName(depth) << " " << layout << " " << mode << " "
                                          << xDst << "/" << xSrc);
          // Away from the edges a blurred ramp is straight, so that the choice of taps changes
          // nothing but the roundings. The default box is the same in every mode.
          const Size from{22, 16}, to{from.width * xDst / xSrc, from.height * yDst / ySrc};
          Image src{depth, from, layout}, nearest{depth, to, layout};
          // The largest sample is 40 + 63 + 75 + 14 = 192, so the ramp stays straight and does not
          // saturate even at 8 bits.
          src.fill([](int x, int y, int c) { return 40 + 3 * x + 5 * y + 7 * c; });
          // Made in the default rounding mode, before the loop changes it, as the reference for
          // the other three.
          zemDecimateBlur(src, nearest, xDst, xSrc, yDst, ySrc, mode, boxWidth, boxHeight);
          for (const int rounding : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
            Image dst{depth, to, layout}, byDefault{depth, to, layout};
            {
              const RoundingMode scope{rounding};
              zemDecimateBlur(src, dst, xDst, xSrc, yDst, ySrc, mode, boxWidth, boxHeight);
              // A box of 0 x 0 asks for the default size.
              zemDecimateBlur(src, byDefault, xDst, xSrc, yDst, ySrc, mode, 0, 0);
              // The calls must hand back the caller's rounding mode, whatever they set in between.
              EXPECT_EQ(std::fegetround(), rounding);
            }
            for (const Image* result : {&dst, &byDefault}) {
              // A margin of 4 source pixels keeps out the places where box or taps meet the edge.
              // One step of an integer sample is allowed for the changed rounding.
              EXPECT_TRUE(
                  agreeInside(*result, nearest, from, to, depth == ZEM_DEPTH_32F ? 1e-3 : 1, 4))
                  << rounding << (result == &dst ? " with the box given" : " with the default box");
            }
          }
        }
      }
    }
  }
}

// Rounding upward takes the last two rows of a pure box blur to the image's last row, where the
// vector kernels once ended the piece and left the last destination row unwritten. (Rounding
// downward or toward zero makes the result a row and a column smaller instead.)
TEST(DecimateBlur, WritesEveryRowWhenRoundingUpward) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F}) {
    for (const Layout& layout : {Layout{}, Layout{.channels = 3, .planar = true}}) {
      Image src{depth, {9, 7}, layout}, dst{depth, {9, 7}, layout};
      src.fill(100);
      // Starts from 0, so that a row left unwritten differs from the expected 100.
      dst.fill(0);
      {
        const RoundingMode scope{FE_UPWARD};
        // Scale 1 with a box of one pixel is a plain copy.
        zemDecimateBlur(src, dst, 1, 1, 1, 1, kNearest, 1, 1);
      }
      EXPECT_TRUE(sameSamples(dst, expectedResult(dst, {}, [](int, int, int) { return 100; })))
          << depthName(depth) << " " << layout;
    }
  }
}

// Where a conversion that depends on the x87 precision sent every position to the image's last
// pixel, a box of half the image started there and ran past the image's end.
TEST(DecimateBlur, StaysInsideTheSourceAtEveryPrecision) {
  for (const fpu_control_t precision : {_FPU_DOUBLE, _FPU_SINGLE}) {
    for (const int rounding : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
      for (const int mode : {kNearest, kLinear, kCubic}) {
        // No result is compared: the point is where the box of 6 x 10 is read. It is about half of
        // the 12 x 21 image, so a start at the last pixel would carry it far outside.
        Image src{ZEM_DEPTH_8U, {12, 21}}, dst{ZEM_DEPTH_8U, {6, 10}};
        const X87Precision scope{precision};
        const RoundingMode roundingScope{rounding};
        zemDecimateBlur(src, dst, 1, 2, 1, 2, mode, 6, 10);
      }
    }
  }
}

TEST(DecimateBlur, KnownValues) {
  Image src{ZEM_DEPTH_8U, {20, 20}, Samples(400, 100)}, dst{ZEM_DEPTH_8U, {10, 10}};
  zemDecimateBlur(src, dst, 1, 2, 1, 2, kNearest, 5, 5);
  // A mean that falls just short of 100 is truncated, and the generic build gives 99.
  EXPECT_EQ(dst.at(5, 5), build() == Build::kGeneric ? 99 : 100);
  zemDecimateBlur(src, dst, 2, 5, 2, 5, kNearest, 0, 0);
  // Without tiles the five pixels outside the image count as 0, so the mean is 4 * 100 / 9 = 44.4,
  // truncated to 44.
  EXPECT_EQ(dst.at(0, 0), 44);  // four pixels of a 3 x 3 box
  const Image before = dst;
  // Twenty columns at 1/20 leave one, which cannot be spread from corner to corner, and the
  // destination stays as it was.
  zemDecimateBlur(src, dst, 1, 20, 1, 2, kNearest, 1, 1);
  EXPECT_TRUE(sameSamples(dst, before));

  // The sum of this box does not fit 32 bits.
  Image bright{ZEM_DEPTH_16U, {520, 520}}, small{ZEM_DEPTH_16U, {5, 5}};
  bright.fill(65535);
  zemDecimateBlur(bright, small, 1, 104, 1, 104, kLinear, 256, 256);
  // The middle pixel lies at 2 * 519 / 4 = 259.5, so its box of 256 keeps inside the image and a
  // flat area must come out unchanged.
  EXPECT_EQ(small.at(2, 2), 65535);
}

TEST(DecimateBlur, Errors) {
  const auto fails = [](ZemImage* src, ZemImage* dst, int status, const char* message) {
    zemDecimateBlur(src, dst, 1, 2, 1, 2, kLinear, 2, 2);
    EXPECT_TRUE(reported(status, "zemDecimateBlur", message));
  };
  Image plain{ZEM_DEPTH_8U, {8, 8}}, tiled{ZEM_DEPTH_8U, {8, 8}, {.tile = {4, 4}}};
  fails(Image{ZEM_DEPTH_8U, {8, 8}, {.channels = 3}}, plain, ZEM_ERR_BAD_CHANNELS,
        "srcImage->nChannels != dstImage->nChannels");
  fails(Image{ZEM_DEPTH_8S, {8, 8}}, Image{ZEM_DEPTH_8S, {8, 8}}, ZEM_ERR_BAD_ARG,
        "(srcImage->depth & ZEM_DEPTH_SIGN)");
  tiled.withholdTile(1);
  fails(plain, tiled, ZEM_ERR_BAD_ARG, "(dstImage->tileInfo->tileData == 0)");
  // Set again because each failing call here needs its own refused tile, this time on the source
  // side.
  tiled.withholdTile(1);
  fails(tiled, plain, ZEM_ERR_BAD_ARG, "(srcImage->tileInfo->tileData == 0)");
  // The region starts at column 8 of an image 8 wide.
  plain.setRegion({8, 0, 2, 2});
  fails(plain, tiled, ZEM_ERR_BAD_ARG, "srcImage->roi->xOffset >= srcImage->width");
}

TEST(Resample, SurvivesEveryFailedAllocation) {
  Image src{ZEM_DEPTH_8U, {15, 15}, {.masked = true, .tile = {8, 8}}};
  Image dst{ZEM_DEPTH_8U, {9, 9}, {.masked = true, .tile = {5, 9}}};
  // The masks and tiles on both images bring in the allocations for them as well as those of the
  // kernels.
  const std::function<void()> calls[] = {
      [&] { zemZoom(src, dst, 3, 2, 3, 2, kCubic); },
      [&] { zemDecimate(src, dst, 2, 3, 2, 3, kArea); },
      [&] { zemDecimateBlur(src, dst, 2, 3, 2, 3, kCubic, 0, 0); }};
  for (const auto& call : calls) {
    // Requires more than two failed allocations for each call, each of them ending in an error
    // status.
    EXPECT_GT(
        forEachFailingAllocation(call, [](int status, const Reports&) { EXPECT_LT(status, 0); }),
        2);
  }
}

TEST(Resample, SurvivesExtremeScalesAndRegions) {
  // The huge terms make products with image sizes overflow 32 bits, and quotients vanish or
  // explode.
  const int terms[] = {1, 2, 3, 7, 100, INT_MAX - 1, INT_MAX};
  const auto term = [&] { return terms[randomInt(0, 6)]; };
  const auto layout = [](bool planar) {
    const Size tile = randomInt(0, 1) ? Size{randomInt(1, 9), randomInt(1, 9)} : Size{};
    return Layout{.planar = planar, .masked = randomInt(0, 1) == 1, .tile = tile};
  };
  for (int i = 0; i < 300; ++i) {
    const int depth = kDepths[i % 4], mode = randomInt(0, 2);
    // The order changes every four rounds while the depth changes each round, so each depth meets
    // both orders. Source and destination share the order, as they must.
    Image src{depth, {randomInt(1, 20), randomInt(1, 20)}, layout(i % 8 < 4)};
    Image dst{depth, {randomInt(1, 12), randomInt(1, 12)}, layout(i % 8 < 4)};
    if (i % 3 == 0)
      src.setRegion({randomInt(0, src->width - 1), randomInt(0, src->height - 1), term(), term()});
    const int a = term(), b = term(), c = term(), d = term();
    // zemResize takes ratios either way, while the two decimations need the smaller term first,
    // hence the std::min and std::max below.
    zemResize(src, dst, a, b, c, d, mode);
    zemDecimate(src, dst, std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d),
                randomInt(0, 3));
    zemDecimateBlur(src, dst, std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d), mode,
                    term(), term());
    // None of these requests counts as an error, even if nothing is left to write.
    ASSERT_TRUE(reported({}));
  }
}

TEST(Mirror, EveryAxisApartAndInPlace) {
  // The kernels share one function type, which lets a single table hold them.
  const std::pair<int, decltype(&Plane_8US)> kernels[] = {{ZEM_DEPTH_8U, Plane_8US},
                                                          {ZEM_DEPTH_16U, Plane_16US},
                                                          {ZEM_DEPTH_32S, Plane_32S},
                                                          {ZEM_DEPTH_32F, Plane_32F}};
  for (const auto& [depth, kernel] : kernels) {
    for (const int axis : {-1, 0, 1, 2}) {
      for (const bool masked : {false, true}) {
        const Layout layout{.channels = 2, .planar = true, .margin = {2, 1}, .masked = masked};
        Image src{depth, {7, 3}, layout}, dst{depth, {7, 3}, layout};
        const auto mirroredInto = [&](const Image& old) {
          return expectedIn(old, {7, 3}, [&](int x, int y, int c) {
            // Axis 0 turns the rows over, 1 the columns and -1 both: in the 7 x 3 region with -1,
            // pixel (0, 0) comes from (6, 2). For 2 the old sample is kept, so u and v do not
            // matter.
            const int u = axis != 0 ? 6 - x : x, v = axis != 1 ? 2 - y : y;
            // The source's mask is asked at the source pixel, while expectedIn() asks the
            // destination's at the pixel being written.
            return axis != 2 && src.selects(u, v) ? src.at(u, v, c) : old.at(x, y, c);
          });
        };
        // Both expectations are made before the kernels run, as the second call overwrites the
        // source. In place a masked image is expected to stay as it is.
        const Image apart = mirroredInto(dst), inPlace = masked ? src : mirroredInto(src);
        kernel(src, dst, 2, 0, 1, 7, 3, axis);
        EXPECT_TRUE(sameSamples(dst, apart));
        kernel(src, src, 2, 0, 0, 7, 3, axis);
        EXPECT_TRUE(sameSamples(src, inPlace));
      }
    }
  }
}

}  // namespace
}  // namespace zem::test
