// Normalized cross-correlation.
#include <cfloat>
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

// The whole sequence of calls; returns the first failure.
int match(ZemImage* tplImage, ZemImage* srcImage, ZemImage* dstImage) {
  if (const int status = CrossCorrParameters("match", tplImage, srcImage, dstImage)) return status;
  // The steps below change the records, so they get copies and the caller's images keep their
  // fields.
  ZemImage tpl = *tplImage, src = *srcImage, dst = *dstImage;
  if (const int status = SetROI(&tpl)) return status;
  int status = PreProcessCrossCorr(&src, &dst);
  // A tiled destination needs the variant that works tile by tile; a tiled source does not affect
  // the choice.
  if (status == 0) status = (dst.tileInfo ? NormCrossCorrTile : NormCrossCorr)(&tpl, &src, &dst);
  // These run after a failure too, so that whatever the earlier steps set up is released in either
  // case.
  PostProcessCrossCorr(&src, &dst);
  PostProcessTemplate(&tpl, tplImage);
  zemDeallocate(&tpl, ZEM_FREE_ROI);
  return status;
}

// The model coefficient for one destination sample: the sum of products divided by the root of
// both energies. The window is centred by halving its size downwards, so a template 2 wide covers
// columns x - 1 and x.
double coefficient(const Image& tpl, const Image& src, int x, int y, int c) {
  const Rect window = tpl.region(), region = src.region();
  double cross = 0, tplEnergy = 0, srcEnergy = 0;
  for (int j = 0; j < window.height; ++j) {
    for (int i = 0; i < window.width; ++i) {
      const double t = tpl.at(i, j, c);
      // The source is addressed in whole-image coordinates, so the region's origin and the
      // selected channel are added here, while the template is read relative to its region. Places
      // outside the image come from the border.
      const double s = src.borderedSample(region.x + x + i - window.width / 2,
                                          region.y + y + j - window.height / 2,
                                          (src->roi ? std::max(src->roi->coi - 1, 0) : 0) + c);
      cross += t * s;
      tplEnergy += t * t;
      srcEnergy += s * s;
    }
  }
  // An all-zero template or window has zero energy, and the division would be 0 / 0.
  return cross == 0 ? 0 : cross / std::sqrt(tplEnergy * srcEnergy);
}

void expectMatchesModel(Image& tpl, Image& src, Image& dst) {
  const int depth = dst->depth;
  // 2147483520 is 2^31 - 128, the largest float below 2^31. Scaling by the true maximum in float
  // would round up to 2^31, which a 32-bit integer cannot hold.
  const double scale = depth == ZEM_DEPTH_32S ? 2147483520 : highestOf(depth);
  const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
    return std::nearbyint(std::clamp(coefficient(tpl, src, x, y, c), -1.0, 1.0) * scale);
  });
  EXPECT_EQ(match(tpl, src, dst), ZEM_OK);
  // Four-byte depths may be off by a millionth of the scale, the narrower ones by one step.
  EXPECT_TRUE(sameSamples(dst, expected, bytesPerSample(depth) == 4 ? scale * 1e-6 : 1));
}

TEST(CrossCorr, MatchesTheModelInEveryLayout) {
  int turn = 0;
  forEachLayout(kSampleDepths, [&](int depth, LayoutPair layouts) {
    // Source and destination must agree in channels and alpha or the parameter check refuses them.
    // The selected channel is then capped to the new count.
    layouts.dst.channels = layouts.src.channels;
    layouts.dst.alpha = layouts.src.alpha;
    layouts.dst.coi = std::min(layouts.dst.coi, layouts.dst.channels);
    Layout tplLayout = layouts.src;
    // Templates in tiles are not supported, so the template takes the source's layout without
    // them.
    tplLayout.tile = {};
    // The counter walks through template widths 1 to 6 and heights 1 to 4. At turn 7 the template
    // is 2 by 4 and the border mode is 3.
    Image tpl{depth, {1 + turn % 6, 1 + turn / 2 % 4}, tplLayout}, src{depth, {15, 7}, layouts.src};
    // The counter moves on here, after the template size has used it, so size and border belong to
    // the same turn.
    src.setBorder(turn++ % 4, 3);
    for (const int dstDepth : {depth, ZEM_DEPTH_32F}) {
      Image dst{dstDepth, {16, 6}, layouts.dst};
      expectMatchesModel(tpl, src, dst);
    }
  });
}

TEST(CrossCorr, TakesLongRowsAndATemplateLargerThanTheImage) {
  // The 2 by 2 image is smaller than the 5 by 3 template, so every window reaches past its edges.
  for (const Size size : {Size{300, 3}, Size{2, 2}}) {
    Image tpl{ZEM_DEPTH_8S, {5, 3}}, src{ZEM_DEPTH_8S, size}, dst{ZEM_DEPTH_8S, size};
    expectMatchesModel(tpl, src, dst);
  }
}

// The result for the window that covers all of `src`.
double centreOf(Image tpl, Image src) {
  Image dst{src->depth, {1, 1}};
  // One sample at the halved size is the window's anchor. With a template of the same size the
  // window starts at column 0 and row 0, and the samples around the region are still read from the
  // image. The images are passed by value, so the caller's keeps its region.
  src.setRegion({src->width / 2, src->height / 2, 1, 1});
  EXPECT_EQ(match(tpl, src, dst), ZEM_OK);
  return dst.at(0, 0);
}

TEST(CrossCorr, RoundsToNearestAndGivesZeroForZeros) {
  const auto pair = [](double a, double b) { return Image{ZEM_DEPTH_16S, {2, 1}, Samples{a, b}}; };
  // The product sum is 3 and the norms are 5 and 1, giving 0.6. 0.6 * 32767 is 19660.2. The next
  // case gives -26213.6, which truncation would turn into -26213.
  EXPECT_EQ(centreOf(pair(3, 4), pair(1, 0)), 19660);    // 0.6 of 32767
  EXPECT_EQ(centreOf(pair(3, 4), pair(0, -1)), -26214);  // -0.8
  EXPECT_EQ(centreOf(pair(3, 4), pair(0, 0)), 0);
}

TEST(CrossCorr, KeepsAPerfectMatchInRange) {
  for (const int depth : {ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
    for (int i = 0; i < 40; ++i) {
      const Image image{depth, {1, 40}};
      // An image matched with itself gives 1 up to rounding. A value slightly above 1 must not
      // wrap to a negative number in the 32-bit integer depth.
      EXPECT_NEAR(centreOf(image, image) / highestOf(depth), 1, 1e-5);
    }
  }
}

TEST(CrossCorr, SumsHugeByteTemplatesWithoutOverflow) {
  // 34000 * 255 * 255 is 2210850000, more than a signed 32-bit sum can hold. The two shapes put
  // the long run along a row and down a column.
  for (const Size size : {Size{34000, 1}, Size{1, 34000}}) {
    Image image{ZEM_DEPTH_8U, size};
    image.fill(255);
    EXPECT_EQ(centreOf(image, image), 255);
  }
}

// The MMX and SSE builds sum 8-bit windows exactly in 64-bit integers, round each column's energy
// and the template's to float, and normalise in double precision. Each result here lies on a tie,
// which rounds to even, so that a cross sum one off in one direction changes it: 127.5 and 63.5
// fall with the sum, 212.5 rises with it. The large sums pass float's 24 bits and mostly 32 bits,
// and the zeros ahead of the lit samples put a carry out of the 32-bit sums partway through the
// products; the small windows have so few products that they are summed apart from the vectors.
TEST(CrossCorr, SumsByteWindowsExactlyInTheVectorBuilds) {
  if (build() == Build::kGeneric) GTEST_SKIP() << "the generic build normalises in long double";
  // Template and source hold the depth's highest value in their last `lit` samples in raster order
  // and 0 before them. A source lit over a quarter of the template gives 1/2, over 25/36 of it 5/6.
  struct Scene {
    int depth;
    Size size;
    int tplLit, srcLit;
  };
  // With 2^19 and 2^17 lit samples the ratio is 2^17 / 2^18, or 1/2. With 147456 and 102400, the
  // squares of 384 and 320, it is 320/384, or 5/6.
  for (const Scene scene :
       {Scene{ZEM_DEPTH_8U, {1, 533288}, 1 << 19, 1 << 17},
        Scene{ZEM_DEPTH_8U, {1, 164456}, 147456, 102400},
        Scene{ZEM_DEPTH_8U, {2048, 279}, 1 << 19, 1 << 17},
        Scene{ZEM_DEPTH_8S, {1, 541288}, 1 << 19, 1 << 17}, Scene{ZEM_DEPTH_8U, {2, 2}, 4, 1},
        Scene{ZEM_DEPTH_8U, {6, 6}, 36, 25}, Scene{ZEM_DEPTH_8S, {3, 4}, 12, 3}}) {
    const int width = scene.size.width, height = scene.size.height;
    const double highest = highestOf(scene.depth);
    const auto lit = [&](int count) {
      Image image{scene.depth, scene.size};
      // Lights the last samples in raster order. For 25 of 36 in a 6 by 6 image they start at
      // index 11, the last column of row 1.
      image.fill(
          [&](int x, int y, int) { return y * width + x >= width * height - count ? highest : 0; });
      return image;
    };
    const Image tpl = lit(scene.tplLit), src = lit(scene.srcLit);
    int64_t cross = 0, tplEnergy = 0;
    double energy = 0;
    for (int x = 0; x < width; ++x) {
      int64_t column = 0;
      for (int y = 0; y < height; ++y) {
        const auto t = static_cast<int64_t>(tpl.at(x, y)), s = static_cast<int64_t>(src.at(x, y));
        cross += t * s;
        tplEnergy += t * t;
        column += s * s;
      }
      // Rounding column by column matters: one rounding of the grand total could give another
      // energy and move the result off the tie.
      energy += static_cast<float>(column);
    }
    // Takes the cross sum as an argument, so that neighbouring sums can be tried against the same
    // energies. The product with the highest value stays exact, as it is far below 2^53.
    const auto rounded = [&](int64_t sum) {
      const double norm = std::sqrt(energy * static_cast<float>(tplEnergy));
      return std::nearbyint(static_cast<double>(sum * static_cast<int64_t>(highest)) / norm);
    };
    // Makes sure that the scene can tell sums apart. If one less and one more rounded to the same
    // result, the comparison below would prove little.
    ASSERT_NE(rounded(cross - 1), rounded(cross + 1)) << width << "x" << height << " is off a tie";
    EXPECT_EQ(centreOf(tpl, src), rounded(cross)) << width << "x" << height;
  }
}

TEST(CrossCorr, RefusesImagesThatDoNotGoTogether) {
  const auto bytes = [](Layout layout = {}) { return Image{ZEM_DEPTH_8U, {3, 3}, layout}; };
  // Takes its images by value, so each refusal starts from fresh copies and needs no clean-up.
  const auto refuses = [](Image tpl, Image src, Image dst, const char* message) {
    EXPECT_EQ(match(tpl, src, dst), ZEM_ERR_BAD_ARG);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "match", message));
  };
  const Image words{ZEM_DEPTH_16U, {3, 3}}, colour = bytes({.channels = 3});
  refuses(words, bytes(), bytes(), "SRC and TPL depth are different");
  refuses(bytes(), bytes(), words, "SRC and DST depth are incompatible");
  refuses(bytes({.planar = true}), bytes(), bytes(), "SRC, TPL or DST order are different");
  refuses(bytes(), bytes(), bytes({.origin = 1}), "SRC, TPL or DST orign are different");
  refuses(bytes({.alpha = true}), bytes(), bytes(), "SRC, TPL or DST Alpha channels are different");
  refuses(colour, bytes(), bytes(), "SRC, TPL or DST number of channels are different");
  // All three images have 3 channels, but the selected channel leaves the template with 1 to
  // process against 3.
  refuses(bytes({.channels = 3, .coi = 1}), colour, colour,
          "SRC, TPL or DST number of processing channels are different");
  refuses(bytes({.tile = {2, 2}}), bytes(), bytes(), "TPL tiling is not supported");

  Image tpl = bytes(), src = bytes(), dst = src;
  EXPECT_EQ(match(tpl, src, src), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "match", "Unsupported in-place mode"));
  // The region starts at column 3 of an image 3 wide, so it holds no samples. The call must fail
  // and leave the destination as it was.
  tpl.setRegion({3, 0, 2, 2});
  EXPECT_EQ(match(tpl, src, dst), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(sameSamples(dst, src));
  // One-bit images are refused even though all three agree with each other and the destination is
  // a separate image.
  Image bits{ZEM_DEPTH_1U, {3, 3}}, otherBits = bits;
  EXPECT_EQ(match(bits, bits, otherBits), ZEM_ERR_BAD_ARG);
}

TEST(CrossCorr, IgnoresAndKeepsAMaskWithoutData) {
  Image tpl{ZEM_DEPTH_8U, {3, 3}}, src{ZEM_DEPTH_8U, {5, 5}}, dst = src, expected = src;
  // The reference result comes from the same call before the mask is attached.
  match(tpl, src, expected);
  Image mask{ZEM_DEPTH_1U, {5, 5}, {.tile = {5, 5}}};
  src->maskROI = mask;
  EXPECT_EQ(match(tpl, src, dst), ZEM_OK);
  EXPECT_TRUE(sameSamples(dst, expected));
}

TEST(CrossCorr, SurvivesMissingTilesAndMemory) {
  Image tpl{ZEM_DEPTH_8U, {3, 3}}, plain{ZEM_DEPTH_8U, {4, 2}, {.masked = true}}, other = plain;
  Image tiled{ZEM_DEPTH_8U, {4, 2}, {.tile = {2, 2}}};
  // Source and destination in turn: both plain, tiled destination, tiled source. Together they
  // pass through both branches in match.
  for (const auto& images : {std::pair{&plain, &other}, {&plain, &tiled}, {&tiled, &plain}}) {
    int result = 0;
    forEachFailingAllocation([&] { result = match(tpl, *images.first, *images.second); },
                             [&](int, const Reports&) { EXPECT_NE(result, 0); });
    // The last run has every allocation succeed, so its result must be 0.
    EXPECT_EQ(result, 0);
  }
  std::string log;
  tiled.logTiles(log);
  tiled.withholdTile(1);
  EXPECT_EQ(match(tpl, plain, tiled), ZEM_ERR_NO_MEMORY);
  // A tile that was never handed over must not be released, and no further tile is requested after
  // the failure.
  EXPECT_EQ(log, "W(0,0) ");
}

TEST(MemoryTiles, StoreBackOnlyWhatWasRequestedForWriting) {
  Image image{ZEM_DEPTH_8U, {3, 2}, Samples{1, 2, 3, 4, 5, 6}};
  // The image's own samples back the tiles. Tiles are 2 wide, so tile column 1 starts at image
  // column 2 and hangs over the right edge.
  ZemTileInfo info{ownZemCallBack, nullptr, nullptr, 2, 4};
  image->tileInfo = &info;
  for (const int mode : {ZEM_TILE_READ, ZEM_TILE_WRITE}) {
    ownZemCallBack(image, 1, 0, mode);
    // Tile rows are 4 bytes apart, so index 4 is the start of the second row, image sample (2, 1).
    // The 9 written during the read round must be dropped on release, which is why the write round
    // finds 6 again.
    EXPECT_EQ(std::exchange(info.tileData[4], 9), 6);
    ownZemCallBack(image, 1, 0, ZEM_TILE_RELEASE);
  }
  EXPECT_EQ(image.samples(), (Samples{1, 2, 3, 4, 5, 9}));
  // Tile column 2 would start at image column 4, wholly outside the 3 columns, so no tile data is
  // given.
  ownZemCallBack(image, 2, 0, ZEM_TILE_READ);
  EXPECT_EQ(info.tileData, nullptr);
}

}  // namespace
}  // namespace zem::test
