// Copying, exchanging and filling.
#include <cstring>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Builds the model result: dst as it is now, with samples taken from src wherever a copy may
// write. It has to run before the call under test, while dst still holds its old contents.
Image afterCopy(const Image& src, const Image& dst) {
  return expectedResult(dst, {&src}, [&](int x, int y, int c) { return src.at(x, y, c); });
}

TEST(Copy, MatchesTheModelInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    // The heights differ by one row, 9 against 8, so the call also has to settle the common area
    // of two unequal images.
    Image src{depth, {76, 9}, layouts.src};
    Image dst{depth, {76, 8}, layouts.dst};
    const Image expected = afterCopy(src, dst);
    zemCopy(src, dst);
    EXPECT_TRUE(sameSamples(dst, expected));
  });
}

TEST(Exchange, MatchesTheModelInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    Image a{depth, {37, 9}, layouts.src};
    Image b{depth, {39, 8}, layouts.dst};
    // Both models are built before the exchange, because each needs the old samples of the other
    // image.
    const Image expectedA = afterCopy(b, a);
    const Image expectedB = afterCopy(a, b);
    zemExchange(a, b);
    EXPECT_TRUE(sameSamples(a, expectedA));
    EXPECT_TRUE(sameSamples(b, expectedB));
  });
}

TEST(Copy, KeepsASignallingNan) {
  // The exponent bits are all ones and the top fraction bit is clear, which makes this a
  // signalling NaN. Passing it through floating-point arithmetic would set that bit and give
  // 0x7FC00001.
  constexpr uint32_t kSignalling = 0x7F800001;
  Image src{ZEM_DEPTH_32F, {1, 1}, {.channels = 2, .coi = 1}};
  Image dst{ZEM_DEPTH_32F, {1, 1}};
  std::memcpy(src->imageData, &kSignalling, 4);
  zemCopy(src, dst);
  // Bytes are compared, since a NaN is unequal even to itself.
  EXPECT_EQ(std::memcmp(dst->imageData, &kSignalling, 4), 0);
}

TEST(Copy, ReportsEveryMismatchAndHeedsAPendingStatus) {
  Image src{ZEM_DEPTH_8U, {4, 4}, {.channels = 3}};
  Image dst{ZEM_DEPTH_8S, {4, 4}, {.planar = true, .origin = ZEM_ORIGIN_BOTTOM_LEFT}};
  // Depth, origin and data order all differ here. The call has to report the three in this order
  // instead of stopping at the first.
  zemExchange(src, dst);
  EXPECT_TRUE(
      reported({{ZEM_ERR_BAD_ARG, "zemExchange", "srcImage->depth != dstImage->depth"},
                {ZEM_ERR_BAD_ARG, "zemExchange", "srcImage->origin != dstImage->origin"},
                {ZEM_ERR_BAD_ARG, "zemExchange", "srcImage->dataOrder != dstImage->dataOrder"}}));
  zemCopy(src, Image{ZEM_DEPTH_8U, {4, 4}, {.tile = {2, 2}}});
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemCopy",
                       "Number of processed channels of srcImage != "
                       "Number of processed channels of dstImage"));

  Image untouched{ZEM_DEPTH_8U, {4, 4}, {.channels = 3}};
  const Image before = untouched;
  // With an error already pending, the next call must leave its destination alone, although depth
  // and channels of the two images match.
  zemSetErrStatus(ZEM_ERR_FAILED);
  zemCopy(src, untouched);
  EXPECT_TRUE(sameSamples(untouched, before));
}

TEST(Copy, TileCallsAndMissingTiles) {
  std::string log;
  Image a{ZEM_DEPTH_8U, {4, 1}, {.tile = {2, 1}}};
  Image b{ZEM_DEPTH_8U, {4, 1}, {.tile = {4, 1}}};
  Image plain{ZEM_DEPTH_8U, {4, 1}};
  a.logTiles(log, "a");
  b.logTiles(log, "b");
  zemExchange(a, b);
  // The single tile of b is held for writing while both tiles of a are read, then the three are
  // released in reverse order. The tiles of a are then written one at a time without b being
  // requested again, so b's old samples must have been kept aside.
  EXPECT_EQ(log,
            "bW(0,0) aR(0,0) aR(1,0) aF(1,0) aF(0,0) bF(0,0) aW(0,0) aF(0,0) aW(1,0) aF(1,0) ");

  const struct {
    ZemImage *src, *dst;
    int status;
    const char* message;
  } cases[] = {{a, plain, ZEM_ERR_FAILED, "Error get tile to read"},
               {plain, a, ZEM_ERR_FAILED, "Error get tile to write"},
               {b, a, ZEM_ERR_FAILED, "Error get tile to write"},
               {a, b, ZEM_ERR_NESTED, ""}};
  for (const auto& c : cases) {
    // Armed again for each case, so that a yields its first tile and fails on its second. When a
    // is the source of a tiled b, the failure surfaces in zemCopy as a nested error with an empty
    // message.
    a.withholdTile(2);
    zemCopy(c.src, c.dst);
    EXPECT_TRUE(reported(c.status, "zemCopy", c.message));
  }
}

TEST(Copy, SurvivesEveryFailedAllocation) {
  for (const int depth : {ZEM_DEPTH_1U, ZEM_DEPTH_16S}) {
    Image src{depth, {9, 3}, {.masked = true, .tile = {8, 2}}};
    Image dst{depth, {9, 3}, {.masked = true, .tile = {5, 3}}};
    const int failures = forEachFailingAllocation(
        [&] { zemCopy(src, dst); },
        [&](int status, const Reports&) {
          EXPECT_LT(status, 0);
          // The call may swap mask pointers while it works, but after a failure both records must
          // point to their own masks again.
          EXPECT_TRUE(src->maskROI == src.mask() && dst->maskROI == dst.mask());
        });
    // Guards against a loop that passes because hardly any allocation was reached.
    EXPECT_GT(failures, 2);
  }
}

TEST(Set, ClampsAndFillsEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    // The outer values lie beyond the 16-bit ranges: -40000 is below -32768 and 70000 above 65535.
    // In 8U they become 0 and 255, while 32S holds them unchanged.
    for (const int value : {-40000, 1, 70000}) {
      Image dst{depth, {37, 6}, layouts.dst};
      const Image expected = expectedResult(dst, {}, [&](int, int, int) { return value; });
      // Each function refuses the other's depths, so the depth decides which one is called.
      depth == ZEM_DEPTH_32F ? zemSetFP(dst, value) : zemSet(dst, value);
      EXPECT_TRUE(sameSamples(dst, expected));
      EXPECT_EQ(dst->depth, depth);
    }
  });
}

TEST(Set, ClearsAnImageThatIsItsOwnMask) {
  Image image{ZEM_DEPTH_1U, {4, 1}, Samples{1, 0, 1, 1}};
  // The fill now reads its mask from the very bits it clears. Sample 1 is masked out but already
  // 0, so the result is four zeros.
  image->maskROI = image;
  zemSet(image, 0);
  EXPECT_EQ(image.samples(), Samples(4, 0));
}

TEST(Set, Errors) {
  Image bytes{ZEM_DEPTH_8U, {4, 4}};
  Image floats{ZEM_DEPTH_32F, {4, 4}, {.tile = {2, 2}}};
  zemSet(floats, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_DEPTH, "zemSet", "You should use zemSetFP for this image"));
  zemSetFP(bytes, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_DEPTH, "zemSetFP", "You should use zemSet for this image"));
  zemSetFP(nullptr, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemSetFP", "dstImage==0"));
  floats.withholdTile(3);
  zemSetFP(floats, 0);
  // The tile failure is reported under zemSet and then as nested under zemSetFP, so the float fill
  // runs through the same code, even though a direct zemSet on a float image is refused.
  EXPECT_TRUE(reported(
      {{ZEM_ERR_FAILED, "zemSet", "Error get tile to write"}, {ZEM_ERR_NESTED, "zemSetFP", ""}}));
}

}  // namespace
}  // namespace zem::test
