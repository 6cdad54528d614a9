// The logical operations, and through them the frame of all per-sample operations.
#include <climits>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Each row ties the form with two source images and the form with a constant to one model on ints,
// so the tests below can loop over the operations.
const struct {
  void (*images)(const ZemImage*, const ZemImage*, ZemImage*);
  void (*constant)(const ZemImage*, ZemImage*, int);
  int (*model)(int, int);
} kOperations[] = {
    {zemAnd, zemAndS, [](int a, int b) { return a & b; }},
    {zemOr, zemOrS, [](int a, int b) { return a | b; }},
    {zemXor, zemXorS, [](int a, int b) { return a ^ b; }},
};

TEST(Logic, MatchesTheModelInEveryLayout) {
  forEachLayout(kIntegerDepths, [](int depth, const LayoutPair& layouts) {
    for (const auto& operation : kOperations) {
      Image a{depth, {76, 7}, layouts.src};
      Image b{depth, {76, 7}, layouts.dst};
      Image dst{depth, {76, 7}, layouts.dst};
      const auto model = [&](int x, int y, int c) {
        return operation.model(a.at(x, y, c), b.at(x, y, c));
      };
      const Image expected = expectedResult(dst, {&a, &b}, model);
      operation.images(a, b, dst);
      EXPECT_TRUE(sameSamples(dst, expected));

      // The second source is now also the destination, so the expected image must be made before
      // the call overwrites it.
      const Image inPlace = expectedResult(b, {&a}, model);
      operation.images(a, b, b);
      EXPECT_TRUE(sameSamples(b, inPlace));
    }
  });
}

// The vector kernels end each row in a part of a vector, or in a vector that overlaps the one
// before it; XOR in place on its first source shows a lane that is read after it was written.
TEST(Logic, EveryRowWidthInPlace) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16S, ZEM_DEPTH_32S}) {
    for (int width = 1; width <= 40; ++width) {
      SCOPED_TRACE(testing::Message() << depthName(depth) << ' ' << width);
      Image a{depth, {width, 3}}, b{depth, {width, 3}};
      const Image expected = expectedResult(
          a, {&b}, [&](int x, int y, int c) { return int(a.at(x, y, c)) ^ int(b.at(x, y, c)); });
      // The first source is the destination here, where the test above used the second.
      zemXor(a, b, a);
      EXPECT_TRUE(sameSamples(a, expected));
    }
  }
}

TEST(Logic, AConstantGivesItsLowBits) {
  forEachLayout(kIntegerDepths, [](int depth, const LayoutPair& layouts) {
    for (const auto& operation : kOperations) {
      Image src{depth, {37, 6}, layouts.src};
      Image dst{depth, {35, 7}, layouts.dst};
      // At 1 bit the constant counts by its lowest bit alone, and 0x35 is odd, so that bit is 1.
      const int lowBits = depth == ZEM_DEPTH_1U ? 1 : 0x35;
      // The 7 lies in bits 16 to 18, above what samples of 8 and 16 bits hold, so it must have no
      // effect there. Samples of 32 bits would keep it, so they get the plain 0x35.
      const int value = bitsPerSample(depth) == 32 ? 0x35 : 0x70035;
      const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
        return operation.model(src.at(x, y, c), lowBits);
      });
      operation.constant(src, dst, value);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
  });
  Image floats{ZEM_DEPTH_32F, {2, 1}, Samples{1.5, -2}};
  // An error status left by an earlier call must not stop this one from doing its work.
  zemSetErrStatus(ZEM_ERR_FAILED);
  // INT_MIN has just the top bit set, which is the sign bit of a float: the constant works on the
  // bit pattern, and both samples change sign. The form with two images refuses this depth, as the
  // next test shows.
  zemXorS(floats, floats, INT_MIN);
  EXPECT_EQ(floats.samples(), (Samples{-1.5, 2.0}));
}

TEST(Frame, ReportsTheFirstMismatch) {
  const Size size{4, 4};
  Image gray{ZEM_DEPTH_8U, size};
  Image other{ZEM_DEPTH_8S, size, {.planar = true}};
  Image planar{ZEM_DEPTH_8U, size, {.channels = 3, .planar = true}};
  Image colour{ZEM_DEPTH_8U, size, {.channels = 3}};
  Image floats{ZEM_DEPTH_32F, size};
  // Most cases have more than one fault, and the message shows which check comes first: the depths
  // of both sources, then their data orders, then their channel counts, and last the refusal of
  // 32F. In the second case A already differs in data order and channels, yet the depth of B is
  // reported.
  const struct {
    ZemImage *a, *b, *dst;
    const char* message;
  } cases[] = {
      {other, other, gray, "(srcImageA->depth != dstImage->depth)"},
      {planar, other, gray, "(srcImageB->depth != dstImage->depth)"},
      {planar, planar, gray, "(srcImageA->dataOrder != dstImage->dataOrder)"},
      {colour, planar, gray, "(srcImageB->dataOrder != dstImage->dataOrder)"},
      {colour, colour, gray, "(nChSrcA != nChDst)"},
      {gray, colour, gray, "(nChSrcB != nChDst)"},
      {floats, floats, floats, "This function does not support depth 32F"},
  };
  for (const auto& c : cases) {
    zemOr(c.a, c.b, c.dst);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemOr", c.message));
  }
  zemAnd(gray, gray, nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_NULL_PTR, "zemAnd", "Incorrect Image"));
  zemAndS(colour, gray, 1);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAndS", "(nChSrc != nChDst)"));
}

TEST(Frame, MasksComeBeforeTheRefusalOfADepth) {
  Image a{ZEM_DEPTH_32F, {4, 4}, {.masked = true}};
  Image dst{ZEM_DEPTH_32F, {4, 4}, {.masked = true}};
  // The failed allocation is reported instead of the depth, so the masks are combined before the
  // depth is refused.
  failAllocation(1);
  zemXor(a, a, dst);
  EXPECT_TRUE(reported(ZEM_ERR_NO_MEMORY, "zemXor", "Out of memory"));
  // A mask region of width 0 selects no pixels. The call then ends without a report, although the
  // depth would otherwise be refused.
  a.mask().setRegion({0, 0, 0, 4});
  zemXor(a, a, dst);
  EXPECT_TRUE(reported({}));
}

TEST(Frame, RefusesWhatWouldBeAWildAddress) {
  // Each entry damages a valid image in one way and gives the status expected. An offset before
  // the image's first row is an error, whereas a region that runs past the far edges is clipped,
  // as the next test shows.
  const struct {
    void (*spoil)(Image&);
    int status;
  } cases[] = {
      {[](Image& image) {
         image.setRegion({0, 0, 4, 4}, 2);
       },
       ZEM_ERR_BAD_COI},
      {[](Image& image) {
         image.setRegion({0, 0, 4, 4}, -1);
       },
       ZEM_ERR_BAD_COI},
      {[](Image& image) {
         image.setRegion({0, -1, 4, 4});
       },
       ZEM_ERR_BAD_OFFSET},
      {[](Image& image) {
         image.mask().setRegion({INT_MIN, 0, 4, 4});
       },
       ZEM_ERR_BAD_OFFSET},
      {[](Image& image) { image->imageData = nullptr; }, ZEM_ERR_BAD_ARG},
      {[](Image& image) {
         image.setMask({ZEM_DEPTH_8U, {4, 4}});
       },
       ZEM_ERR_BAD_ARG},
      {[](Image& image) {
         image.setMask({ZEM_DEPTH_1U, {4, 4}, {.tile = {2, 2}}});
       },
       ZEM_ERR_BAD_ARG},
  };
  // The damaged image is given as a second source, as the source of a copy, as one side of an
  // exchange and as a destination, so each of these entry points has to check it.
  void (*const operations[])(ZemImage*, ZemImage*) = {
      [](ZemImage* bad, ZemImage* good) { zemXor(good, bad, good); },
      [](ZemImage* bad, ZemImage* good) { zemCopy(bad, good); },
      [](ZemImage* bad, ZemImage* good) { zemExchange(good, bad); },
      [](ZemImage* bad, ZemImage*) { zemSet(bad, 1); },
  };
  for (const auto& c : cases) {
    for (const auto operation : operations) {
      // Both images are made anew for each pair of damage and operation, so one case cannot affect
      // the next.
      Image bad{ZEM_DEPTH_8U, {4, 4}, {.masked = true}};
      Image good{ZEM_DEPTH_8U, {4, 4}, {.masked = true}};
      const Image before = good;
      c.spoil(bad);
      operation(bad, good);
      EXPECT_EQ(zemGetErrStatus(), c.status);
      // One report means that the fault is found once, and the other image must not have been
      // written by then.
      EXPECT_EQ(takeReports().size(), 1U);
      EXPECT_TRUE(sameSamples(good, before));
    }
  }
}

TEST(Frame, ClipsARegionThatOverhangs) {
  Image image{ZEM_DEPTH_8U, {3, 2}, Samples{1, 2, 3, 4, 5, 6}};
  // 1 + INT_MAX overflows an int, so the region's end cannot be found by a plain int sum. Clipping
  // leaves columns 1 and 2 of row 1, the samples 5 and 6, and XOR with themselves makes them 0.
  image.setRegion({1, 1, INT_MAX, INT_MAX});
  zemXor(image, image, image);
  // This region starts beyond the image, so nothing is left after clipping and no sample changes.
  image.setRegion({INT_MAX, 0, INT_MAX, 2});
  zemXor(image, image, image);
  EXPECT_EQ(image.samples(), (Samples{1, 2, 3, 4, 0, 0}));
}

TEST(Frame, KeepsATileWhileABandStaysInside) {
  std::string log;
  // Tiles of a end at column 4 and those of dst at column 3, so a row falls into the bands 0 to 2,
  // 3, and 4 to 5. Going from one band to the next, just the image whose tile ends there changes
  // its tile.
  Image a{ZEM_DEPTH_8U, {6, 2}, {.tile = {4, 2}}};
  Image dst{ZEM_DEPTH_8U, {6, 2}, {.tile = {3, 1}}};
  a.logTiles(log, "a");
  dst.logTiles(log, "d");
  // dst is also the second source, and its tile is taken for writing alone. Both tiles are let go
  // at the end of a row, so a's tile is taken again for row 1 although it covers that row too.
  zemAnd(a, dst, dst);
  EXPECT_EQ(log,
            "aR(0,0) dW(0,0) dF(0,0) dW(1,0) aF(0,0) aR(1,0) aF(1,0) dF(1,0) "
            "aR(0,0) dW(0,1) dF(0,1) dW(1,1) aF(0,0) aR(1,0) aF(1,0) dF(1,1) ");

  log.clear();
  dst.withholdTile(2);
  zemAnd(a, a, dst);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAnd", "(dstImage->tileInfo->tileData == 0)"));
  // An image given as both sources has its tile taken twice and let go twice. The refused tile
  // (1,0) of dst has no F entry, while the source tiles already held are still let go.
  EXPECT_EQ(log, "aR(0,0) aR(0,0) dW(0,0) dF(0,0) dW(1,0) aF(0,0) aF(0,0) ");
  // The first request for a tile of a serves source A and the second source B, so B is the one
  // named in the message.
  a.withholdTile(2);
  zemAnd(a, a, dst);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAnd", "(srcImageB->tileInfo->tileData == 0)"));
}

}  // namespace
}  // namespace zem::test
