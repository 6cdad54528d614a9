// Reading rectangles across tiles and borders.
#include <climits>
#include <cstring>

#include "support/fixture.h"

namespace zem::test {
namespace {

// The rectangle as an image in memory.
Image readRect(Image& image, Rect rect) {
  // Takes channels, order and alignment from the source image, so that the row step which
  // ownGetRect reports can be compared with this image's own.
  Image result{image->depth,
               rect.size(),
               {.channels = image->nChannels, .planar = isPlanar(*image), .align = image->align}};
  // A copy of the header alone, whose data pointer and row step are then replaced by those of the
  // rectangle.
  ZemImage buffer = *result;
  buffer.imageData = static_cast<char*>(
      ownGetRect(image, rect.x, rect.y, rect.width, rect.height, &buffer.widthStep));
  EXPECT_EQ(buffer.widthStep, result->widthStep);
  // The samples move into the result before the rectangle is freed, so the returned image owns
  // nothing of it.
  zemCopy(&buffer, result);
  ownFreeRect(buffer.imageData);
  return result;
}

TEST(GetRect, MatchesTheModelForAllBorders) {
  const Layout layouts[] = {{.align = 32},
                            {.channels = 3, .planar = true},
                            {.margin = {1, 1}, .tile = {4, 3}},
                            {.channels = 2, .planar = true, .tile = {9, 2}},
                            {.channels = 3, .tile = {3, 3}}};
  for (const int depth : kAllDepths) {
    for (const Layout& layout : layouts) {
      if (depth == ZEM_DEPTH_1U && layout.channels > 1 && !layout.planar) continue;
      Image image{depth, {10, 4}, layout};
      for (int round = 0; round < 24; ++round) {
        for (int side = 0; side < 4; ++side) {
          image->borderMode[side] = randomInt(0, 7);
          // The constants go well beyond 8 and 16 bits, so they have to be converted to the sample
          // depth.
          image->borderConst[side] = randomInt(-70000, 70000);
        }
        // The rectangle may lie wholly outside the 10 x 4 image or reach past several sides at
        // once.
        const Rect rect{randomInt(-30, 15), randomInt(-12, 7), randomInt(1, 50), randomInt(1, 20)};
        const Image actual = readRect(image, rect);
        // Copied for its size and layout; the model then replaces the samples.
        Image expected = actual;
        expected.fill(
            [&](int x, int y, int c) { return image.borderedSample(rect.x + x, rect.y + y, c); });
        ASSERT_TRUE(sameSamples(actual, expected)) << depthName(depth) << ' ' << layout;
      }
    }
  }
}

TEST(GetRect, CornersFollowTheTopAndBottomSides) {
  Image image{ZEM_DEPTH_8U, {2, 1}, Samples{1, 2}};
  // In the expected rows the top is constant, the bottom replicates, the left reflects and the
  // right wraps. The bottom row begins 1, 1 and not 2, 1, so its corners replicate too.
  const int modes[] = {ZEM_BORDER_CONSTANT, ZEM_BORDER_REPLICATE, ZEM_BORDER_REFLECT,
                       ZEM_BORDER_WRAP};
  std::copy_n(modes, 4, image->borderMode);
  // Stored in 8 bits, 300 becomes 300 - 256 = 44.
  image->borderConst[ZEM_SIDE_TOP] = 300;
  EXPECT_EQ(readRect(image, {-2, -1, 6, 3}).samples(), (Samples{44, 44, 44, 44, 44, 44,  //
                                                                2, 1, 1, 2, 1, 2,        //
                                                                1, 1, 1, 2, 2, 2}));
  // Columns past INT_MAX must go on wrapping: INT_MAX is odd and falls on the second pixel, the
  // next column on the first.
  EXPECT_EQ(readRect(image, {INT_MAX, 0, 3, 1}).samples(), (Samples{2, 1, 2}));
}

TEST(GetRect, HoldsATileRowAtATime) {
  std::string log;
  Image image{ZEM_DEPTH_8U, {4, 3}, {.tile = {2, 2}}};
  image.setBorder(ZEM_BORDER_REFLECT);
  image.logTiles(log);
  // Reflected, rows -3, -2 and -1 are rows 2, 1 and 0. Row 2 lies in the lower tiles, and rows 1
  // and 0 share the upper ones, which are read once for both. The tiles of a row are released in
  // reverse order.
  readRect(image, {0, -3, 4, 3});
  EXPECT_EQ(log, "R(0,1) R(1,1) F(1,1) F(0,1) R(0,0) R(1,0) F(1,0) F(0,0) ");

  log.clear();
  image.withholdTile(1);
  int step = 0;
  // Columns -4 to -1 reflect to 3 to 0, so the right tile is read first and refused. The left one
  // is still read, and both are released before the null result.
  EXPECT_EQ(ownGetRect(image, -4, 0, 4, 3, &step), nullptr);
  EXPECT_EQ(log, "R(1,0) R(0,0) F(0,0) F(1,0) ");
}

TEST(GetRect, GivesNullForWhatItCannotRead) {
  Image image{ZEM_DEPTH_32F, {4, 3}};
  // A value that no step can have, to show that the refused calls leave it alone.
  int step = -1;
  EXPECT_EQ(ownGetRect(nullptr, 0, 0, 1, 1, &step), nullptr);
  EXPECT_EQ(ownGetRect(image, 0, 0, INT_MAX, 1, &step), nullptr);
  image->align = 2;
  EXPECT_EQ(ownGetRect(image, 0, 0, 1, 1, &step), nullptr);
  EXPECT_EQ(step, -1);
  // The alignment has to be valid again, or the calls below would fail for that reason instead of
  // their own.
  image->align = 4;
  // 65536 * 65536 floats take 2^34 bytes, more than 32 bits can count.
  EXPECT_EQ(ownGetRect(image, 0, 0, 65536, 65536, &step), nullptr);
  image->imageData = nullptr;
  EXPECT_EQ(ownGetRect(image, 0, 0, 1, 1, &step), nullptr);
}

}  // namespace
}  // namespace zem::test
