// The FIR engine.
#include <cmath>

#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

// A kernel as a caller thinks of it.
struct Taps {
  // The defaults make an identity filter, one tap of 1 on the pixel itself with no shift, so empty
  // braces passed as Taps leave that direction unfiltered.
  std::vector<int> values{1};
  // Index of the tap that falls on the output's own pixel. Taps at lower indices weigh pixels
  // further right or down, since filtered reads at position plus anchor minus index.
  int anchor = 0;
  // Right shift of the finished integer sum. The float kernel has no such field, so prepare drops
  // it for 32F.
  int shift = 0;
};

using Record = std::unique_ptr<RCkernel, decltype(&DeleteRCkernel)>;

// Hands the taps over mirrored: the values reversed and the anchor counted from the other end. {2,
// -1, 3, 1, -2} with anchor 3 becomes {-2, 1, 3, -1, 2} with anchor 1, so the tap of 1 stays on
// the pixel. Length and anchor are given for both directions, so one description serves a row or a
// column.
Record prepare(ZemImage* image, const Taps& taps, bool isColumn, int mode = 0) {
  const int n = static_cast<int>(taps.values.size()), mirrored = n - 1 - taps.anchor;
  std::vector<int> ints{taps.values.rbegin(), taps.values.rend()};
  std::vector<float> floats{ints.begin(), ints.end()};
  const ZemConvKernel kernel{n, n, mirrored, mirrored, ints.data(), taps.shift};
  const ZemConvKernelFP kernelFP{n, n, mirrored, mirrored, floats.data()};
  // The two kernel types are unrelated, so one branch is cast to a void pointer to give the
  // conditional a common type. The image's depth decides which of them CreateRCkernel is given.
  const void* chosen =
      image->depth == ZEM_DEPTH_32F ? static_cast<const void*>(&kernelFP) : &kernel;
  return {CreateRCkernel(image, mode, isColumn, chosen), DeleteRCkernel};
}

// Needs n of at least 1, so that the anchor can lie on a tap. The empty braces replace the default
// single tap; without them the loop would append to it and give n + 1 values.
Taps randomTaps(int n) {
  Taps taps{{}, randomInt(0, n - 1), randomInt(0, 3)};
  for (int i = 0; i < n; ++i) taps.values.push_back(randomInt(-3, 6));
  return taps;
}

// Sets the image's own region explicitly, with the layout's channel of interest. The drivers
// refuse an image that was built without this step, as RefusesWhatItCannotFilter checks.
Image withRegion(int depth, Size size, const Layout& layout = {}) {
  Image image{depth, size, layout};
  image.setRegion(image.region(), layout.coi);
  return image;
}

// The model that the drivers are held to: a direct convolution over both tap lists for one output
// sample at a time, with no intermediate row or column pass. Passing default Taps for one
// direction reduces it to a pure row or column filter.
Image filtered(const Image& src, const Image& dst, const Taps& row, const Taps& column) {
  const Rect region = src.region();
  return expectedResult(dst, {&src}, [&](int x, int y, int c) -> double {
    // A destination channel that the source has no counterpart for keeps its value, so the model
    // has to be worked out before the driver writes to dst.
    if (c >= src.channels()) return dst.at(x, y, c);
    double sum = 0;
    for (int i = 0; i < std::ssize(column.values); ++i) {
      for (int j = 0; j < std::ssize(row.values); ++j) {
        // With taps {1, 1} and anchor 1, output x reads x + 1 and then x. Positions outside the
        // image go through borderedSample. A channel of interest counts from 1 and 0 means none,
        // so 2 selects channel 1 and both 0 and 1 start at channel 0.
        sum += column.values[i] * row.values[j] *
               src.borderedSample(region.x + x + row.anchor - j, region.y + y + column.anchor - i,
                                  std::max(src->roi->coi - 1, 0) + c);
      }
    }
    if (src->depth == ZEM_DEPTH_32F) return sum;
    // Keeping the low 32 bits matches sums that wrap in 32-bit arithmetic. The shift is taken
    // modulo 32 and rounds down: shifts of 33 and 32 add to 65 and so act as 1, and -3 shifted by
    // 1 is -2.
    return static_cast<int32_t>(static_cast<int64_t>(sum)) >> ((row.shift + column.shift) & 31);
  });
}

// Where a source region leaves its image.
enum Overhang : unsigned { kInside = 0, kSideways = 1, kUpOrDown = 2 };

// In memory, RowFir takes a region that leaves the image only sideways, ColFir only up or down.
void expectAllThreeMatch(Image& src, Image& dst, const Taps& across, const Taps& down,
                         unsigned overhang = kInside) {
  const bool tiled = dst->tileInfo != nullptr;
  // Integer results must agree exactly. Float ones may differ a little, as the model sums in
  // double.
  const double tolerance = src->depth == ZEM_DEPTH_32F ? 0.1 : 0;
  const Record row = prepare(src, across, false), column = prepare(src, down, true);

  // The tiled drivers take regions that leave the image on any side, so overhang limits just the
  // calls in memory.
  if (tiled || (overhang & kUpOrDown) == 0) {
    // Each stage models its result from dst as the previous stage left it, and does so before the
    // driver runs.
    const Image rows = filtered(src, dst, across, {});
    (tiled ? RowFirTile : RowFir)(src, dst, row.get());
    EXPECT_TRUE(sameSamples(dst, rows, tolerance)) << "rows";
  }
  if (tiled || (overhang & kSideways) == 0) {
    const Image columns = filtered(src, dst, {}, down);
    (tiled ? ColFirTile : ColFir)(src, dst, column.get());
    EXPECT_TRUE(sameSamples(dst, columns, tolerance)) << "columns";
  }

  // The two passes are modelled as one sum with one shift by the total of both, so a separable
  // driver that rounded between its passes would differ for integers.
  const Image both = filtered(src, dst, across, down);
  (tiled ? SepFirTile : SepFir)(src, dst, row.get(), column.get());
  EXPECT_TRUE(sameSamples(dst, both, tolerance)) << "both";
  // The separable call must leave the row record's own shift in place, since the same record may
  // be used again. A float record has a shift of 0 whatever the taps asked for.
  EXPECT_EQ(row->shift, src->depth == ZEM_DEPTH_32F ? 0 : across.shift);
  EXPECT_EQ(zemGetErrStatus(), ZEM_OK);
}

TEST(Fir, MatchesTheModelInEveryLayout) {
  const LayoutPair pairs[] = {
      {{}, {.margin = {3, 1}}},
      {{.margin = {2, 1}, .masked = true}, {}},
      {{.margin = {9, 7}}, {.margin = {5, 2}, .tile = {8, 4}}},
      {{.channels = 3, .planar = true, .masked = true}, {.channels = 3, .planar = true}},
      {{.channels = 3, .planar = true, .coi = 2}, {.channels = 3, .planar = true}},
      {{.channels = 3, .alpha = true, .planar = true, .masked = true, .tile = {7, 3}},
       {.channels = 3, .planar = true, .tile = {9, 4}}},
      {{.channels = 2, .masked = true}, {.channels = 2}},
      {{.channels = 2, .alpha = true}, {.channels = 2}},
      {{.channels = 2, .coi = 2}, {.channels = 2, .coi = 1}},
      {{.channels = 3, .masked = true}, {.channels = 3, .tile = {6, 5}}},
      {{.channels = 3, .alpha = true}, {.channels = 3}},
      {{.channels = 3, .coi = 1, .masked = true}, {.channels = 3, .coi = 3}},
      {{.channels = 4}, {.channels = 4}},
      {{.channels = 4, .alpha = true, .masked = true}, {.channels = 4}},
      {{.channels = 4, .coi = 4}, {.channels = 4}},
  };
  // Counts the scenes that run and varies border mode and tap counts from it, without nesting more
  // loops. Turn 9 gives border mode 1, 3 row taps and 5 column taps.
  int turn = 0;
  for (const int depth : kAllDepths) {
    for (const LayoutPair& pair : pairs) {
      // Bits with several interleaved channels are refused by the drivers, so they have no result
      // to compare.
      if (depth == ZEM_DEPTH_1U && pair.src.channels > 1 && !pair.src.planar) continue;
      SCOPED_TRACE(testing::Message()
                   << depthName(depth) << ": " << pair.src << " -> " << pair.dst);
      Image src = withRegion(depth, {21, 7}, pair.src), dst = withRegion(depth, {21, 7}, pair.dst);
      src.setBorder(turn % 4, 1);
      expectAllThreeMatch(src, dst, randomTaps(1 + turn % 7), randomTaps(1 + turn / 2 % 6));
      ++turn;
    }
  }
}

// Outputs whose windows lie beyond the source read each side's border mode, also where the region
// itself leaves the image, or lies wholly outside it.
TEST(Fir, FollowsTheBordersBeyondTheSource) {
  const struct {
    Rect region;  // in a source of 7 x 5
    // Tells expectAllThreeMatch which in-memory drivers to leave out, and must agree with how the
    // region lies in the 7 x 5 source. Columns 9 to 11 lie wholly to its right, for instance,
    // which is sideways.
    unsigned overhang;
  } cases[] = {
      {{4, 1, 6, 3}, kSideways},
      {{-3, 0, 5, 5}, kSideways},
      {{9, 2, 3, 2}, kSideways},
      {{1, 3, 4, 5}, kUpOrDown},
      {{2, -4, 3, 6}, kUpOrDown},
      {{0, 7, 7, 2}, kUpOrDown},
      {{-2, -2, 11, 9}, kSideways | kUpOrDown},
      {{8, 6, 2, 3}, kSideways | kUpOrDown},
  };
  const Layout layouts[] = {{},
                            {.channels = 3, .planar = true},
                            {.channels = 3, .masked = true},
                            {.channels = 4, .alpha = true, .tile = {3, 2}}};
  int turn = 0;
  for (const int depth : kAllDepths) {
    for (const Layout& layout : layouts) {
      if (depth == ZEM_DEPTH_1U && layout.channels > 1 && !layout.planar) continue;
      for (const auto& [region, overhang] : cases) {
        SCOPED_TRACE(testing::Message()
                     << depthName(depth) << ": " << layout << ", region " << region.x << ','
                     << region.y << ' ' << region.width << 'x' << region.height);
        Layout srcLayout = layout;
        // The mask has to fit the region rather than the 7 x 5 image, so the layout's own mask is
        // turned off and one of the region's size is set once the region is known.
        srcLayout.masked = false;
        Image src{depth, {7, 5}, srcLayout};
        src.setRegion(region);
        if (layout.masked) src.setMask(Image{ZEM_DEPTH_1U, region.size()});
        for (int side = 0; side < 4; ++side) {
          // The four sides get four different modes, and constants of -2, 1, 4 and 7, so a border
          // read from the wrong side shows up.
          src->borderMode[side] = (turn + side) % 4;
          src->borderConst[side] = 3 * side - 2;
        }
        // The values are channels, alpha, planar, channel of interest and margin, in the order of
        // the fields. Mask and tile keep their defaults, so the destination starts out untiled.
        Layout dstLayout{layout.channels, layout.alpha, layout.planar, 0, {1, 2}};
        const Taps across = randomTaps(1 + turn % 5), down = randomTaps(1 + turn / 3 % 5);
        // An untiled source runs through the in-memory drivers first, and then through the tiled
        // ones below. A tiled source takes just the second run.
        if (layout.tile.empty()) {
          Image dst = withRegion(depth, region.size(), dstLayout);
          expectAllThreeMatch(src, dst, across, down, overhang);
        }
        // Tiles of 4 x 3 differ from the source's 3 x 2, so the tile edges of the two images do
        // not coincide throughout.
        dstLayout.tile = {4, 3};
        Image dst = withRegion(depth, region.size(), dstLayout);
        expectAllThreeMatch(src, dst, across, down, overhang);
        ++turn;
      }
    }
  }
}

// One tap, so that each output is the source pixel under it, continued past the edge.
TEST(Fir, ReplicatesTheEdgeForOutputsBeyondTheSource) {
  Image src = withRegion(ZEM_DEPTH_8U, {6, 6});
  // Each value spells its position, tens for the row and units for the column, so 45 can come from
  // nowhere but the pixel at x 5, y 4.
  src.fill([](int x, int y, int) { return 10 * y + x; });
  src.setBorder(ZEM_BORDER_REPLICATE);
  const Record row = prepare(src, {}, false), column = prepare(src, {}, true);

  Image line = withRegion(ZEM_DEPTH_8U, {4, 1});
  // Covers columns 4 to 7 of an image whose last column is 5, so the outputs for 6 and 7 repeat
  // the 5.
  src.setRegion({4, 0, 4, 1});
  RowFir(src, line, row.get());
  EXPECT_EQ(line.samples(), (Samples{4, 5, 5, 5}));
  src.setRegion({4, 4, 4, 1});
  RowFir(src, line, row.get());
  EXPECT_EQ(line.samples(), (Samples{44, 45, 45, 45}));

  Image down = withRegion(ZEM_DEPTH_8U, {1, 4});
  // Covers rows 4 to 7 of column 2. Rows 6 and 7 lie below the image and repeat the 52 of row 5.
  src.setRegion({2, 4, 1, 4});
  ColFir(src, down, column.get());
  EXPECT_EQ(down.samples(), (Samples{42, 52, 52, 52}));

  src.setRegion({4, 4, 4, 4});
  // Shared by the four drivers below, since one tap of 1 makes rows, columns and both give the
  // same block. The region passes the right and the lower edge at once, which RowFir and ColFir
  // would refuse in memory but their tiled counterparts accept.
  const Samples block{44, 45, 45, 45, 54, 55, 55, 55, 54, 55, 55, 55, 54, 55, 55, 55};
  Image dst = withRegion(ZEM_DEPTH_8U, {4, 4});
  SepFir(src, dst, row.get(), column.get());
  EXPECT_EQ(dst.samples(), block);
  Image tiled = withRegion(ZEM_DEPTH_8U, {4, 4}, {.tile = {3, 3}});
  RowFirTile(src, tiled, row.get());
  EXPECT_EQ(tiled.samples(), block);
  // Clears what the previous driver wrote, so that one which writes nothing cannot pass on an old
  // result.
  tiled.fill(0);
  ColFirTile(src, tiled, column.get());
  EXPECT_EQ(tiled.samples(), block);
  tiled.fill(0);
  SepFirTile(src, tiled, row.get(), column.get());
  EXPECT_EQ(tiled.samples(), block);
  EXPECT_EQ(zemGetErrStatus(), ZEM_OK);
}

// RowFir filters rows of the image and ColFir columns of it, so their regions may leave the image
// only along those lines. No driver takes windows whose coordinates an int cannot hold.
TEST(Fir, RefusesRegionsThatLeaveTheImageAcrossItsLines) {
  Image src = withRegion(ZEM_DEPTH_8U, {4, 4}), dst = withRegion(ZEM_DEPTH_8U, {4, 4});
  Image tiled = withRegion(ZEM_DEPTH_8U, {4, 4}, {.tile = {2, 2}});
  // Three taps with the anchor in the middle reach one pixel to either side, which is what takes
  // the extreme regions below past the range of int.
  const Record row = prepare(src, {{1, 2, 1}, 1}, false);
  const Record column = prepare(src, {{1, 2, 1}, 1}, true);
  const std::function<void()> drivers[] = {
      [&] { RowFir(src, dst, row.get()); },
      [&] { ColFir(src, dst, column.get()); },
      [&] { SepFir(src, dst, row.get(), column.get()); },
      [&] { RowFirTile(src, tiled, row.get()); },
      [&] { ColFirTile(src, tiled, column.get()); },
      [&] { SepFirTile(src, tiled, row.get(), column.get()); },
  };
  // Bit i stands for drivers[i], so the two lists must keep the same order.
  enum : unsigned {
    kRow = 1,
    kColumn = 2,
    kBoth = 4,
    kRowTile = 8,
    kColumnTile = 16,
    kBothTile = 32
  };
  const struct {
    Rect region;
    // At x = kHighest - 3 a width of 4 ends exactly on the highest int, and the row window's one
    // pixel beyond it no longer fits. ColFirTile accepts that region because its windows do not
    // widen sideways, while ColFir refuses it merely for leaving the image sideways.
    unsigned refusing;
  } cases[] = {
      {{0, 1, 4, 4}, kRow},
      {{0, -1, 4, 4}, kRow},
      {{1, 0, 4, 4}, kColumn},
      {{-1, 0, 4, 4}, kColumn},
      {{kLowest<int>, 0, 4, 4}, kRow | kColumn | kBoth | kRowTile | kBothTile},
      {{kHighest<int> - 3, 0, 4, 4}, kRow | kColumn | kBoth | kRowTile | kBothTile},
      {{0, kLowest<int>, 4, 4}, kRow | kColumn | kBoth | kColumnTile | kBothTile},
      {{0, kHighest<int> - 3, 4, 4}, kRow | kColumn | kBoth | kColumnTile | kBothTile},
  };
  for (const auto& [region, refusing] : cases) {
    src.setRegion(region);
    for (int i = 0; i < std::ssize(drivers); ++i) {
      SCOPED_TRACE(testing::Message()
                   << "region " << region.x << ',' << region.y << ", driver " << i);
      dst.fill(0);
      tiled.fill(0);
      // Snapshots to show that a refusal comes before any sample is written.
      const Image dstBefore = dst, tiledBefore = tiled;
      drivers[i]();
      // For kRow | kColumn, which is 3, bits 0 and 1 are set, so RowFir and ColFir must refuse and
      // the other four must succeed.
      const bool refused = (refusing >> i & 1) != 0;
      EXPECT_EQ(zemGetErrStatus(), refused ? ZEM_ERR_BAD_ARG : ZEM_OK);
      if (refused) {
        EXPECT_TRUE(sameSamples(dst, dstBefore));
        EXPECT_TRUE(sameSamples(tiled, tiledBefore));
      }
      EXPECT_EQ(takeReports(), Reports{});
    }
  }
}

TEST(Fir, TakesAnyTapCountAndLineLength) {
  for (const int depth : kAllDepths) {
    for (int n = 1; n <= 7; ++n) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ", " << n << " taps");
      // Seven taps on a 2 x 2 image make windows larger than the image itself, and four taps run
      // along a long row of 301 pixels. The other counts use an ordinary size.
      const Size size = n == 7 ? Size{2, 2} : n == 4 ? Size{301, 2} : Size{19, 7};
      Image src = withRegion(depth, size), dst = withRegion(depth, size);
      expectAllThreeMatch(src, dst, randomTaps(n), randomTaps(n));
    }
  }
  const Layout layout{.channels = 4, .alpha = true};
  Image src = withRegion(ZEM_DEPTH_8U, {70, 3}, layout), dst = src;
  // Shift counts beyond 31 act modulo 32: 33 shifts the rows by 1, 32 leaves the columns
  // unshifted, and their total of 65 shifts by 1. The row record must still report 33 afterwards.
  expectAllThreeMatch(src, dst, {{1, 2, 1}, 1, 33}, {{1, 1}, 0, 32});
}

// Mode 2 lays out a row kernel for one channel when only one is processed, as the builds see fit.
TEST(Fir, FiltersOneChannelWithARowKernelOfModeTwo) {
  const Taps across{{2, -1, 3, 1, -2}, 3, 1}, down{{1, 2, 1}, 1, 1};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16S, ZEM_DEPTH_32F}) {
    SCOPED_TRACE(depthName(depth));
    // Source and destination process different channels, 2 and 3, so a kernel laid out for one
    // channel must not depend on the channel's position in the pixel.
    Image src = withRegion(depth, {21, 5}, {.channels = 3, .coi = 2, .masked = true});
    Image dst = withRegion(depth, {21, 5}, {.channels = 3, .coi = 3, .margin = {1, 1}});
    const Record row = prepare(src, across, false, 2), column = prepare(src, down, true, 2);
    const double tolerance = depth == ZEM_DEPTH_32F ? 0.1 : 0;
    const Image rows = filtered(src, dst, across, {});
    RowFir(src, dst, row.get());
    EXPECT_TRUE(sameSamples(dst, rows, tolerance));
    // Modelled anew because RowFir has changed dst since the first model.
    const Image both = filtered(src, dst, across, down);
    SepFir(src, dst, row.get(), column.get());
    EXPECT_TRUE(sameSamples(dst, both, tolerance));

    // Where all channels are processed, the mode changes nothing.
    Image all = withRegion(depth, {21, 5}, {.channels = 3});
    EXPECT_EQ(prepare(all, across, false, 2)->storedLength,
              prepare(all, across, false)->storedLength);
  }
}

TEST(Fir, SumsOnlyTheRealTaps) {
  Image src = withRegion(ZEM_DEPTH_32F, {24, 1}), dst = src;
  // An infinity times a padding tap of 0 would be NaN. The taps {1, 1} with anchor 1 read x + 1
  // and x, so just outputs 6 and 7 may see the infinity at 7; a longer kernel padded with zeros
  // would spoil their neighbours.
  src.fill([](int x, int, int) { return x == 7 ? INFINITY : 1; });
  Samples expected(24, 2);
  expected[6] = expected[7] = INFINITY;
  expected.back() = 1;  // beside a border of zeros
  const Record row = prepare(src, {{1, 1}, 1}, false), column = prepare(src, {}, true);
  RowFir(src, dst, row.get());
  EXPECT_EQ(dst.samples(), expected);
  SepFir(src, dst, row.get(), column.get());
  EXPECT_EQ(dst.samples(), expected);
}

// Across pixels of several channels the SSE build leaves out the taps of +0 after the first, so
// that an infinity under one does not make NaN.
TEST(Fir, SkipsZeroTapsAcrossPixelsOnlyInTheSseBuild) {
  Image src = withRegion(ZEM_DEPTH_32F, {6, 1}, {.channels = 3}), dst = src;
  // With taps {1, 0, 1} the infinity at pixel 3 counts fully in output 2, and lies under the tap
  // of 0 in output 3. There the result is 1 + 1 = 2 if that tap is skipped and NaN if it is
  // multiplied. Channel 1 has no infinity and gives 2 either way.
  src.fill([](int x, int, int c) { return x == 3 && c == 0 ? INFINITY : 1; });
  const Record row = prepare(src, {{1, 0, 1}, 1}, false), column = prepare(src, {}, true);
  for (const bool separable : {false, true}) {
    if (separable) {
      SepFir(src, dst, row.get(), column.get());
    } else {
      RowFir(src, dst, row.get());
    }
    EXPECT_EQ(dst.at(2, 0, 0), INFINITY);
    const double centre = dst.at(3, 0, 0);
    EXPECT_TRUE(build() == Build::kSse ? centre == 2 : std::isnan(centre)) << centre;
    EXPECT_EQ(dst.at(3, 0, 1), 2);
  }
}

TEST(Fir, RoundsFloatColumnsAfterEachTapUnlessThereAreThree) {
  Image src = withRegion(ZEM_DEPTH_32F, {1, 4}), dst = src;
  // Floats from 2^24 upwards lie 2 apart, so adding a single 1 to 2^24 and rounding gives 2^24
  // again. The large sample is at the top, where the mirrored kernel begins.
  src.fill([](int, int y, int) { return y == 0 ? 0x1p24 : 1; });
  // The temporary record lives until the end of the full expression, so it outlasts the call that
  // uses it.
  ColFir(src, dst, prepare(src, {{1, 1, 1}, 2}, true).get());
  // Rounding after each tap would lose both ones and leave 2^24. With three taps the sum is
  // rounded late enough to keep them.
  EXPECT_EQ(dst.at(0, 0), 0x1p24 + 2);
  // The exact sum 2^24 + 3 lies halfway between two floats and goes to the even one, 2^24 + 4,
  // when rounded once. Rounded after each tap, it stays at 2^24.
  ColFir(src, dst, prepare(src, {{1, 1, 1, 1}, 3}, true).get());
  // The SSE build leaves the columns that do not fill a block to extended precision.
  EXPECT_EQ(dst.at(0, 0), build() == Build::kSse ? 0x1p24 + 4 : 0x1p24);
}

// Flushing tiny results to zero and taking tiny operands for zero are settings of SSE arithmetic,
// which products formed in extended precision, and their sums, do not heed. Five taps of 1e-20 over
// samples of 1e-20 make products near 1e-40, below the least normal float.
TEST(Fir, FloatColumnsKeepTinyProductsUnderFlushToZero) {
  constexpr float kTiny = 1e-20f;
  constexpr unsigned kFlushToZero = 0x8000, kDenormalsAreZero = 0x40;
  Image src = withRegion(ZEM_DEPTH_32F, {1, 5}), dst = src;
  src.fill(kTiny);
  src.setBorder(ZEM_BORDER_REPLICATE);
  std::array<float, 5> taps;
  taps.fill(kTiny);
  // Built directly, because Taps holds integers. Five equal taps around a central anchor are their
  // own mirror image, so no reversal is needed.
  const ZemConvKernelFP kernel{5, 5, 2, 2, taps.data()};
  const Record column{CreateRCkernel(src, 0, 1, &kernel), DeleteRCkernel};
  {
    const FloatingState caller = currentFloatingState();
    const HeldFloatingState held{{caller.control, caller.mxcsr | kFlushToZero | kDenormalsAreZero}};
    ColFir(src, dst, column.get());
  }
  // The SSE build rounds a column outside its blocks of eight once, the others after each tap.
  const long double product = static_cast<long double>(kTiny) * kTiny;
  // Volatile forces each stored sum to float precision; held in a wider register, it would not be
  // rounded after each tap as the expected value requires.
  volatile float sum = static_cast<float>(product);
  if (build() == Build::kSse) {
    sum = static_cast<float>(5 * product);
  } else {
    for (int k = 1; k < 5; ++k) sum = static_cast<float>(sum + product);
  }
  EXPECT_EQ(dst.samples(), Samples(5, sum));
}

// The SSE build rounds float columns in blocks of eight samples otherwise than the rest of a line.
// Even so, no sample may change with the pixels that the mask leaves out, nor with an alpha
// channel beside it.
TEST(Fir, RoundsFloatColumnsAlikeWhateverTheMaskAndAlpha) {
  constexpr Size kSize{100, 3};
  const struct {
    int channels;
    bool alpha, masked;
  } cases[] = {{1, false, true}, {3, false, true}, {4, false, true},
               {2, true, true},  {3, true, false}, {4, true, true}};
  // Three taps and five are both tried, as the number of taps affects how float columns are
  // rounded.
  for (const Taps& taps : {Taps{{3, -1, 5}, 1}, Taps{{2, 7, -3, 1, 5}, 2}}) {
    for (const auto& [channels, alpha, masked] : cases) {
      SCOPED_TRACE(testing::Message() << taps.values.size() << " taps, " << channels << " channels"
                                      << (alpha ? ", alpha" : "") << (masked ? ", masked" : ""));
      Image src = withRegion(ZEM_DEPTH_32F, kSize, {.channels = channels});
      Image whole = withRegion(ZEM_DEPTH_32F, kSize, {.channels = channels});
      // The reference run has neither mask nor alpha channel, so its columns are filtered in
      // unbroken lines.
      ColFir(src, whole, prepare(src, taps, true).get());

      Image varied = src;
      // Only the header changes: the samples stay those of src, and the last channel now counts as
      // alpha.
      varied->alphaChannel = alpha ? channels : 0;
      if (masked) {
        Image mask{ZEM_DEPTH_1U, kSize};
        mask.fill(1);
        // Leaves out one pixel per row, at x 5, 45 and 85, so the runs on either side have
        // different lengths and starts. In row 0 they are pixels 0 to 4 and 6 to 99.
        for (int y = 0; y < kSize.height; ++y) mask.setSample(5 + 40 * y, y, 0, 0);
        varied.setMask(mask);
      }
      Image dst = withRegion(ZEM_DEPTH_32F, kSize, {.channels = channels, .alpha = alpha});
      const Image before = dst;
      ColFir(varied, dst, prepare(varied, taps, true).get());
      for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
          for (int c = 0; c < channels; ++c) {
            const bool written = varied.selects(x, y) && !(alpha && c == channels - 1);
            // Compared exactly, without a tolerance, since a difference in rounding is what the
            // test looks for. Samples left out by the mask, and those of the alpha channel, must
            // still hold what dst had before.
            ASSERT_EQ(dst.sample(x, y, c), (written ? whole : before).sample(x, y, c))
                << x << ", " << y << ", channel " << c;
          }
        }
      }
    }
  }
}

TEST(Fir, KeepsWideTapsAndLargeSumsExactOnLongRows) {
  // The first set just fits signed 16-bit taps, the second does not. There 40000 * 65535 =
  // 2621400000 already passes the highest 32-bit int, and the model wraps its total in the same
  // way.
  const Taps cases[] = {{{32767, -32768, 32767}, 1, 15},
                        {{40000, -70000, 35000}, 1, 13},
                        {{900, 1100, 700, 5}, 2, 9}};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    for (const Taps& taps : cases) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ", first tap " << taps.values[0]);
      Image src = withRegion(depth, {45, 5}), dst = withRegion(depth, {45, 5});
      expectAllThreeMatch(src, dst, taps, {{1, 2, 1}, 1, 2});
      // The same taps again with the directions swapped, so both passes meet the wide values.
      expectAllThreeMatch(src, dst, {{1, 2, 1}, 1, 2}, taps);
    }
  }
}

// Column sums that fit words over the first hundred pixels of a row, and not beyond them.
TEST(Fir, SeparableSumsStayExactWhereTheyOutgrowWordsWithinARow) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    SCOPED_TRACE(depthName(depth));
    Image src = withRegion(depth, {300, 4}), dst = withRegion(depth, {300, 4});
    const int high = static_cast<int>(highestOf(depth));
    // Up to column 99 the samples are at most 2, so a column sum is at most 450 * 2 = 900. Beyond
    // it, 8U samples are at least 251 and give 112950 or more away from the edges, which no word
    // holds.
    src.fill([high](int x, int y, int) { return x < 100 ? (x + y) % 3 : high - (x + y) % 5; });
    expectAllThreeMatch(src, dst, {{1, 2, 1}, 1, 10}, {{150, 150, 150}, 1, 4});
  }
}

// Sums are narrowed to words only where every lane of a vector holds one. Sums of 32768 up to
// 65535, which do not, in the first two or the last two of each eight samples and zeros elsewhere,
// lie in the first or in the second of the 32-bit vectors of a word vector of either width. Signed
// sums of 40000 come back into range by a shift.
TEST(Fir, SeparableSumsBeyondAWordInSomeLanesStayExact) {
  // The level 40000 passes through an identity column as it is. The signed 20000 is doubled by the
  // tap of 2 to 40000, and the shift of 1 brings it back to 20000.
  const struct {
    int depth, level;
    Taps down;
  } cases[] = {{ZEM_DEPTH_16U, 40000, {}}, {ZEM_DEPTH_16S, 20000, {{2}, 0, 1}}};
  for (const auto& [depth, level, down] : cases) {
    for (const int lanes : {0b00000011, 0b11000000}) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ", lanes " << lanes);
      Image src = withRegion(depth, {40, 3}), dst = src;
      src.fill([level = level, lanes](int x, int, int) {
        // Bit k of lanes selects the samples whose x leaves k when divided by 8, so 0b11000000
        // sets x = 6, 7, 14, 15 and so on.
        return (lanes >> x % 8 & 1) != 0 ? level : 0;
      });
      expectAllThreeMatch(src, dst, {}, down);
    }
  }
}

// Column sums beyond a word split each sample into two words for the row taps: any number of
// them, up to those that a kernel holds unrolled and beyond, keeps the sums exact.
TEST(Fir, SeparableSumsBeyondWordsStayExactForAnyRowTapCount) {
  for (const int depth : {ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    for (const int n : {6, 7, 11, 16, 17, 23}) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ", " << n << " taps");
      Image src = withRegion(depth, {90, 3}), dst = src;
      // Three column taps of 150 turn a 16U sample of 65535 into 29490750, far beyond a word,
      // before the row taps are applied.
      expectAllThreeMatch(src, dst, randomTaps(n), {{150, 150, 150}, 1, 6});
    }
  }
}

// A word holds -32768 but not 32768, nor 129 * 255.
TEST(Fir, EightBitSumsAtTheLimitOfAWordStayExact) {
  // The products are -32768, 32768, 32640 and 32895, so the first and third still fit a signed
  // word and the other two just miss it.
  const struct {
    int depth, level, tap;
  } cases[] = {{ZEM_DEPTH_8S, -128, 256},
               {ZEM_DEPTH_8S, -128, -256},
               {ZEM_DEPTH_8U, 255, 128},
               {ZEM_DEPTH_8U, 255, 129}};
  for (const auto& [depth, level, tap] : cases) {
    SCOPED_TRACE(testing::Message() << depthName(depth) << ", tap " << tap);
    Image src = withRegion(depth, {40, 3}), dst = src;
    src.fill([level = level](int, int, int) { return level; });
    expectAllThreeMatch(src, dst, {{tap}, 0, 8}, {});
    // The single tap moves to the columns, so both passes meet the same limits.
    expectAllThreeMatch(src, dst, {}, {{tap}, 0, 8});
  }
}

TEST(Fir, FillsTheEntriesThatImagesCanSelect) {
  for (const FirLineKernel* table : {rowFirEntry, colFirEntry, sepColEntry, sepRowEntry}) {
    for (int i = 0; i < ZEM_FIR_ENTRIES; ++i) {
      // Entries 0 to 2 and 36 to 47 are filled, for example, while 3 to 35 and 48 to 50 are null.
      // The comparison works both ways: a missing entry fails, and so does one that no image could
      // select.
      const bool selectable = i % 36 < 3 || (i >= 36 && i % 12 >= 3);
      EXPECT_EQ(table[i] != nullptr, selectable) << i;
    }
  }
}

TEST(Fir, RefusesWhatItCannotFilter) {
  const auto bytes = [](Layout layout = {}, Size size = {4, 4}) {
    return withRegion(ZEM_DEPTH_8U, size, layout);
  };
  // Prepared from a temporary image that is gone before the record is first used.
  const Record good = prepare(bytes(), {{1, 1, 1}}, false);
  // Takes the images by value and checks three things for each of the three drivers: the status,
  // that nothing was reported, and at the end that dst is unchanged. SepFir gets the good record
  // for its rows, so a bad one is tried in the column place.
  const auto refuses = [&](Image src, Image dst, RCkernel* kernel) {
    const Image before = dst;
    RowFir(src, dst, kernel);
    bool refused = zemGetErrStatus() == ZEM_ERR_BAD_ARG && takeReports().empty();
    ColFir(src, dst, kernel);
    refused &= zemGetErrStatus() == ZEM_ERR_BAD_ARG && takeReports().empty();
    SepFir(src, dst, good.get(), kernel);
    refused &= zemGetErrStatus() == ZEM_ERR_BAD_ARG && takeReports().empty();
    return refused && sameSamples(dst, before);
  };
  Image overhanging = bytes(), smallMask = bytes();
  // Used as a destination, whose region must lie inside its image, unlike a source's.
  overhanging.setRegion({1, 0, 4, 4});
  smallMask.setMask({ZEM_DEPTH_1U, {4, 3}});
  const Image bits = withRegion(ZEM_DEPTH_1U, {8, 4}, {.channels = 2});
  const std::pair<Image, Image> pairs[] = {
      {{ZEM_DEPTH_8U, {4, 4}}, bytes()},
      {bytes(), {ZEM_DEPTH_8U, {4, 4}}},
      {bytes(), overhanging},
      {bytes(), withRegion(ZEM_DEPTH_8S, {4, 4})},
      {bytes(), bytes({.planar = true})},
      {bytes(), bytes({.channels = 2})},
      {bytes({.channels = 3}), bytes({.channels = 3, .coi = 2})},
      {smallMask, bytes()},
      {bits, bits},
      {bytes(), bytes({.tile = {2, 2}})},
  };
  for (const auto& pair : pairs) {
    // The pointer difference is the index of the pair, which names the failing case.
    EXPECT_TRUE(refuses(pair.first, pair.second, good.get())) << &pair - pairs;
  }
  // A record created without image or taps is not null and counts one tap, yet the drivers must
  // refuse it.
  const Record empty{CreateRCkernel(nullptr, 0, 0, nullptr), DeleteRCkernel};
  EXPECT_EQ(empty->nTaps, 1);
  EXPECT_TRUE(refuses(bytes(), bytes(), empty.get()));
  EXPECT_TRUE(refuses(bytes(), bytes(), nullptr));
}

TEST(Fir, StopsAtATileWithoutData) {
  Image src = withRegion(ZEM_DEPTH_8U, {4, 1}, {.tile = {4, 1}});
  Image dst = withRegion(ZEM_DEPTH_8U, {4, 1}, {.tile = {2, 1}});
  const Record kernel = prepare(src, {}, false);
  std::string log;
  src.logTiles(log, "s");
  dst.logTiles(log, "d");
  dst.withholdTile(2);
  RowFirTile(src, dst, kernel.get());
  // The source's sR and sF entries both come before each dW, so the source tile is done with
  // before the destination's is asked for. The log ends at the second destination tile, with no dF
  // for it.
  EXPECT_EQ(log, "sR(0,0) sF(0,0) dW(0,0) dF(0,0) sR(0,0) sF(0,0) dW(1,0) ");
  EXPECT_EQ(zemGetErrStatus(), ZEM_ERR_BAD_ARG);
  src.withholdTile(1);
  RowFirTile(src, dst, kernel.get());
  // The source is asked first, so its missing tile decides the status, which differs from that for
  // a missing destination tile.
  EXPECT_EQ(zemGetErrStatus(), ZEM_ERR_NO_MEMORY);
  EXPECT_EQ(takeReports(), Reports{});
}

TEST(Fir, SurvivesFailingAllocations) {
  Image src = withRegion(ZEM_DEPTH_8U, {9, 9}), dst = src;
  const auto filter = [&] {
    const Record row = prepare(src, {{1, 2, 1}, 1, 2}, false);
    const Record column = prepare(src, {{1, 2, 1}, 1, 3}, true);
    // A failed allocation can leave either record null, and the lines below would then use it.
    if (!row || !column) return;
    SepFir(src, dst, row.get(), column.get());
    // Holds even when SepFir itself ran out of memory: the row record must come out with its own
    // shift of 2, not the total of 5.
    EXPECT_EQ(row->shift, 2);
  };
  EXPECT_GT(forEachFailingAllocation(filter,
                                     [](int status, const Reports& reports) {
                                       EXPECT_EQ(status, ZEM_ERR_NO_MEMORY);
                                       EXPECT_EQ(reports, Reports{});
                                     }),
            4);

  // A region of width 0 holds no pixels, and SepFir must then return without allocating anything.
  // The record is prepared outside the lambda so that its own allocations do not count.
  src.setRegion({0, 0, 0, 9});
  const Record kernel = prepare(src, {}, false);
  EXPECT_EQ(forEachFailingAllocation([&] { SepFir(src, dst, kernel.get(), kernel.get()); },
                                     [](int, const Reports&) {}),
            0);
}

}  // namespace
}  // namespace zem::test
