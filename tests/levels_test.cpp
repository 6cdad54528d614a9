// Histograms, level maps and thresholds.
#include <numeric>

#include "support/fixture.h"

namespace zem::test {
namespace {

using Ints = std::vector<int>;

// The constants of the unsigned depths are plain bit counts, so 1 << depth gives the number of
// levels: 256 and 65536.
constexpr std::array kMapDepths{ZEM_DEPTH_8U, ZEM_DEPTH_16U};

// The same table, in memory of its own, for each of four channels.
struct Tables {
  // Interval j runs from keys[j] up to, but not including, keys[j + 1], so n keys go with n - 1
  // values and n - 1 slopes. Leaving out the slopes marks the tables as not interpolated.
  Tables(const Ints& keyList, const Ints& valueList, const Ints& slopeList = {})
      : keys{keyList}, slopes{slopeList} {
    for (int c = 0; c < 4; ++c) {
      // The values are copied before data() is taken, because assigning to a vector may move its
      // storage and leave the table with a stale pointer. Changing single elements later moves
      // nothing.
      values[c] = valueList;
      // The four tables share one array of keys and one of slopes. The values are separate because
      // the library writes counts into them, and a test must see which table was written.
      tables[c] = {int(keys.size()), keys.data(), values[c].data(), slopes.data(), !slopes.empty()};
      pointers[c] = &tables[c];
    }
  }
  // The pointers lead into this object, so a copied Tables would still refer to the tables of the
  // one it was copied from. A temporary passed straight to a call lives until that call has
  // returned.
  operator ZemLut**() { return pointers; }

  Ints keys, slopes, values[4];
  ZemLut tables[4];
  ZemLut* pointers[4];
};

// With a channel of interest, channel 0 of the test image stands for channel coi - 1 of the
// tables: coi 3 gives table 2. A coi of 0 or 1 gives table 0.
int firstTable(const Layout& layout) { return std::max(layout.coi - 1, 0); }

TEST(Histogram, MatchesTheModelInEveryLayout) {
  forEachLayout(std::array{ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U},
                [](int depth, const LayoutPair& layouts) {
                  for (const Layout& layout : {layouts.src, layouts.dst}) {
                    Image image{depth, {77, 6}, layout};
                    const int half = 1 << (depth - 1);
                    // At 8 bits the keys are 0, 128, 128, 256: two halves with an empty interval
                    // between them. The slopes are there to switch interpolation on, so that the
                    // call can be seen to switch it off.
                    Tables lut{{0, half, half, 2 * half}, Ints(4, -1), {1, 1, 1}};
                    zemComputeHisto(image, lut);
                    for (int c = 0; c < image.channels(); ++c) {
                      // Four keys bound three intervals, so the fourth value lies past the table's
                      // counts and must keep its -1. The empty middle interval must be set to 0,
                      // not left at -1.
                      Ints expected{0, 0, 0, -1};
                      // i walks the 77 x 6 pixels row by row. A pixel that the mask leaves out
                      // adds 0.
                      for (int i = 0; i < 77 * 6; ++i) {
                        expected[image.at(i % 77, i / 77, c) < half ? 0 : 2] +=
                            image.selects(i % 77, i / 77);
                      }
                      EXPECT_EQ(lut.values[firstTable(layout) + c], expected);
                      EXPECT_EQ(lut.tables[firstTable(layout) + c].interpolate, 0);
                    }
                  }
                });
}

TEST(ContrastStretch, MatchesTheModelInEveryLayout) {
  forEachLayout(kMapDepths, [](int depth, const LayoutPair& layouts) {
    const int levels = 1 << depth, quarter = levels / 4;
    // At 8 bits the intervals are 64 to 127, an empty one at 128, and 128 to 191. The empty one
    // has value 9 and slope 9, so using it in place of its neighbour would change the result.
    // Levels below 64 and from 192 on lie in no interval.
    Tables lut{{quarter, 2 * quarter, 2 * quarter, 3 * quarter}, {0, 9, 7}, {5, 9, -1}};
    // A different first value for each channel shows which table was used for it.
    for (int c = 0; c < 4; ++c) lut.values[c][0] = 10 * c;
    Image src{depth, {23, 9}, layouts.src}, dst{depth, {25, 8}, layouts.dst};
    // A level in an interval becomes value + slope * (level - key), modulo the number of levels;
    // one outside stays as it is. At 8 bits in table 0, level 100 gives 0 + 5 * 36 = 180 and level
    // 127 gives 315, which wraps to 59. In the third interval, level 140 gives 7 - 12, which wraps
    // to 251; adding levels first keeps the dividend of % positive.
    const auto model = [&](int x, int y, int c) {
      const int level = int(src.at(x, y, c)), step = level % quarter;
      if (level / quarter == 1) return (10 * (firstTable(layouts.src) + c) + 5 * step) % levels;
      return level / quarter == 2 ? (levels + 7 - step) % levels : level;
    };
    const Image expected = expectedResult(dst, {&src}, model);
    zemContrastStretch(src, dst, lut);
    EXPECT_TRUE(sameSamples(dst, expected));

    // The model reads src, so the expected image has to be made before the call overwrites it.
    const Image expectedInPlace = expectedResult(src, {}, model);
    zemContrastStretch(src, src, lut);
    EXPECT_TRUE(sameSamples(src, expectedInPlace));
  });
}

TEST(ContrastStretch, WithoutInterpolationNeedsNoSlopes) {
  Image image{ZEM_DEPTH_8U, {4, 1}, Samples{49, 50, 99, 100}};
  // The value 300 does not fit a byte and wraps to 300 - 256 = 44. Level 99 is the last one
  // mapped, as the upper key 100 is excluded.
  zemContrastStretch(image, image, Tables{{50, 100}, {300}});
  EXPECT_EQ(image.samples(), (Samples{49, 44, 44, 100}));
}

TEST(Equalize, SpreadsEachIntervalOverItsOwnLevels) {
  // Levels 2, 3 and 4 count 3, 3 and 5, level 5 counts 4 + 30, and level 255 counts 6: 51 in all.
  Tables lut{{2, 5, 5, 6, 256, 256}, {11, 4, 30, 0, 6}};
  Image image{ZEM_DEPTH_8U, {7, 1}, Samples{1, 2, 3, 4, 5, 6, 255}};
  zemHistoEqualize(image, image, lut);
  // With 51 pixels, each one at or below a level is worth 255 / 51 = 5 levels: level 2 gives 3 * 5
  // = 15, level 4 gives 11 * 5 = 55 and level 5 gives 45 * 5 = 225. Level 6 adds no pixels and
  // stays at 225.
  EXPECT_EQ(image.samples(), (Samples{0, 15, 30, 55, 225, 225, 255}));
  // The occupied levels now sit at 15, 30, 55, 225 and 255, which lie in the interval from 6 to
  // 255, so it receives the whole 51.
  EXPECT_EQ(lut.values[0], (Ints{0, 0, 0, 51, 0}));
}

TEST(Equalize, ReachesTheTopLevelWhateverTheTotal) {
  for (const int depth : kMapDepths) {
    const int levels = 1 << depth;
    // 65535.0 / total * total falls short of 65535 in double precision for some small totals
    // (13 is the first, rounding to nearest). Rounding upward, none does: the search stops.
    constexpr int kLongestSearch = 1000;
    int shortTotal = 1;
    while (shortTotal < kLongestSearch &&
           roundedTo<double>(roundedTo<double>(65535.0 / shortTotal) * shortTotal) >= 65535) {
      ++shortTotal;
    }
    // The total in the call is twice the count. Doubling changes only the exponent of a double, so
    // the product falls short for 2 * shortTotal just as it does for shortTotal. Twice the highest
    // int does not fit an int, so that case needs a wider total.
    for (const int count : {shortTotal, kHighest<int>}) {
      Image image{depth, {2, 1}, Samples{0, levels - 1.0}};
      zemHistoEqualize(image, image, Tables{{0, 1, levels}, {count, count}});
      // Level 0 holds half of the pixels, and half of the top level is truncated: 127.5 to 127, or
      // 32767.5 to 32767.
      EXPECT_EQ(image.samples(), (Samples{levels / 2 - 1.0, levels - 1.0}));
    }
  }
}

// Levels 100, 40000 and 65535 hold all the pixels, in these counts. A level maps to
// 65535 * (pixels at or below it) / (all pixels), truncated toward 0; a negative count can take it
// out of range, where it wraps, and can make the map fall. The table then counts the pixels that
// each of its intervals receives.
TEST(Equalize, MapsEachLevelByTheShareAtOrBelowIt) {
  constexpr int kCounted[] = {100, 40000, 65535};
  // Each counted level has an interval of width 1 to itself, so its count is not spread over other
  // levels.
  const Ints keys{0, 100, 101, 40000, 40001, 65535, 65536};
  // With 5, -2, 4 the total is 7, and the map falls from 5 * 65535 / 7 = 46810 at level 100 to 3 *
  // 65535 / 7 = 28086 at level 40000. With -3, 5, 1 level 100 maps to -65535, which wraps to 1. No
  // list may sum to 0, as the model divides by the total.
  const std::array<int, 3> countLists[] = {
      {7, 1, kHighest<int>}, {1, 1, 1}, {1, 1, 40000}, {5, -2, 4}, {0, 3, 0}, {-3, 5, 1}};
  const Samples levels{0, 99, 100, 101, 39999, 40000, 50000, 65535};
  for (const auto& counts : countLists) {
    Tables lut{keys, {0, counts[0], 0, counts[1], 0, counts[2]}};
    Image image{ZEM_DEPTH_16U, {int(levels.size()), 1}, levels};
    zemHistoEqualize(image, image, lut);
    // The first list sums to more than an int can hold.
    const int64_t total = int64_t{counts[0]} + counts[1] + counts[2];
    const auto mapped = [&](double level) {
      int64_t below = 0;
      for (int k = 0; k < 3; ++k) below += level >= kCounted[k] ? counts[k] : 0;
      return uint16_t(below * 65535 / total);
    };
    Samples expected;
    for (const double level : levels) expected.push_back(mapped(level));
    // The keys cover 0 to 65535 without a gap, so each count lands in exactly one interval. For 5,
    // -2, 4 the mapped levels 46810, 28086 and 65535 give 0, 0, -2, 0, 5, 4.
    Ints received(keys.size() - 1, 0);
    for (int k = 0; k < 3; ++k) {
      for (size_t j = 0; j + 1 < keys.size(); ++j)
        received[j] +=
            keys[j] <= mapped(kCounted[k]) && mapped(kCounted[k]) < keys[j + 1] ? counts[k] : 0;
    }
    EXPECT_EQ(image.samples(), expected) << counts[0] << ", " << counts[1] << ", " << counts[2];
    EXPECT_EQ(lut.values[0], received) << counts[0] << ", " << counts[1] << ", " << counts[2];
  }
}

// Intervals of words that span thousands of levels, with remainders, an empty interval, levels
// that map below the first key, and the table that is rewritten being the one that is read.
TEST(Equalize, SpreadsWideIntervalsOfWordsOverTheirLevels) {
  const Ints keys{300, 1000, 2500, 2500, 5000, 65536};
  const Ints values{1007, 3003, 11, 4999, 5};
  std::vector<int64_t> counts(65536, 0);
  for (size_t j = 0; j + 1 < keys.size(); ++j) {
    // An empty interval is treated as one level wide, so the 11 is added to level 2500, which the
    // next interval also fills.
    const int width = std::max(keys[j + 1] - keys[j], 1);
    for (int level = keys[j]; level < keys[j] + width; ++level) counts[level] += values[j] / width;
    // The last level of an interval takes the remainder: 1007 over 700 levels is 1 each, and level
    // 999 gets 307 more. The final 5 is too small to spread over its 60536 levels and falls wholly
    // on level 65535.
    counts[keys[j] + width - 1] += values[j] % width;
  }
  std::vector<int64_t> below(65536);
  std::partial_sum(counts.begin(), counts.end(), below.begin());
  // The total is 9025. Level 998 has 699 pixels at or below it and maps to 5075; level 999 has
  // 1007 and maps to 7312.
  const auto mapped = [&](int level) { return int(below[level] * 65535 / below.back()); };
  Ints received(keys.size() - 1, 0);
  // Levels 300 to 340 map below the first key, 300, so their 41 pixels are received by no interval
  // and the rewritten table sums to 8984.
  for (int level = 0; level < 65536; ++level) {
    for (size_t j = 0; j + 1 < keys.size(); ++j) {
      if (keys[j] <= mapped(level) && mapped(level) < keys[j + 1])
        received[j] += int(counts[level]);
    }
  }
  const Ints levels{0,    300,  301,  998,  999,  1000, 1023, 1024,
                    2047, 2048, 2499, 2500, 2501, 4999, 5000, 65535};
  Samples samples, expected;
  for (const int level : levels) {
    samples.push_back(level);
    expected.push_back(mapped(level));
  }
  Tables lut{keys, values};
  Image image{ZEM_DEPTH_16U, {int(levels.size()), 1}, samples};
  zemHistoEqualize(image, image, lut);
  EXPECT_EQ(image.samples(), expected);
  EXPECT_EQ(lut.values[0], received);
}

TEST(Equalize, ChecksAndRewritesTheTablesOfTheDestination) {
  Image src{ZEM_DEPTH_8U, {3, 3}}, dst{ZEM_DEPTH_8U, {3, 3}, {.channels = 3, .coi = 3}};
  const Image before = dst;
  Tables lut{{0, 1, 256}, {9, 0}};
  // The destination's channel of interest is 3, so its table is number 2. A missing one is an
  // error even though the source has a single channel.
  lut.pointers[2] = nullptr;
  zemHistoEqualize(src, dst, lut);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemHistoEqualize", "lut[k]==0"));
  // With no pixels in the table there is no total to divide by. This failure, like the one before,
  // must leave dst as it was.
  zemHistoEqualize(src, dst, Tables{{0, 256}, {0}});
  EXPECT_TRUE(reported(ZEM_ERR_INTERNAL, "zemHistoEqualize", "All values in histogram are zeroes"));
  EXPECT_TRUE(sameSamples(dst, before));

  lut.pointers[2] = &lut.tables[2];
  // Tables 0 and 2 start out equal, so the result shows which one was rewritten. Level 0 holds all
  // 9 pixels and maps to 255, which moves them to the second interval of table 2.
  zemHistoEqualize(src, dst, lut);
  EXPECT_EQ(lut.values[0], (Ints{9, 0}));
  EXPECT_EQ(lut.values[2], (Ints{0, 9}));
}

TEST(LevelTables, Errors) {
  Image image{ZEM_DEPTH_8U, {2, 2}};
  // One array serves as keys from two starting points: from n they begin with -1, and from n + 1
  // they run 5, 257, 7. In the last case the final key is within range and the fall from 257 to 7
  // is the fault; it is reported ahead of the missing slopes.
  int n[] = {-1, 5, 257, 7};
  const std::pair<ZemLut, const char*> cases[] = {
      {{2, nullptr, n}, "lut[k]->key==0"},
      {{2, n, nullptr}, "lut[k]->value==0"},
      {{1, n, n}, "lut[k]->num < 2"},
      {{2, n, n}, "lut[k]->key[0] < 0"},
      {{2, n + 1, n}, "lut[k]->key[lut[k]->num-1] > histSize"},
      {{3, n + 1, n, nullptr, 1}, "lut[k]->key[i] > lut[k]->key[i+1]"}};
  for (auto [table, message] : cases) {
    // An array of one pointer is enough for an image of one channel.
    ZemLut* lut = &table;
    zemContrastStretch(image, image, &lut);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemContrastStretch", message));
  }
  Tables lut{{0, 9}, {1}};
  // The constructor left this off because no slopes were given. Switched on by hand, it makes the
  // missing slopes an error.
  lut.tables[0].interpolate = 1;
  zemContrastStretch(image, image, lut);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemContrastStretch", "lut[k]->slope==0"));

  Image other{ZEM_DEPTH_8S, {2, 2}, {.channels = 2, .planar = true, .origin = 1}};
  zemComputeHisto(other, nullptr);
  EXPECT_EQ(takeReports().size(), 2u);
  zemHistoEqualize(other, image, nullptr);
  EXPECT_EQ(takeReports().size(), 5u);
  // Tables holds four pointers, so a channel of interest of 1000 has to be refused before it is
  // used to pick a table.
  image.setRegion({0, 0, 2, 2}, 1000);
  zemComputeHisto(image, lut);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_COI, "zemComputeHisto", "Channel of interest is out of range"));
}

TEST(LevelTables, StayUnchangedWithoutATileOrMemory) {
  Image a{ZEM_DEPTH_8U, {4, 1}, {.masked = true, .tile = {2, 1}}};
  Image plain{ZEM_DEPTH_8U, {4, 1}};
  Tables lut{{0, 1, 256}, {7, 0}};
  a.withholdTile(2);
  zemComputeHisto(a, lut);
  EXPECT_TRUE(reported({{ZEM_ERR_FAILED, "zemComputeHisto", "Error get tile to read"},
                        {ZEM_ERR_NESTED, "zemComputeHisto", ""}}));
  a.withholdTile(2);
  zemHistoEqualize(plain, a, lut);
  EXPECT_TRUE(reported({{ZEM_ERR_FAILED, "zemMap", "Error get tile to write"},
                        {ZEM_ERR_NESTED, "zemHistoEqualize", ""}}));
  // The status depends on where the allocation fails: in a nested call, the outer function reports
  // ZEM_ERR_NESTED last. Nothing resets lut, so the comparison also covers the two failed calls
  // above.
  const auto check = [&](int status, const Reports&) {
    EXPECT_TRUE(status == ZEM_ERR_NO_MEMORY || status == ZEM_ERR_NESTED);
    EXPECT_EQ(lut.values[0], (Ints{7, 0}));
  };
  Image tiled{ZEM_DEPTH_8U, {4, 1}, {.masked = true, .tile = {3, 1}}};
  EXPECT_GT(forEachFailingAllocation([&] { zemHistoEqualize(a, tiled, lut); }, check), 5);
}

TEST(Threshold, MatchesTheModelForEveryPairOfDepths) {
  forEachLayout(kIntegerDepths, [](int dstDepth, const LayoutPair& layouts) {
    // The first integer depth, 1 bit, is left out as it is refused for a source.
    for (const int srcDepth : std::span{kIntegerDepths}.subspan(1)) {
      Image src{srcDepth, {35, 6}, layouts.src}, dst{dstDepth, {37, 5}, layouts.dst};
      // Taking the threshold from a sample makes sure that one sample equals it, which tells >=
      // from >.
      const int threshold = int(src.at(3, 2));
      const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
        return src.at(x, y, c) >= threshold ? highestOf(dstDepth) : lowestOf(dstDepth);
      });
      EXPECT_EQ(zemThreshold(src, dst, threshold), ZEM_OK);
      EXPECT_TRUE(sameSamples(dst, expected)) << depthName(srcDepth);
    }
  });
}

TEST(Threshold, TakesRowsOfAnyWidth) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    for (const int dstDepth : {depth, ZEM_DEPTH_1U}) {
      for (int width = 1; width <= 70; ++width) {
        // The margin shifts the destination by 0 to 8 pixels, so rows of bits also start inside a
        // byte.
        Image src{depth, {width, 2}}, dst{dstDepth, {width, 2}, {.margin = {width % 9, 0}}};
        const int threshold = static_cast<int>(src.at(width / 2, 0));
        const Image expected = expectedResult(dst, {}, [&](int x, int y, int) {
          return src.at(x, y) >= threshold ? highestOf(dstDepth) : 0;
        });
        zemThreshold(src, dst, threshold);
        EXPECT_TRUE(sameSamples(dst, expected)) << depthName(depth) << ", width " << width;
      }
    }
  }
}

// MMX registers share their state with the x87 unit, so code that leaves it in use spoils later
// floating-point work in the caller.
TEST(Threshold, LeavesTheMmxStateClearAfterOneChannelOfSeveral) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
    Image src{depth, {9, 2}, {.channels = 3, .coi = 2}}, dst{ZEM_DEPTH_1U, {9, 2}};
    zemThreshold(src, dst, 100);
    EXPECT_TRUE(mmxStateIsClear()) << depthName(depth);
  }
}

TEST(Threshold, KeepsATileUntilItLeavesIt) {
  std::string log;
  Image src{ZEM_DEPTH_8U, {2, 2}, Samples{1, 9, 5, 4}, {.tile = {2, 1}}};
  Image dst{ZEM_DEPTH_1U, {2, 2}, {.tile = {2, 2}}};
  src.logTiles(log, "s");
  dst.logTiles(log, "d");
  zemThreshold(src, dst, 5);
  // The destination tile covers both rows and is held throughout, while the source tile changes
  // with the row. The exchange empties the log for the next call.
  EXPECT_EQ(std::exchange(log, ""), "dW(0,0) sR(0,0) sF(0,0) sR(0,1) dF(0,0) sF(0,1) ");
  zemThreshold(src, src, 5);
  // In place, a tile is taken once, for writing, with no separate read.
  EXPECT_EQ(log, "sW(0,0) sF(0,0) sW(0,1) sF(0,1) ");
  EXPECT_EQ(src.samples(), (Samples{0, 255, 255, 0}));

  src.withholdTile(2);
  EXPECT_EQ(zemThreshold(src, dst, 5), ZEM_ERR_BAD_ARG);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemThreshold", "(srcImage->tileInfo->tileData == NULL)"));
}

TEST(Threshold, Errors) {
  Image bytes{ZEM_DEPTH_8U, {2, 2}}, words{ZEM_DEPTH_16S, {2, 2}}, bits{ZEM_DEPTH_1U, {2, 2}};
  Image floats{ZEM_DEPTH_32F, {2, 2}}, pairs{ZEM_DEPTH_8U, {2, 2}, {.channels = 2}};
  Image flipped{ZEM_DEPTH_8U, {2, 2}, {.origin = ZEM_ORIGIN_BOTTOM_LEFT}};
  Image planes{ZEM_DEPTH_8U, {2, 2}, {.channels = 2, .planar = true}};
  Image chars{ZEM_DEPTH_8S, {2, 2}}, masked{ZEM_DEPTH_8U, {2, 2}, {.masked = true}};
  masked.mask()->origin = ZEM_ORIGIN_BOTTOM_LEFT;
  const struct {
    ZemImage *src, *dst;
    int threshold;
    const char* message;
  } cases[] = {
      {floats, floats, 0, "(srcImage->depth == 32)"},
      {bits, floats, 0, "(dstImage->depth == 32)"},
      {bits, bytes, 0, "(srcImage->depth == 1)"},
      {pairs, planes, 0,
       "((srcImage->dataOrder != dstImage->dataOrder)&& "
       "((srcImage->nChannels != 1)&&(dstImage->nChannels != 1)))"},
      {bytes, flipped, 0, "(srcImage->origin != dstImage->origin)"},
      {masked, bytes, 0, "(srcImage->origin != srcImage->maskROI->origin)"},
      {bytes, masked, 0, "(dstImage->origin != dstImage->maskROI->origin)"},
      {chars, bytes, 128, "((srcImage->depth == (0x80000000| 8)) && (Threshold > 127))"},
      {chars, bytes, -129, "((srcImage->depth == (0x80000000| 8)) && (Threshold < -128))"},
      {bytes, pairs, 256, "((srcImage->depth == 8) && (Threshold > 255))"},
      {words, bits, -32769, "((srcImage->depth == (0x80000000|16)) && (Threshold < -32768))"},
      {bytes, pairs, 255, "(srcChannels != dstChannels)"}};
  for (const auto& c : cases) {
    EXPECT_EQ(zemThreshold(c.src, c.dst, c.threshold), ZEM_ERR_BAD_ARG);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemThreshold", c.message));
  }
  EXPECT_EQ(zemThreshold(pairs, Image{ZEM_DEPTH_8U, {2, 2}, {.alpha = true}}, 0), ZEM_OK);

  Image a{ZEM_DEPTH_8U, {2, 2}, {.masked = true}}, b{ZEM_DEPTH_8U, {2, 2}, {.masked = true}};
  // The mask that the call builds takes two allocations, first its header and then its data, and
  // each failure has its own message.
  for (const int n : {1, 2}) {
    failAllocation(n);
    EXPECT_EQ(zemThreshold(a, b, 0), ZEM_ERR_BAD_ARG);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemThreshold",
                         n == 1 ? "(msk == NULL)" : "(msk->imageData == NULL)"));
  }
}

}  // namespace
}  // namespace zem::test
