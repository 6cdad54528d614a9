// Processing by a caller's function.
#include <cmath>
#include <cstring>

#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

// Shared by countCalls and failOnThirdPixel. A test that relies on the count must set it to 0
// first, since other tests leave their own counts behind.
int calls = 0;

int stretch(int sample) { return sample * 2 - 40; }
float stretchFP(float sample) { return sample * -2; }
// A callback gets nothing but the sample, so `scaled` takes its multiplier from here. It must be
// set before the library is called.
float factor = 1;
float scaled(float sample) { return sample * factor; }
int countCalls(int) { return calls++; }

// Returns a value like any other callback; only the error status tells the library that the call
// failed.
int failing(int) {
  zemSetErrStatus(ZEM_ERR_FAILED);
  return 7;
}

// Stores a weighted sum of the 8U source samples in the first 16S destination sample.
void sumBytes(const ZemImage* src, void* srcPixel, ZemImage*, void* dstPixel) {
  // With the four channels that the layouts have at most, the sum reaches 255 * (1 + 2 + 3 + 4) =
  // 2550, which fits 16 bits. The loop takes in alpha and the channels outside a channel of
  // interest too.
  int16_t sum = 0;
  for (int c = 0; c < src->nChannels; ++c) sum += static_cast<uint8_t*>(srcPixel)[c] * (c + 1);
  // Copied as bytes, so the pixel's address needs no alignment.
  std::memcpy(dstPixel, &sum, sizeof sum);
}

void failOnThirdPixel(const ZemImage*, void*, ZemImage*, void* dstPixel) {
  *static_cast<uint8_t*>(dstPixel) = 9;
  // The 9 is stored before the failure is raised, so that the test can see whether the failing
  // pixel's result reaches the image.
  if (++calls == 3) zemSetErrStatus(ZEM_ERR_FAILED);
}

TEST(UserProcess, MatchesTheModelInEveryLayout) {
  forEachLayout(kSampleDepths, [](int depth, const LayoutPair& layouts) {
    // Neither image contains the other: they share 23 x 8 pixels. The last column of dst must come
    // through unchanged.
    Image src{depth, {23, 9}, layouts.src}, dst{depth, {24, 8}, layouts.dst};
    const Image expectedFP = expectedResult(
        dst, {&src}, [&](int x, int y, int c) { return roundedTo<float>(src.at(x, y, c)) * -2.0; });
    zemUserProcessFP(src, dst, stretchFP);
    EXPECT_TRUE(sameSamples(dst, expectedFP));

    // Leaves only this pair of layouts. The integer function refuses 32F, as
    // ReportsAllThatOneStepFinds checks.
    if (depth == ZEM_DEPTH_32F) return;
    // Built anew, because dst now holds the results of the first call, and samples that a mask
    // leaves out must keep those. The function also overshoots the small depths: in 8S, 0 gives
    // -301, stored as -128, and -128 gives 339, stored as 127.
    const Image expected = expectedResult(
        dst, {&src}, [&](int x, int y, int c) { return ~static_cast<int>(src.at(x, y, c)) ^ 300; });
    zemUserProcess(src, dst, [](int sample) { return ~sample ^ 300; });
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

TEST(UserProcess, TruncatesFloatsAndStoresALimitForNan) {
  Image image{ZEM_DEPTH_8S, {3, 1}, Samples{3, -3, 0}};
  // 3 and -3 become about 2.7 and -2.7, which truncate to 2 and -2, where rounding would give 3
  // and -3. The 0 becomes the NaN, whose stored limit depends on the build.
  zemUserProcessFP(image, image, [](float sample) { return sample == 0 ? NAN : sample * 0.9f; });
  EXPECT_EQ(image.samples(), (Samples{2, -2, build() == Build::kGeneric ? -128. : 127.}));
}

// Fractions of either sign, results below 1 and results beyond the depth, in every rounding mode.
TEST(UserProcess, TruncatesFloatsTowardZeroAndSaturatesThem) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    // In 8U, 200 * 1.7 = 340 must end as 255, -0.45 makes results negative, and 255 * 0.003 =
    // 0.765 must end as 0.
    for (const float f : {1.7F, -0.45F, 0.003F}) {
      for (const NamedRoundingMode& mode : kRoundingModes) {
        SCOPED_TRACE(testing::Message() << depthName(depth) << " times " << f << ", " << mode.name);
        factor = f;
        Image src{depth, {37, 5}}, dst{depth, {37, 5}};
        // Set before the model runs, so that its products are rounded to float in the same mode as
        // those of the callback. Only the step from float to integer must ignore the mode.
        const RoundingMode held{mode.mode};
        const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
          return std::trunc(roundedTo<float>(static_cast<float>(src.at(x, y, c)) * f));
        });
        zemUserProcessFP(src, dst, scaled);
        EXPECT_TRUE(sameSamples(dst, expected));
      }
    }
  }
}

TEST(UserProcess, TakesTheFunctionsResultAsAFloat) {
  // 3 * 123456792 needs 26 bits; as a float it is 370370368.
  Image image{ZEM_DEPTH_32S, {1, 1}, Samples{123456789}};
  // Floats of this size are 32 apart. A result kept in a wider register would be stored as
  // 370370376 instead.
  zemUserProcessFP(image, image, [](float sample) { return sample * 3; });
  EXPECT_EQ(image.samples(), Samples{370370368});
}

// Pixels whose processed samples lie side by side, pixels with an alpha sample between them, and
// planes.
TEST(UserProcess, CallsInMemoryOrder) {
  // The expected samples are listed pixel by pixel, whatever the layout. With planes, the calls
  // run through both pixels of one plane before the next: the first plane gets 0 and 1, the second
  // 2 and 3, so the first pixel reads 0, 2 and then its alpha.
  const struct {
    Layout layout;
    Samples expected;
  } cases[] = {
      {{.channels = 3, .alpha = true}, {0, 1, 9, 2, 3, 9}},
      {{.channels = 3, .alpha = true, .planar = true}, {0, 2, 9, 1, 3, 9}},
      {{.channels = 3}, {0, 1, 2, 3, 4, 5}},
      {{.channels = 3, .planar = true}, {0, 2, 4, 1, 3, 5}},
  };
  for (const auto& [layout, expected] : cases) {
    // Starts with 9 everywhere; alpha is not processed and must still be 9 afterwards.
    Image image{ZEM_DEPTH_8U, {2, 1}, Samples(6, 9), layout};
    calls = 0;
    zemUserProcess(image, image, countCalls);
    EXPECT_EQ(image.samples(), expected);
  }
}

TEST(UserProcessPixel, SeesWholePixelsOfAnyDepth) {
  // The source stays 8U and the destination 16S, because sumBytes reads and writes just these
  // types. The temporary array lives until the whole call ends, so the span over it stays valid.
  forEachLayout(std::array{ZEM_DEPTH_8U}, [](int depth, const LayoutPair& layouts) {
    Image src{depth, {23, 9}, layouts.src}, dst{ZEM_DEPTH_16S, {23, 9}, layouts.dst};
    Image expected = dst;
    // sample and setSample count from the corner of the image, but selects counts from that of the
    // region, hence the two offsets.
    const Rect from = src.region(), to = dst.region();
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 23; ++x) {
        double sum = 0;
        for (int c = 0; c < src->nChannels; ++c)
          sum += src.sample(from.x + x, from.y + y, c) * (c + 1);
        // Only the first stored channel changes, even where a channel of interest is set. The
        // others must come back as they were.
        if (src.selects(x, y) && dst.selects(x, y)) expected.setSample(to.x + x, to.y + y, 0, sum);
      }
    }
    zemUserProcessPixel(src, dst, sumBytes);
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

TEST(UserProcessPixel, StopsAtTheFirstFailure) {
  for (const bool planar : {false, true}) {
    Image image{ZEM_DEPTH_8U, {2, 2}, Samples(4, 0), {.planar = planar}};
    calls = 0;
    zemUserProcessPixel(image, image, failOnThirdPixel);
    EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemUserProcessPixel", "in cbFunc call"));
    // The fourth pixel is never reached. The third keeps its 9 where the callback writes into the
    // image itself; with planes its result is not put back, so it stays 0.
    EXPECT_EQ(image.samples(), (Samples{9, 9, planar ? 0. : 9., 0}));
  }
}

TEST(UserProcess, NestsSourceTilesInDestinationTiles) {
  // Destination tile 0 covers columns 0 to 2 and needs source tiles 0 and 1; tile 1 covers 3 to 5
  // and needs 1 and 2. Source tile 1 is therefore opened twice.
  Image src{ZEM_DEPTH_8U, {6, 1}, {.tile = {2, 1}}}, dst{ZEM_DEPTH_8U, {6, 1}, {.tile = {3, 1}}};
  std::string log;
  src.logTiles(log, "s");
  dst.logTiles(log, "d");
  zemUserProcess(src, dst, stretch);
  EXPECT_EQ(std::exchange(log, ""),
            "dW(0,0) sR(0,0) sF(0,0) sR(1,0) sF(1,0) dF(0,0) "
            "dW(1,0) sR(1,0) sF(1,0) sR(2,0) sF(2,0) dF(1,0) ");

  // In place, a tile is opened once, for writing. The callback's failure ends the work after the
  // first tile, which must still be released.
  zemUserProcess(dst, dst, failing);
  EXPECT_EQ(std::exchange(log, ""), "dW(0,0) dF(0,0) ");
  EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemUserProcess",
                       "dstImage->tileInfo->callBack: can't release tile"));

  // The source tile that got no data must not be released, but the destination tile already open
  // must be.
  src.withholdTile(1);
  zemUserProcess(src, dst, stretch);
  EXPECT_EQ(log, "dW(0,0) sR(0,0) dF(0,0) ");
  EXPECT_TRUE(reported(ZEM_ERR_INTERNAL, "zemUserProcess",
                       "srcImage->tileInfo->tileData == NULL: can't open tile to read"));
}

TEST(UserProcess, ReportsAllThatOneStepFinds) {
  const char* name = "zemUserProcess";
  // Takes the images by value, so that no case alters an image that a later one uses.
  const auto reportsOf = [](Image src, Image dst, ZemUserFunc function = stretch) {
    zemUserProcess(src, dst, function);
    return takeReports();
  };
  const auto bytes = [](Layout layout = {}) { return Image{ZEM_DEPTH_8U, {4, 4}, layout}; };
  const Image floats{ZEM_DEPTH_32F, {4, 4}}, bits{ZEM_DEPTH_1U, {4, 4}};
  EXPECT_EQ(reportsOf(bytes(), bytes({.planar = true, .origin = 1}), nullptr),
            (Reports{{ZEM_ERR_BAD_ORIGIN, name, "srcImage->origin != dstImage->origin"},
                     {ZEM_ERR_BAD_ORDER, name, "srcImage->dataOrder != dstImage->dataOrder"},
                     {ZEM_ERR_BAD_ARG, name, "cbFunc == NULL"}}));
  // The destination's only channel is its alpha, which leaves none to process.
  EXPECT_EQ(reportsOf(floats, bytes({.alpha = true})),
            (Reports{{ZEM_ERR_BAD_DEPTH, name, "srcImage->depth != dstImage->depth"},
                     {ZEM_ERR_BAD_CHANNELS, name, "srcImage->nChannels != dstImage->nChannels"},
                     {ZEM_ERR_BAD_CHANNELS, name, "nChannels == 0"}}));
  EXPECT_EQ(
      reportsOf(bytes({.coi = 1}), bytes({.channels = 3})),
      (Reports{{ZEM_ERR_BAD_COI, name, "srcImage->roi->coi > 0 && dstImage->roi->coi == 0"}}));
  EXPECT_EQ(reportsOf(floats, floats),
            (Reports{{ZEM_ERR_BAD_DEPTH, name, "depth == ZEM_DEPTH_32F"}}));
  EXPECT_EQ(reportsOf(bits, bits), (Reports{{ZEM_ERR_BAD_DEPTH, name, "depth == ZEM_DEPTH_1U"}}));

  Image outside = bytes();
  // The image is 4 wide, so a region starting at column 4 has no width left. The next one ends
  // before column 0 and is refused for its offset first.
  outside.setRegion({4, 0, 2, 2});
  EXPECT_EQ(reportsOf(outside, bytes()), Reports(2, {ZEM_ERR_BAD_ROI, name, "width <= 0"}));
  outside.setRegion({-3, 0, 2, 2});
  EXPECT_EQ(reportsOf(outside, bytes()).at(0).status, ZEM_ERR_BAD_OFFSET);

  calls = 0;
  // With an error already set, the call must neither report anything more nor run the callback.
  zemSetErrStatus(ZEM_ERR_FAILED);
  EXPECT_EQ(reportsOf(bytes(), bytes(), countCalls), Reports{});
  EXPECT_EQ(calls, 0);
}

TEST(UserProcessPixel, SurvivesFailingAllocations) {
  // Masks and planes together make the call allocate both for the combined mask and for gathering
  // pixels.
  Image src{ZEM_DEPTH_8U, {5, 3}, {.planar = true, .masked = true}};
  Image dst{ZEM_DEPTH_16S, {5, 3}, {.planar = true, .masked = true}};
  std::vector<std::string> messages;
  forEachFailingAllocation(
      [&] { zemUserProcessPixel(src, dst, sumBytes); },
      [&](int, const Reports& reports) { messages.push_back(reports.at(0).message); });
  ASSERT_FALSE(messages.empty());
  // Fixes the order of the allocations: the first to fail belongs to the mask, the last to the
  // pixel array.
  EXPECT_EQ(messages.front(), "while mask creating");
  EXPECT_EQ(messages.back(), "No memory for temporal array");
}

}  // namespace
}  // namespace zem::test
