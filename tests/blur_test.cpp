// The box blur.
#include <climits>
#include <cmath>
#include <numeric>

#include "support/floatingstate.h"
#include "support/windows.h"

namespace zem::test {
namespace {

void blur(Image& src, Image& dst, Window window) {
  zemBlur(src, dst, window.size.width, window.size.height, window.anchor.x, window.anchor.y);
}

// The model reads both images as they stand, so the tests call it before the blur writes to dst.
Image afterBlur(const Image& src, const Image& dst, Window window) {
  // The reciprocal is rounded to float before it multiplies the sum, which moves ties off the
  // half: 1/6 becomes slightly larger and 1/50 slightly smaller.
  const float scale = roundedTo<float>(1.0 / double(window.area()));
  return expectedResult(dst, {&src}, [&](int x, int y, int c) -> double {
    const Samples samples = windowAt(src, window, x, y, c);
    // The start value 0.0L makes the accumulator a long double, so neither the sum nor the product
    // is cut to the width of a sample.
    const long double mean = std::accumulate(samples.begin(), samples.end(), 0.0L) * scale;
    if (src->depth == ZEM_DEPTH_1U) return mean >= 0.5;
    if (src->depth == ZEM_DEPTH_32F) return mean;
    const bool truncates = build() == Build::kSse && isSigned(src->depth) && window.area() > 1;
    // Rounding to float comes before truncation. Fifty signed cells of 1 give 0.99999998 with the
    // float scale; as a float that is 1, and truncation keeps 1 instead of dropping to 0.
    return truncates ? std::trunc(roundedTo<float>(mean)) : std::nearbyint(mean);
  });
}

// The mean of a whole image.
double meanOf(int depth, Size size, const Samples& samples) {
  // The window is as large as the source and is anchored at its first cell, so the single
  // destination pixel averages exactly the given samples and no border cell.
  Image src{depth, size, samples}, dst{depth, {1, 1}};
  blur(src, dst, {size, {}});
  return dst.sample(0, 0);
}

TEST(Blur, MatchesTheModelInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    Image src{depth, {19, 13}, layouts.src}, dst{depth, {20, 12}, layouts.dst};
    // Samples and borders must be settled before the model runs, because the model and the blur
    // have to see the same source.
    keepSumsExact(src);
    setRandomBorders(src);
    const Window window = randomWindow(6);
    const Image expected = afterBlur(src, dst, window);
    blur(src, dst, window);
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

TEST(Blur, RoundsTheExactProductWithItsFloatScale) {
  // With two cells the scale is exactly 0.5, so 1.5 and 2.5 are true ties and both go to the even
  // 2.
  EXPECT_EQ(meanOf(ZEM_DEPTH_8U, {2, 1}, {1, 2}), 2);
  EXPECT_EQ(meanOf(ZEM_DEPTH_8U, {2, 1}, {2, 3}), 2);
  // Three times the float nearest 1/6 is 0.5 + 2^-26, just over the half, so the result is 1 and
  // not the even 0.
  EXPECT_EQ(meanOf(ZEM_DEPTH_8U, {3, 2}, {1, 1, 1, 0, 0, 0}), 1);
  Samples half(50, 0);
  std::fill_n(half.begin(), 25, 1);
  // Here the scale errs the other way: 25 times the float nearest 1/50 is about 0.49999999, which
  // misses the threshold of a 1-bit image.
  EXPECT_EQ(meanOf(ZEM_DEPTH_1U, {10, 5}, half), 0);
}

// The window kernels compute in full whatever precision the caller keeps.
TEST(Blur, RoundsTheSameAtEveryPrecision) {
  for (const fpu_control_t field : {_FPU_DOUBLE, _FPU_SINGLE}) {
    const X87Precision precision{field};
    // A product rounded to single precision would lose the 2^-26 above the half, become a tie and
    // give 0.
    EXPECT_EQ(meanOf(ZEM_DEPTH_8U, {3, 2}, {1, 1, 1, 0, 0, 0}), 1) << field;
    EXPECT_EQ(meanOf(ZEM_DEPTH_16U, {3, 1}, {65535, 65535, 65534}), 65535) << field;
    // The mean is 32 * 9508201, and floats between 2^28 and 2^29 lie 32 apart, so the model's
    // passage through float for signed depths leaves it unchanged.
    EXPECT_EQ(meanOf(ZEM_DEPTH_32S, {2, 1}, {304262431, 304262433}), 304262432) << field;
  }
}

// The caller may set the rounding modes of the x87 and of SSE apart; whichever unit takes the
// means, black stays black.
TEST(Blur, BlackStaysBlackWhateverModeEachUnitRoundsIn) {
  for (const auto& [x87, x87Name] : kRoundingModes) {
    for (const auto& [sse, sseName] : kRoundingModes) {
      SCOPED_TRACE(testing::Message() << "x87 " << x87Name << ", SSE " << sseName);
      Image src{ZEM_DEPTH_8U, {9, 4}, Samples(9 * 4, 0)}, dst{ZEM_DEPTH_8U, {9, 4}};
      // The 3 x 3 window reaches one cell past each edge; replicating the edge makes those cells
      // black too.
      src.setBorder(ZEM_BORDER_REPLICATE);
      {
        // The modes are held in a block of their own, so the object is gone before the samples are
        // compared.
        const RoundingModesApart modes{x87, sse};
        blur(src, dst, {{3, 3}, {1, 1}});
      }
      EXPECT_EQ(dst.samples(), Samples(9 * 4, 0));
    }
  }
}

TEST(Blur, SignedMeansAreTruncatedInTheSseBuildOnly) {
  // The sum 8 times the float scale is about 2.67, which truncates to 2 and rounds to 3.
  EXPECT_EQ(meanOf(ZEM_DEPTH_8S, {3, 1}, {2, 3, 3}), build() == Build::kSse ? 2 : 3);
}

TEST(Blur, MatchesTheModelAtEveryWidth) {
  for (int width = 1; width <= 70; ++width) {
    // The cycles of 4, 3 and 5 repeat together after 60 widths, so widths 1 to 60 meet every
    // combination of channels, margin and mask once.
    const Layout layout{
        .channels = 1 + width % 4, .margin = {width % 3, 0}, .masked = width % 5 == 0};
    Image src{ZEM_DEPTH_8U, {width, 4}, layout}, dst{ZEM_DEPTH_8U, {width, 4}, layout};
    const Window window = randomWindow(7);
    const Image expected = afterBlur(src, dst, window);
    blur(src, dst, window);
    EXPECT_TRUE(sameSamples(dst, expected)) << "width " << width;
  }
}

// The windows lie on both sides of the largest that the SSE build gives to its vector kernel.
TEST(Blur, MeansNearAHalfAreExactInLargeWindows) {
  for (const Size size :
       {Size{64, 64}, {63, 65}, {62, 66}, {60, 68}, {10, 5}, {14, 257}, {14, 258}, {90, 91}}) {
    const int area = size.width * size.height;
    const long double scale = roundedTo<float>(1.0 / area);
    for (const int level : {0, 127, 253, 254}) {
      // The mean is level + higher / area, so these three counts step across the half. Odd and
      // even levels make the even neighbour lie above it in some cases and below it in others.
      for (int higher = area / 2 - 1; higher <= area / 2 + 1; ++higher) {
        Samples samples(area, level);
        std::fill_n(samples.begin(), higher, level + 1);
        const auto exactMean = [&] {
          // Extended precision lasts only for this lambda; the blur itself runs at the precision
          // the caller had.
          const X87Precision exact{_FPU_EXTENDED};
          return std::nearbyint((level * area + higher) * scale);
        };
        EXPECT_EQ(meanOf(ZEM_DEPTH_8U, size, samples), exactMean())
            << area << " cells at " << level;
      }
    }
  }
}

// Beyond 2^29 a sum of 16-bit samples times the float scale may need more bits than a double
// has. These means lie 2^-38 above and below a half, where a double would make them ties and round
// them to the even neighbour: down from 50808.5 + 2^-38, up from 64145.5 - 2^-38.
TEST(Blur, LargeSumsKeepTheirExactProduct) {
  const struct {
    // In both cases slightly more than half of the cells are higher, 8407 of 16792 and 10611 of
    // 21150. The float scale is what brings the second product under its half, hence 64145.
    Size size;
    int level, higher, mean;
  } cases[] = {{{8, 2099}, 50808, 8407, 50809}, {{150, 141}, 64145, 10611, 64145}};
  for (const auto& [size, level, higher, mean] : cases) {
    Samples samples(size.width * size.height, level);
    std::fill_n(samples.begin(), higher, level + 1);
    EXPECT_EQ(meanOf(ZEM_DEPTH_16U, size, samples), mean) << size.width << " x " << size.height;
  }
}

TEST(Blur, LargeSumsDoNotWrap) {
  // A moving column takes in one sample before it lets one go: at 32768 cells of 65535, one more
  // passes the largest int.
  for (const int height : {32767, 32768}) {
    for (const auto& [depth, level] : {std::pair{ZEM_DEPTH_16U, 65535}, {ZEM_DEPTH_16S, -32768}}) {
      // The source has one row more than the window, so the second destination row is reached by
      // moving the column once and still reads no border.
      Image src{depth, {1, height + 1}, Samples(height + 1, level)}, dst{depth, {1, 2}};
      blur(src, dst, {{1, height}, {}});
      EXPECT_EQ(dst.sample(0, 1), level) << height;
    }
  }
  // This sum is 4430166000, which is beyond an unsigned 32-bit integer as well.
  EXPECT_EQ(meanOf(ZEM_DEPTH_16U, {260, 260}, Samples(260 * 260, 65535)), 65535);
  EXPECT_EQ(meanOf(ZEM_DEPTH_32S, {2, 1}, {INT_MAX, INT_MAX}), INT_MAX);
}

TEST(Blur, InPlaceGivesTheSameResult) { expectInPlaceAgrees(blur); }

TEST(Blur, WalksTilesByColumns) {
  std::string log;
  Image src{ZEM_DEPTH_8U, {4, 4}}, dst{ZEM_DEPTH_8U, {4, 4}, {.tile = {2, 2}}};
  dst.logTiles(log);
  zemBlur(src, dst, 3, 3, 1, 1);
  // The second number of each pair runs fastest, and each tile's W and F come together before the
  // next tile starts.
  EXPECT_EQ(log, "W(0,0) F(0,0) W(0,1) F(0,1) W(1,0) F(1,0) W(1,1) F(1,1) ");
}

TEST(Blur, UsesTheDestinationsOwnRowStep) {
  Image src{ZEM_DEPTH_8U, {5, 6}, {.tile = {2, 2}}}, dst{ZEM_DEPTH_8U, {5, 6}, {.align = 32}};
  const Image expected = afterBlur(src, dst, {{3, 3}, {1, 1}});
  // The rows were laid out with an alignment of 32. Changing the field afterwards means a row step
  // worked out from it would no longer match the memory.
  dst->align = 4;
  zemBlur(src, dst, 3, 3, 1, 1);
  EXPECT_TRUE(sameSamples(dst, expected));
}

TEST(Blur, CombinesMasksWhateverTheirOriginAndThePendingStatus) {
  Image src{ZEM_DEPTH_8U, {9, 6}, {.masked = true, .origin = ZEM_ORIGIN_BOTTOM_LEFT}};
  Image dst{ZEM_DEPTH_8U, {9, 6}};
  const Image expected = afterBlur(src, dst, {{3, 3}, {1, 1}});
  // An error left pending by an earlier call must not stop the blur from writing its result.
  zemSetErrStatus(ZEM_ERR_FAILED);
  zemBlur(src, dst, 3, 3, 1, 1);
  EXPECT_TRUE(sameSamples(dst, expected));
}

TEST(Blur, Errors) {
  const auto refuses = [](int status, const char* message, Window window, Layout layout = {}) {
    // The source has three channels and the default destination does not match it, so the window
    // and alpha cases below also show that those checks come before the one for channels.
    Image src{ZEM_DEPTH_8U, {3, 3}, {.channels = 3}}, dst{ZEM_DEPTH_8U, {3, 3}, layout};
    blur(src, dst, window);
    EXPECT_TRUE(reported(status, "zemBlur", message));
  };
  const Window good{{2, 2}, {}};
  refuses(ZEM_ERR_BAD_ARG, "(nRows<0||nCols<0)", {{-1, 1}, {}});
  refuses(ZEM_ERR_BAD_ARG, "(anchorX<0||anchorY<0)", {{1, 1}, {0, -1}});
  // Zero columns pass the check for negative sizes and are caught here, since anchor 0 is not
  // below 0.
  refuses(ZEM_ERR_BAD_ARG, "(anchorX>=nCols||anchorY>=nRows)", {{0, 1}, {}});
  refuses(ZEM_ERR_BAD_ALPHA, "bad alpha channel's number", good, {.alpha = true});
  refuses(ZEM_ERR_BAD_CHANNELS, "bad channel's number", good);
  refuses(ZEM_ERR_BAD_ORDER, "(srcImage->dataOrder!=dstImage->dataOrder)", good,
          {.channels = 3, .planar = true});
  // The anchor INT_MAX - 1 is inside the window, so the arguments are accepted and the call gets
  // as far as its allocation.
  refuses(ZEM_ERR_NO_MEMORY, "Allocation failure", {{INT_MAX, INT_MAX}, {INT_MAX - 1, 0}},
          {.channels = 3});
  expectFailuresReported("zemBlur", {}, true,
                         [&](Image& src, Image& dst) { blur(src, dst, good); });
}

}  // namespace
}  // namespace zem::test
