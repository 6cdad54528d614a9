// Norms.
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Adding ZEM_NORM_RELATIVE to one of these gives its relative form.
constexpr int kPlainNorms[] = {ZEM_NORM_C, ZEM_NORM_L1, ZEM_NORM_L2};

// The norm of weightA * a + weightB * b where both masks select.
double modelNorm(int type, const Image& a, int weightA, const Image& b, int weightB) {
  // Starting at 0 makes the norm of an empty selection 0. The long double keeps the rounding of
  // long sums below what EXPECT_DOUBLE_EQ would notice in the norms under test.
  long double result = 0;
  for (int y = 0; y < a.region().height; ++y) {
    for (int x = 0; x < a.region().width; ++x) {
      for (int c = 0; c < a.channels() && a.selects(x, y) && b.selects(x, y); ++c) {
        const long double size = std::abs(weightA * a.at(x, y, c) + weightB * b.at(x, y, c));
        if (type == ZEM_NORM_C) result = std::max(result, size);
        if (type == ZEM_NORM_L1) result += size;
        if (type == ZEM_NORM_L2) result += size * size;
      }
    }
  }
  // The squares are summed first and the root is taken once at the end.
  return type == ZEM_NORM_L2 ? std::sqrt(result) : result;
}

// Checks the norm of a alone, the distance between a and b, and the distance relative to b, each
// against modelNorm. For samples 5 and 3 these are 5, 2 and 2/3. The norm of b must not be 0.
void expectNorms(Image& a, Image& b) {
  for (const int type : kPlainNorms) {
    SCOPED_TRACE(type);
    const double distance = modelNorm(type, a, 1, b, -1);
    // Passing a as its own partner with weight 0 leaves a's mask as the one that counts.
    EXPECT_DOUBLE_EQ(zemNorm(a, nullptr, type), modelNorm(type, a, 1, a, 0));
    EXPECT_DOUBLE_EQ(zemNorm(a, b, type), distance);
    // The divisor is the norm of b over the pixels that both masks select, not over b's own mask.
    EXPECT_DOUBLE_EQ(zemNorm(a, b, type + ZEM_NORM_RELATIVE),
                     distance / modelNorm(type, a, 0, b, 1));
  }
}

TEST(Norm, MatchesTheModelInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    // The second image keeps its own order, tiles and mask, but must agree with the first in
    // channels and alpha, since zemNorm refuses images that differ there. The channel of interest
    // is then limited to the channels that are left.
    Layout second = layouts.dst;
    second.channels = layouts.src.channels;
    second.alpha = layouts.src.alpha;
    second.coi = std::min(second.coi, second.channels);
    // 150 bits make 18 bytes and 6 bits, so that rows of bits also span many bytes and end inside
    // one.
    Image a{depth, {depth == ZEM_DEPTH_1U ? 150 : 37, 6}, layouts.src};
    Image b{depth, a.region().size(), second};
    expectNorms(a, b);
  });
}

TEST(Norm, TakesRowsOfAnyWidth) {
  for (const int depth : kSampleDepths) {
    // Running through the widths one by one gives a kernel that works in blocks every remainder up
    // to 70 samples.
    for (int width = 1; width <= 70; ++width) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ", width " << width);
      // The margin moves b's region one pixel to the right, so that the rows of the two images
      // start at different offsets.
      Image a{depth, {width, 2}}, b{depth, {width, 2}, {.margin = {1, 0}}};
      // At width 1 there are just two samples, which might both be 0; this one keeps the divisor
      // of the relative norm above zero.
      b.put(0, 0, 0, 1);
      expectNorms(a, b);
    }
  }
}

TEST(Norm, TellsFloatDistancesApartThatRoundAlike) {
  // The three distances 2^30 - 3, 2^30 - 1 and 2^30 - 2 are the same number as floats, which are
  // 64 apart just below 2^30. The largest must still be found exactly, and it stands between the
  // other two. The NaN in the third column must not become the norm.
  Image a{ZEM_DEPTH_32F, {6, 1}, Samples{0x1p30, 0, NAN, 0, 0x1p30, 0x1p30}};
  Image b{ZEM_DEPTH_32F, {6, 1}, Samples{3, 0, 0, 0, 1, 2}};
  EXPECT_EQ(zemNorm(a, b, ZEM_NORM_C), 0x1p30 - 1);
}

TEST(Norm, ReadsEveryPlaneOfBits) {
  // With 0 the three planes are compared together; with 2 the second plane of a is compared with
  // the third of b. Rows of 21 bits end inside a byte.
  for (const int coi : {0, 2}) {
    Image a{ZEM_DEPTH_1U, {21, 3}, {.channels = 3, .planar = true, .coi = coi}};
    Image b{ZEM_DEPTH_1U, {21, 3}, {.channels = 3, .planar = true, .coi = coi ? 3 : 0}};
    expectNorms(a, b);
  }
}

TEST(Norm, LongRowsOfExtremesDoNotWrap) {
  // Long enough for sums to outgrow 32 bits: 70000 * 255^2 is about 4.55e9 for the squares of
  // 8-bit distances, and 70000 * 65535 about 4.59e9 for the plain sum of 16-bit ones.
  constexpr int kWidth = 70000;
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16S, ZEM_DEPTH_32S}) {
    Image a{depth, {kWidth, 1}}, b{depth, {kWidth, 1}};
    a.fill(lowestOf(depth));
    b.fill(highestOf(depth));
    // Taken in double, as the range of 32-bit samples, 4294967295, does not fit an int.
    const double range = highestOf(depth) - lowestOf(depth);
    EXPECT_EQ(zemNorm(a, b, ZEM_NORM_L1), range * kWidth);
    // With equal distances the norm is range * sqrt(70000), so dividing by the range leaves about
    // 264.58 for each depth.
    EXPECT_NEAR(zemNorm(a, b, ZEM_NORM_L2) / range, std::sqrt(kWidth), 1e-12);
  }
}

TEST(Norm, Errors) {
  Image a{ZEM_DEPTH_8U, {2, 2}, {.channels = 2}};
  Image planes{ZEM_DEPTH_16U, {2, 2}, {.planar = true}}, words{ZEM_DEPTH_16U, {2, 2}};
  Image gray{ZEM_DEPTH_8U, {2, 2}}, one{ZEM_DEPTH_8U, {2, 2}, {.channels = 2, .coi = 1}};
  Image alpha{ZEM_DEPTH_8U, {2, 2}, {.channels = 2, .alpha = true}};
  Image zero = a, empty = a, badCoi = a, badAlpha = a;
  zero.fill(0);
  // The region starts at column 2 of an image two columns wide, so it covers no pixel.
  empty.setRegion({2, 0, 1, 1});
  badCoi.setRegion({0, 0, 2, 2}, 3);
  badAlpha->alphaChannel = 1;
  // The rows also fix the order of the checks: gray differs from a in channels, yet with type 3
  // the type is what gets reported. The result is 0 for a refused request and -1 for a relative
  // norm whose divisor is 0.
  const struct {
    ZemImage* b;
    int type;
    double result;
    int status;
    const char* message;
  } cases[] = {{planes, 3, 0, ZEM_ERR_BAD_ORDER, "DataOrder_A!=DataOrder_B"},
               {words, 3, 0, ZEM_ERR_BAD_ARG, "(srcImageA->depth!=srcImageB->depth)"},
               {gray, 3, 0, ZEM_ERR_BAD_ARG, "Unknown normType"},
               {badCoi, 1, 0, ZEM_ERR_BAD_COI, "srcImageB-roi->coi"},
               {badAlpha, 1, 0, ZEM_ERR_BAD_ALPHA, "srcImageB->alphaChannel"},
               {gray, 1, 0, ZEM_ERR_BAD_CHANNELS, ""},
               {one, 1, 0, ZEM_ERR_BAD_COI,
                "COI should be defined for second image if COI is defined for the first one"},
               {alpha, 1, 0, ZEM_ERR_BAD_COI, "nChannelsA != nChannelsB"},
               {nullptr, 10, 0, ZEM_ERR_FAILED, " "},
               {zero, 12, -1, ZEM_ERR_BAD_ARG, "Zero divided"},
               {empty, 9, -1, ZEM_ERR_BAD_ARG, "Zero divided"}};
  for (const auto& c : cases) {
    EXPECT_EQ(zemNorm(a, c.b, c.type), c.result);
    EXPECT_TRUE(reported(c.status, "zemNorm", c.message));
  }
  // Without a division an empty region is no error, just a norm of 0.
  EXPECT_EQ(zemNorm(a, empty, ZEM_NORM_L1), 0);
}

// The mask is made before the numbers of colour channels are compared.
TEST(Norm, LacksTheMaskBeforeItComparesColourChannels) {
  // The masked alpha image has one colour channel and the other image two, so the call fails even
  // with enough memory; a failed allocation has to be reported in place of that mismatch.
  Image a{ZEM_DEPTH_8U, {5, 3}, {.channels = 2, .alpha = true, .masked = true}};
  Image b{ZEM_DEPTH_8U, {5, 3}, {.channels = 2}};
  const int failures = forEachFailingAllocation(
      [&] { EXPECT_EQ(zemNorm(a, b, ZEM_NORM_L1), 0); },
      [](int, const Reports& reports) {
        EXPECT_EQ(reports, (Reports{{ZEM_ERR_NULL_MASK, "zemNorm", "Null pointer for mask"}}));
      });
  // At least one allocation must have failed, or the callback above would have checked nothing.
  EXPECT_GT(failures, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_COI, "zemNorm", "nChannelsA != nChannelsB"));
}

// A walk over the tiles of an empty region measures nothing, so even a relative norm of one image
// has nothing to divide by. In memory the kernel still refuses it.
TEST(Norm, RelativeNormOfAnEmptyRegion) {
  Image tiled{ZEM_DEPTH_8U, {4, 3}, {.tile = {2, 2}}}, other = tiled, untiled{ZEM_DEPTH_8U, {4, 3}};
  // The region has height but no width.
  for (Image* image : {&tiled, &other, &untiled}) image->setRegion({1, 1, 0, 2});
  const struct {
    ZemImage *a, *b;
    double result;
    int status;
    const char* message;
  } cases[] = {{tiled, nullptr, -1, ZEM_ERR_BAD_ARG, "Zero divided"},
               {untiled, tiled, -1, ZEM_ERR_BAD_ARG, "Zero divided"},
               {tiled, other, -1, ZEM_ERR_BAD_ARG, "Zero divided"},
               {untiled, nullptr, 0, ZEM_ERR_FAILED, " "}};
  for (const auto& c : cases) {
    for (const int type : {ZEM_NORM_C, ZEM_NORM_L1, ZEM_NORM_L2}) {
      EXPECT_EQ(zemNorm(c.a, c.b, type + ZEM_NORM_RELATIVE), c.result);
      EXPECT_TRUE(reported(c.status, "zemNorm", c.message));
    }
  }
}

TEST(Norm, GivesNoNormAfterAFailure) {
  Image a{ZEM_DEPTH_8U, {5, 3}, {.masked = true}}, b{ZEM_DEPTH_8U, {5, 3}, {.tile = {4, 3}}};
  // Lives outside the lambdas because the first one stores the norm and the second one checks it.
  double result = 0;
  const int failures = forEachFailingAllocation(
      [&] { result = zemNorm(a, b, ZEM_NORM_L1); },
      [&](int status, const Reports& reports) {
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_TRUE(status == ZEM_ERR_NULL_MASK || status == ZEM_ERR_NO_MEMORY);
        // The value tells the two failures apart: -3 when memory runs out, 0 when the mask could
        // not be made.
        EXPECT_EQ(result, status == ZEM_ERR_NO_MEMORY ? -3 : 0);
      });
  EXPECT_GT(failures, 4);

  // The image is 5 wide and its tiles 4, so the second tile holds the last column. By the time it
  // is refused the first has been measured, yet the result is 0 and not the sum so far.
  b.withholdTile(2);
  EXPECT_EQ(zemNorm(a, b, ZEM_NORM_L1), 0);
  EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemNorm", "Error get tile to read"));
}

}  // namespace
}  // namespace zem::test
