// zemReduceBits and dithering in place.
#include <cmath>
#include <cstdlib>

#include "support/fixture.h"

namespace zem::test {
namespace {

// The shares of an error, for the five columns around a pixel in its own row and the next two.
using Shares = std::array<std::array<int, 5>, 3>;
// The middle column is the pixel's own, so 7/16 of its error goes to the right and 3/16, 5/16 and
// 1/16 go to the row below. The empty third row lets the three methods share one loop.
constexpr Shares kFloyd{{{0, 0, 0, 7, 0}, {0, 3, 5, 1, 0}, {}}};
// These shares add up to 48 and those of kStucki to 42, which referenceLevels repeats as its
// totals. A changed share needs a matching total, or error would grow or fade as it is passed on.
constexpr Shares kJarvis{{{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}};
constexpr Shares kStucki{{{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}};
// Sixteen ranks of a 4 x 4 cell, stored row by row. Divided by 15 they give thresholds from 0 to
// 1: without noise, the cell of 0 raises the smallest fraction and the cell of 15 raises none.
constexpr int kBayer[] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// The level of every sample, pushing errors on as the textbooks do. Channels count as further rows.
std::vector<int> referenceLevels(const Image& src, int type, int steps, int noise) {
  const double low = lowestOf(src->depth), full = highestOf(src->depth) - low,
               quantum = full / steps;
  const Shares& shares = type == ZEM_DITHER_FS    ? kFloyd
                         : type == ZEM_DITHER_JJH ? kJarvis
                                                  : kStucki;
  const double total = type == ZEM_DITHER_FS ? 16 : type == ZEM_DITHER_JJH ? 48 : 42;
  std::vector<int> draws(2048);
  // The fixed seed makes the 2048 draws the same at each call. The jitter has to agree with that
  // of the tested call sample by sample, so neither the generator nor the order of the draws may
  // change.
  std::srand(1999);
  for (int& draw : draws) draw = std::rand() % 1024;

  const int width = src->width, rows = src->height * src.channels();
  // Spare columns, two on either side, and two spare rows take the shares that fall off the
  // picture, so pushing needs no bounds check. Since channels follow one another as rows, error
  // from the last rows of one channel enters the first rows of the next.
  std::vector<std::vector<double>> carried(rows + 2, std::vector<double>(width + 4));
  std::vector<int> levels;
  for (int i = 0; i < rows * width; ++i) {
    const int x = i % width, row = i / width, y = row % src->height, c = row / src->height;
    const double value = src.sample(x, y, c) - low + carried[row][x + 2];
    // The second half of the draws shifts the place at which the first half is read. A draw of 768
    // gives 768 / 512 - 1 = 0.5, which noise 40 scales to 0.2, so a threshold of 0.5 becomes 0.7.
    const double jitter =
        noise * 0.01 * (draws[(draws[1024 + c + x] + x + 2 * y) % 1024] / 512.0 - 1);
    const double threshold =
        jitter + (type == ZEM_DITHER_BAYER ? kBayer[y % 4 * 4 + x % 4] / 15.0 : 0.5);
    const double position = std::clamp(value * steps / full, 0.0, double(steps));
    // In a range of 255 with 7 steps, 100 lies at position 2.745 and goes to level 3. The 1e-12
    // keeps a fraction that equals the threshold but for double rounding on the lower level.
    const int level =
        std::min(int(position) + (position - int(position) > threshold + 1e-12), steps);
    // Carried error can push a value out of range. It then takes the end level and passes nothing
    // on: -3 becomes level 0 and the -3 is dropped. The top value counts as outside too, so noise
    // cannot lower it.
    const bool outside = value < 0 || value >= full;
    levels.push_back(outside ? int(position) : level);
    if (type == ZEM_DITHER_BAYER || outside) continue;
    // For 100 at level 3 the error is 100 - 109.29 = -9.29, of which Floyd-Steinberg sends 7/16,
    // or -4.06, to the right neighbour.
    for (int k = 0; k < 15; ++k) {
      carried[row + k / 5][x + k % 5] += (value - level * quantum) * shares[k / 5][k % 5] / total;
    }
  }
  return levels;
}

// Source depth first, then destination. No pair widens its samples, so the number of dropped bits
// computed from these pairs is not negative.
constexpr std::pair<int, int> kDepthPairs[] = {
    {ZEM_DEPTH_8U, ZEM_DEPTH_8U},   {ZEM_DEPTH_8U, ZEM_DEPTH_1U},  {ZEM_DEPTH_16U, ZEM_DEPTH_16U},
    {ZEM_DEPTH_16U, ZEM_DEPTH_8U},  {ZEM_DEPTH_16U, ZEM_DEPTH_1U}, {ZEM_DEPTH_32S, ZEM_DEPTH_32S},
    {ZEM_DEPTH_32S, ZEM_DEPTH_16U}, {ZEM_DEPTH_32S, ZEM_DEPTH_8U}, {ZEM_DEPTH_32S, ZEM_DEPTH_1U}};
constexpr int kMethods[] = {ZEM_DITHER_FS, ZEM_DITHER_JJH, ZEM_DITHER_STUCKEY, ZEM_DITHER_BAYER};

void expectReduction(int from, int to, const Layout& layout, int type, int noise) {
  SCOPED_TRACE(testing::Message() << depthName(from) << depthName(to) << layout << type << ' '
                                  << noise);
  const int steps = to == ZEM_DEPTH_1U ? 1 : 7;
  Image src{from, {16, 6}, layout}, dst{to, {16, 6}, layout};
  const std::vector<int> levels = referenceLevels(src, type, steps, noise);
  // The index repeats the order in which referenceLevels stored its results: channel, row, column
  // of a 16 x 6 image. A new image size must be entered here as well. Level 3 of 7 in a range of
  // 255 becomes floor(109.29) = 109.
  const Image expected = expectedResult(dst, {}, [&](int x, int y, int c) {
    const double range = highestOf(to) - lowestOf(to);
    return std::floor(levels[(c * 6 + y) * 16 + x] * range / steps) + lowestOf(to);
  });
  zemReduceBits(src, dst, noise, type, steps + 1);
  // Bits must match exactly. Deeper samples may be one off, since a kernel may place a level just
  // below the model's, as with the 254 expected for white further down.
  EXPECT_TRUE(sameSamples(dst, expected, to == ZEM_DEPTH_1U ? 0 : 1));
}

TEST(ReduceBits, MethodsMatchTheirTextbookForms) {
  for (const auto& [from, to] : kDepthPairs) {
    for (const Layout& layout :
         {Layout{}, Layout{.channels = 4, .alpha = true}, Layout{.channels = 2, .planar = true}}) {
      if (to == ZEM_DEPTH_1U && layout.channels > 1) continue;
      for (const int type : kMethods) {
        for (const int noise : {0, 40}) expectReduction(from, to, layout, type, noise);
      }
    }
  }
}

TEST(ReduceBits, KeepsTopBitsAcrossAnyTilesAndSparesOtherPixels) {
  for (const auto& pair : kDepthPairs) {
    const int from = pair.first, to = pair.second, channels = to == ZEM_DEPTH_1U ? 1 : 3;
    for (const auto& [srcTile, dstTile] :
         {std::pair<Size, Size>{}, {{5, 3}, {}}, {{4, 4}, {11, 2}}}) {
      const bool planar = dstTile.empty();
      Image src{from, {21, 5}, {.channels = channels, .planar = planar, .tile = srcTile}};
      Image dst{to, {24, 6}, {.channels = channels, .planar = planar, .tile = dstTile}};
      const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
        // Samples are counted from the lowest value of their depth before the low bits go: 0x1234
        // in 16 bits becomes 0x12 in 8, and a signed 32-bit 0 becomes 2^31 and then 32768 in 16
        // bits.
        const int dropped = bitsPerSample(from) - bitsPerSample(to);
        return std::floor(std::ldexp(src.at(x, y, c) - lowestOf(from), -dropped)) + lowestOf(to);
      });
      // Without a dither method, noise 50 and the impossible number of levels must have no effect.
      zemReduceBits(src, dst, 50, ZEM_DITHER_NONE, INT32_MIN);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
  }
}

TEST(ReduceBits, ErrorsCrossTileEdges) {
  for (const int type : {ZEM_DITHER_FS, ZEM_DITHER_STUCKEY}) {
    for (const bool planar : {false, true}) {
      Image src{ZEM_DEPTH_16U, {13, 7}, {.channels = 3, .planar = planar}};
      // The tiles cut the picture into columns 5, 5 and 3 wide and rows 3, 3 and 1 high. Error
      // dropped at an edge, or a kernel that starts afresh in a tile, would make the result differ
      // from the undivided one.
      Image tiled{ZEM_DEPTH_16U, {13, 7}, {.channels = 3, .planar = planar, .tile = {5, 3}}};
      Image whole = src;
      zemReduceBits(src, whole, 0, type, 5);
      zemReduceBits(src, tiled, 0, type, 5);
      EXPECT_TRUE(sameSamples(tiled, whole));
    }
  }
}

TEST(ReduceBits, OrderedDitherKeepsExactLevelsAndNeverWraps) {
  Image src{ZEM_DEPTH_8U, {256, 4}}, dst{ZEM_DEPTH_8U, {256, 4}};
  src.fill([](int x, int y, int) { return (x + y) % 256; });
  // With 256 levels a step is one sample value, so each position is whole and its fraction of 0
  // does not exceed even the lowest threshold, 0.
  zemReduceBits(src, dst, 0, ZEM_DITHER_BAYER, 256);
  EXPECT_TRUE(sameSamples(dst, src));
  src.fill(255);
  zemReduceBits(src, dst, 100, ZEM_DITHER_BAYER, 8);
  EXPECT_EQ(dst.samples(), Samples(1024, 254));
}

TEST(ReduceBits, ExportedKernelFillsItsLastByteWithZeros) {
  const std::vector<int32_t> white(10, INT32_MAX);
  // The six unused low bits of the second byte start out set. Ten white pixels need 0xFF and the
  // top two bits of the next byte, so the 0xC0 shows that the rest was cleared.
  uint8_t bits[] = {0, 0x3F};
  zem_reduce_BAYER_32s_1u(white.data(), bits, nullptr, nullptr, 10, 1, 40, 2, 0, 0, 0);
  EXPECT_EQ(bits[0] << 8 | bits[1], 0xFFC0);
}

TEST(ReduceBits, Errors) {
  Image gray{ZEM_DEPTH_8U, {8, 2}}, tiled{ZEM_DEPTH_8U, {8, 2}, {.tile = {4, 2}}};
  Image rgb{ZEM_DEPTH_8U, {8, 2}, {.channels = 3}}, two{ZEM_DEPTH_8U, {8, 2}, {.channels = 2}};
  Image floats{ZEM_DEPTH_32F, {8, 2}}, small{ZEM_DEPTH_8U, {8, 1}};
  Image bits{ZEM_DEPTH_1U, {8, 2}, {.channels = 3}};
  tiled.withholdTile(2);
  // 258 levels are refused for their number, while 257 passes that check and fails on the withheld
  // tile, which puts the limit at 257.
  const std::tuple<ZemImage*, ZemImage*, int, const char*> cases[] = {
      {gray, gray, 2, "This function isn`t in-plase function"},
      {gray, tiled, 258, "You incorrectly have set an amount of levels"},
      {gray, tiled, 257, "(dstImage->tileInfo->tileData == NULL)"},
      {floats, gray, 2, "Depth 32F is not supported"},
      {gray, small, 2, "dstImage is smaller than srcImage"},
      {rgb, two, 2, "(dstImage->nChannels < srcImage->nChannels)"},
      {rgb, bits, 2, " Depth 1u is for Gray, only"}};
  for (const auto& [src, dst, levels, message] : cases) {
    zemReduceBits(src, dst, 0, ZEM_DITHER_FS, levels);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemReduceBits", message));
  }
  tiled.withholdTile(1);
  zemReduceBits(tiled, gray, 0, ZEM_DITHER_BAYER, 2);
  EXPECT_TRUE(reported(ZEM_ERR_NESTED, "zemReduceBits", "ownGetRect"));
  EXPECT_GT(forEachFailingAllocation([&] { zemReduceBits(gray, tiled, 9, ZEM_DITHER_JJH, 2); },
                                     [](int status, const Reports&) { EXPECT_LT(status, 0); }),
            3);
}

// ---- In place ----

constexpr int kWidth = 9, kHeight = 7, kShift = 3;
// Two weights for the pixel's own row, then five for each of the next two. They all differ, so a
// swapped or mirrored weight changes results. Their sum is 8050 of the 8192 that count as the
// whole error.
constexpr ZemDitherWeights kWeights{{1500, 800, 300, 700, 1600, 900, 400, 100, 350, 750, 450, 200}};

// Each sample takes what reaches it from two rows up, from one row up and from the left in turn.
template <class T>
std::vector<T> referenceInPlace(std::vector<T> samples, bool floyd) {
  std::vector<int> errors(samples.size());
  const int quantum = (kHighest<T> + 1) >> kShift;
  for (size_t i = 0; i < samples.size(); ++i) {
    const int x = i / 3 % kWidth, y = i / 3 / kWidth;
    int value = samples[i];
    // The value is saturated after each row's sum, so the order matters. In 8 bits, 250 with 10
    // from above and -4 from the left ends at 251, where a single sum of 256 would end at 255.
    for (int dy = std::min(y, 2); dy >= 0; --dy) {
      int sum = 0;
      for (int dx = dy == 0 ? 1 : -2; dx <= 2; ++dx) {
        // Floyd's sixteenths times 512 become parts of 8192, the scale of the weights, so one
        // shift by 13 serves both.
        const int weight = floyd ? kFloyd[dy][dx + 2] * 512 : kWeights.weights[5 * dy + dx - 1];
        if (x - dx >= 0 && x - dx < kWidth) sum += weight * errors[i - 3 * (dy * kWidth + dx)];
      }
      // The shift rounds down: an error of -1 with a weight of 3584 still brings -1, not 0.
      value = saturate<T>(value + (sum >> 13));
    }
    // Rounds to the nearest multiple, with ties going down. For a quantum of 32, 16 becomes 0 and
    // 17 becomes 32; 241 becomes 256, is saturated to 255 and leaves an error of -14.
    samples[i] = saturate<T>((value + quantum / 2 - 1) / quantum * quantum);
    errors[i] = value - samples[i];
  }
  return samples;
}

// Windows on one block of three channels serve as square tiles; with sides of 2 and 4 the last
// column is one pixel wide and the last row one row high.
template <class T, class Visit>
void forEachTileRow(T* data, int side, Visit visit) {
  // A visit covers one row of one tile, and a picture row is finished across its tiles before the
  // next begins, as error flows that way. With side 4, y = 5 and x = 8, the tile starts at row 4,
  // is 1 wide and 3 high, has no right or lower neighbour, and is at its row 1.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0, top = y / side * side; x < kWidth; x += side) {
      T* tile = data + 3 * (top * kWidth + x);
      visit(Point{x / side, y / side}, tile, x + side < kWidth ? tile + 3 * side : nullptr,
            top + side < kHeight ? tile + 3 * side * kWidth : nullptr, std::min(side, kWidth - x),
            std::min(side, kHeight - top), int(3 * kWidth * sizeof(T)), 3, kShift, y - top);
    }
  }
}

// Runs each form on a copy of the same samples.
template <class T>
void expectForms(bool floyd, std::initializer_list<std::function<void(T*)>> forms) {
  std::vector<T> samples(3 * kWidth * kHeight);
  for (T& sample : samples) sample = T(randomInt(0, kHighest<T>));
  for (const auto& form : forms) {
    std::vector<T> result = samples;
    form(result.data());
    EXPECT_EQ(result, referenceInPlace(samples, floyd)) << "form " << &form - forms.begin();
  }
}

template <class T>
void expectFloyd(int side, auto gray, auto color, auto grayTiles, auto colorTiles) {
  constexpr int kStep = 3 * kWidth * sizeof(T);
  Image image{8 * sizeof(T), {kWidth, kHeight}, {.channels = 3, .tile = {side, side}}};
  // The buffer has room for three channels with one spare pixel on either side. It starts with
  // junk and is not reset between the two tiled forms, so a kernel that counts on zeros there
  // fails.
  std::vector<int> errors(3 * (side + 2), 12345);
  expectForms<T>(true, {[&](T* p) {
                          for (int c = 0; c < 3; ++c)
                            gray(p + c, kWidth, kHeight, kStep, 3, kShift);
                        },
                        [&](T* p) { color(p, p + 1, p + 2, kWidth, kHeight, kStep, 3, kShift); },
                        [&](T* p) {
                          for (int c = 0; c < 3; ++c) {
                            forEachTileRow(p + c, side, [&](Point at, auto... tile) {
                              grayTiles(tile..., at.x, errors.data(), side);
                            });
                          }
                        },
                        [&](T* p) {
                          forEachTileRow(p, side, [&](Point at, auto... tile) {
                            colorTiles(image, tile..., at.x, side, errors.data(), side);
                          });
                        }});
}

template <class T>
void expectWeighted(int side, auto gray, auto color, auto grayTiles, auto colorTiles) {
  constexpr int kStep = 3 * kWidth * sizeof(T);
  Image image{8 * sizeof(T), {kWidth, kHeight}, {.channels = 3, .tile = {side, side}}};
  // These kernels reach two pixels sideways, hence two spare pixels on either side where
  // expectFloyd has one.
  std::vector<int> errors(3 * (side + 4), 12345);
  expectForms<T>(
      false, {[&](T* p) {
                for (int c = 0; c < 3; ++c)
                  gray(p + c, kWidth, kHeight, kStep, 3, kShift, &kWeights);
              },
              [&](T* p) { color(p, p + 1, p + 2, kWidth, kHeight, kStep, 3, kShift, &kWeights); },
              [&](T* p) {
                for (int c = 0; c < 3; ++c) {
                  forEachTileRow(p + c, side, [&](Point at, auto... tile) {
                    grayTiles(image, tile..., at.x, at.y, errors.data(), side, &kWeights);
                  });
                }
              },
              [&](T* p) {
                forEachTileRow(p, side, [&](Point at, auto... tile) {
                  colorTiles(image, tile..., at.x, at.y, side, errors.data(), side, &kWeights);
                });
              }});
}

// Tiles of two are the smallest that the weighted kernels, which reach two pixels, can take.
TEST(DitherInPlace, AllSixteenEntriesMatchTheModel) {
  for (const int side : {4, 2}) {
    SCOPED_TRACE(testing::Message() << "tiles of " << side);
    expectFloyd<uint8_t>(side, owncbDither_Gray_Floyd_GN, owncbDither_Floyd_GN,
                         owncbDitherTilesGray_Floyd_GN, owncbDitherTiles_Floyd_GN);
    expectFloyd<uint16_t>(side, ownwbDither_Gray_Floyd_GN, ownwbDither_Floyd_GN,
                          ownwbDitherTilesGray_Floyd_GN, ownwbDitherTiles_Floyd_GN);
    expectWeighted<uint8_t>(side, owncbDither_Gray_S_J_GN, owncbDither_S_J_GN,
                            owncbDitherTilesGray_S_J_GN, owncbDitherTiles_S_J_GN);
    expectWeighted<uint16_t>(side, ownwbDither_Gray_S_J_GN, ownwbDither_S_J_GN,
                             ownwbDitherTilesGray_S_J_GN, ownwbDitherTiles_S_J_GN);
  }
}

TEST(DitherInPlace, LeavesSamplesAloneWithoutWorkOrMemory) {
  uint8_t samples[] = {143, 7};
  // The samples are compared once, at the end, so a change by one of these calls would show there
  // too. The last call has a quantum of 128 and would turn 143 into 128 if it ran without its
  // memory.
  for (const int shift : {8, 9, -1}) owncbDither_Gray_Floyd_GN(samples, 2, 1, 2, 1, shift);
  failAllocation(1);
  owncbDither_Gray_Floyd_GN(samples, 2, 1, 2, 1, 1);
  EXPECT_TRUE(reported(ZEM_ERR_NO_MEMORY, "owncbDither_Gray_Floyd_GN", "no memory for errr array"));
  EXPECT_EQ(samples[0] << 8 | samples[1], 143 << 8 | 7);
}

}  // namespace
}  // namespace zem::test
