// What the tests of the neighbourhood filters share.
#pragma once

#include "fixture.h"
#include "neighbourhood.h"

namespace zem::test {

// The source sample of a processed channel at a place in the region, or anywhere around it.
inline double around(const Image& src, int x, int y, int channel) {
  const Rect region = src.region();
  const int first = src->roi && src->roi->coi != 0 ? src->roi->coi - 1 : 0;
  return src.borderedSample(region.x + x, region.y + y, first + channel);
}

// The samples in the window of a pixel, row by row.
inline Samples windowAt(const Image& src, Window window, int x, int y, int channel) {
  Samples samples;
  samples.reserve(static_cast<size_t>(window.area()));
  for (int j = 0; j < window.size.height; ++j) {
    for (int i = 0; i < window.size.width; ++i) {
      samples.push_back(around(src, x - window.anchor.x + i, y - window.anchor.y + j, channel));
    }
  }
  return samples;
}

inline Window randomWindow(int largestSide) {
  const Size size{randomInt(1, largestSide), randomInt(1, largestSide)};
  return {size, {randomInt(0, size.width - 1), randomInt(0, size.height - 1)}};
}

// A mode for each side, with constants that every depth can hold.
inline void setRandomBorders(Image& image) {
  for (int side = 0; side < 4; ++side) {
    image->borderMode[side] = randomInt(ZEM_BORDER_CONSTANT, ZEM_BORDER_WRAP);
    image->borderConst[side] = randomInt(0, image->depth == ZEM_DEPTH_1U ? 1 : 100);
  }
}

// Gives a 32-bit image whole samples so small that sums of them are exact in floats.
inline void keepSumsExact(Image& image) {
  if (bitsPerSample(image->depth) < 32) return;
  image.fill([](int, int, int) { return randomInt(-20000, 20000); });
}

// Runs filter(src, dst) on masked images, in memory and tiled, with each allocation failing and
// then with each tile withheld in turn. Every failure must be reported, once.
inline void expectFailuresReported(const char* function, Layout layout, bool inPlaceToo,
                                   const std::function<void(Image& src, Image& dst)>& filter) {
  layout.masked = true;
  Layout tiledLayout = layout;
  tiledLayout.tile = {4, 3};
  Image plain{ZEM_DEPTH_8U, {7, 8}, layout}, otherPlain{plain};
  Image tiled{ZEM_DEPTH_8U, {7, 8}, tiledLayout}, otherTiled{tiled};
  std::vector<std::pair<Image*, Image*>> pairs{
      {&plain, &otherPlain}, {&plain, &tiled}, {&tiled, &plain}, {&tiled, &otherTiled}};
  if (inPlaceToo) pairs.emplace_back(&tiled, &tiled);

  for (const auto& pair : pairs) {
    const auto run = [&] { filter(*pair.first, *pair.second); };
    EXPECT_GT(
        forEachFailingAllocation(
            run,
            [&](int, const Reports& reports) {
              EXPECT_EQ(reports, (Reports{{ZEM_ERR_NO_MEMORY, function, "Allocation failure"}}));
            }),
        0);
    for (Image* image : {pair.first, pair.second}) {
      for (int n = 1; (*image)->tileInfo && n <= 6; ++n) {
        image->withholdTile(n);
        run();
        const Reports reports = takeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].status, ZEM_ERR_BAD_ARG);
        EXPECT_NE(reports[0].message.find("tileData"), std::string::npos);
      }
    }
  }
}

// Checks that filter(image, image, window) gives what it gives with a separate destination.
inline void expectInPlaceAgrees(const std::function<void(Image&, Image&, Window)>& filter) {
  for (const Size tile : {Size{}, Size{3, 2}, Size{5, 4}}) {
    for (int mode = ZEM_BORDER_CONSTANT; mode <= ZEM_BORDER_WRAP; ++mode) {
      for (int round = 0; round < 8; ++round) {
        const Layout layout{.margin = {round % 2, round % 2}, .masked = round > 5, .tile = tile};
        Image image{ZEM_DEPTH_8U, {16, 17}, layout};
        image.setBorder(mode);
        Image separate{image};
        const Window window = randomWindow(9);
        filter(image, separate, window);
        filter(image, image, window);
        EXPECT_TRUE(sameSamples(image, separate)) << layout << ", border " << mode;
      }
    }
  }
}

}  // namespace zem::test
