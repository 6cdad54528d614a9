// Arithmetic on samples.
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Half of the rows hold small samples, whose products do not all saturate.
Image operand(int depth, Size size, const Layout& layout) {
  // The even rows are the reduced ones. For 8 bits the bound is 2^5 = 32, so they hold remainders
  // up to 31, and 15 * 15 = 225 still fits in a byte. The remainder keeps the sign, so signed
  // depths keep negative operands.
  Image image{depth, size, layout};
  const double small = std::ldexp(1, bitsPerSample(depth) / 2 + 1);
  image.fill([&](int x, int y, int c) {
    return y % 2 ? image.sample(x, y, c) : std::fmod(image.sample(x, y, c), small);
  });
  return image;
}

// Checks one operation twice against the same model: from src into a destination with its own
// layout, then in place. The model works on exact doubles, and fitting its value to the depth is
// left to expectedResult.
void expectMap(int depth, const LayoutPair& layouts,
               const std::function<void(ZemImage*, ZemImage*)>& call,
               const std::function<double(double)>& model, int width = randomInt(33, 70)) {
  Image src = operand(depth, {width, 5}, layouts.src);
  Image dst{depth, src.region().size(), layouts.dst};
  const auto sampleModel = [&](int x, int y, int c) { return model(src.at(x, y, c)); };
  // Built before the call, from the destination as it stands then.
  const Image expected = expectedResult(dst, {&src}, sampleModel);
  call(src, dst);
  EXPECT_TRUE(sameSamples(dst, expected));
  // This too must come before the in-place call, which overwrites the samples that the model
  // reads.
  const Image inPlace = expectedResult(src, {}, sampleModel);
  call(src, src);
  EXPECT_TRUE(sameSamples(src, inPlace));
}

// The second operand takes the layout of the destination, so whenever a pair mixes two layouts the
// sources differ from each other as well.
TEST(Arithmetic, TwoImagesInEveryLayout) {
  const struct {
    void (*call)(const ZemImage*, const ZemImage*, ZemImage*);
    double (*model)(double, double);
  } operations[] = {{zemAdd, [](double a, double b) { return a + b; }},
                    {zemSubtract, [](double a, double b) { return a - b; }},
                    {zemMultiply, [](double a, double b) { return a * b; }}};
  forEachLayout(kAllDepths, [&](int depth, const LayoutPair& layouts) {
    for (const auto& operation : operations) {
      // The random width varies the row length from run to run, so a failure may need the same
      // random numbers to show again.
      const Size size{randomInt(33, 70), 5};
      Image a = operand(depth, size, layouts.src);
      Image b = operand(depth, size, layouts.dst);
      Image dst{depth, size, layouts.dst};
      const Image expected = expectedResult(dst, {&a, &b}, [&](int x, int y, int c) {
        return operation.model(a.at(x, y, c), b.at(x, y, c));
      });
      operation.call(a, b, dst);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
  });
}

TEST(Arithmetic, SquareAndAbsInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    expectMap(depth, layouts, zemSquare, [](double a) { return a * a; });
    expectMap(depth, layouts, zemAbs, [](double a) { return std::abs(a); });
  });
}

// Rows shorter than two vectors of any build.
TEST(Arithmetic, SquareOfShortRows) {
  // Widths from 1 to 9 leave little or no room for a vector loop, so the handling of single
  // samples does the work.
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    expectMap(
        depth, layouts, zemSquare, [](double a) { return a * a; }, randomInt(1, 9));
  });
}

// Runs one constant through multiplication, both directions of subtraction and the right shift.
// The constant may lie outside the range of the depth; the models then expect the exact result to
// be fitted to the depth, not the constant to be clipped first.
void expectConstant(int depth, const LayoutPair& layouts, int value) {
  SCOPED_TRACE(testing::Message() << depthName(depth) << " value " << value);
  // For one-bit images only the lowest bit of the constant counts, so -100 acts as 0 and 3 as 1.
  const double v = depth == ZEM_DEPTH_1U ? value & 1 : value;
  expectMap(
      depth, layouts, [&](auto* s, auto* d) { zemMultiplyS(s, d, value); },
      [&](double a) { return a * v; });
  // A flag of 0 subtracts the constant from the sample; the flag 2 below swaps the operands.
  expectMap(
      depth, layouts, [&](auto* s, auto* d) { zemSubtractS(s, d, value, 0); },
      [&](double a) { return a - v; });
  expectMap(
      depth, layouts, [&](auto* s, auto* d) { zemSubtractS(s, d, value, 2); },
      [&](double a) { return v - a; });
  // The cast turns a negative count into a huge one, so -100 is capped at 40 like any large count.
  // A shift by 40 leaves 0 of a nonnegative 32-bit sample and, through floor, -1 of a negative
  // one. For small counts floor matches an arithmetic shift: -5 shifted by 1 gives -3.
  const int shift = std::min(static_cast<unsigned>(value), 40U);
  expectMap(
      depth, layouts, [&](auto* s, auto* d) { zemRShiftS(s, d, value); },
      [&](double a) { return std::floor(std::ldexp(a, -shift)); });
}

TEST(Arithmetic, ConstantsInEveryLayout) {
  forEachLayout(kIntegerDepths, [](int depth, const LayoutPair& layouts) {
    // A constant just above the depth, such as 255 + 9 = 264 for unsigned bytes. No int lies above
    // the 32-bit range, so that depth uses its limit.
    const int beyond = depth == ZEM_DEPTH_32S ? INT_MAX : static_cast<int>(highestOf(depth)) + 9;
    for (const int value : {3, -100, beyond}) expectConstant(depth, layouts, value);
  });
}

// Squares in place at each width from 1 to 70, with a start moved by one pixel, with a mask, and
// with an alpha channel. The expected image is taken first because the call destroys its own
// input.
TEST(Arithmetic, EveryRowLength) {
  for (const int depth : kSampleDepths) {
    for (int width = 1; width <= 70; ++width) {
      for (const Layout& layout : {Layout{.margin = {1, 0}}, Layout{.masked = true},
                                   Layout{.channels = 4, .alpha = true}}) {
        Image image = operand(depth, {width, 2}, layout);
        const Image expected = expectedResult(
            image, {}, [&](int x, int y, int c) { return image.at(x, y, c) * image.at(x, y, c); });
        zemSquare(image, image);
        // Stops at the first mismatch, since a broken row loop would otherwise fail for dozens of
        // widths.
        ASSERT_TRUE(sameSamples(image, expected))
            << depthName(depth) << ' ' << width << ' ' << layout;
      }
    }
  }
}

// The rows of a constant, masked or not, go sample by sample up to an aligned destination address,
// then in blocks, then sample by sample again; a masked block reads its mask bits a byte at a time.
// So: lengths around a block, every start within 16 bytes, every first mask bit.
TEST(Arithmetic, ConstantRowsFromEveryStartAndMaskBit) {
  // The constants go beyond the sample range on purpose: 200 and 255 do not fit signed bytes, 300
  // does not fit unsigned ones, and 40000 does not fit signed 16-bit samples. A flip of 2 means
  // constant minus sample.
  const struct {
    int depth;
    std::vector<std::pair<int, int>> valuesAndFlips;
  } cases[] = {{ZEM_DEPTH_8U, {{37, 0}, {-37, 0}, {200, 2}, {300, 2}}},
               {ZEM_DEPTH_8S, {{37, 0}, {200, 0}, {255, 0}, {37, 2}, {-200, 2}}},
               {ZEM_DEPTH_16S, {{37, 0}, {-40000, 0}, {40000, 2}}}};
  for (const auto& [depth, valuesAndFlips] : cases) {
    for (const int width : {31, 32, 47, 48, 100}) {
      for (int start = 0; start < 16; ++start) {
        // The value -1 stands for no mask at all.
        for (int maskBit = -1; maskBit < 8; ++maskBit) {
          for (const auto& [value, flip] : valuesAndFlips) {
            Image image = operand(depth, {width, 2}, Layout{.margin = {start, 0}});
            if (maskBit >= 0) {
              Image mask{ZEM_DEPTH_1U, {width, 2}, Layout{.margin = {maskBit, 0}}};
              // The first 24 mask bits of row 0 are set, so whichever bit the mask starts at, at
              // least two whole bytes of ones occur. The random bits elsewhere give mixed bytes.
              mask.fill([](int x, int y, int) { return (y == 0 && x < 24) || randomInt(0, 1); });
              image.setMask(mask);
            }
            const Image expected =
                expectedResult(image, {}, [&, value = value, flip = flip](int x, int y, int c) {
                  return flip ? value - image.at(x, y, c) : image.at(x, y, c) - value;
                });
            zemSubtractS(image, image, value, flip);
            ASSERT_TRUE(sameSamples(image, expected))
                << depthName(depth) << " width " << width << " start " << start << " mask bit "
                << maskBit << " value " << value << " flip " << flip;
          }
        }
      }
    }
  }
}

TEST(Arithmetic, ConstantsAroundEveryLimit) {
  for (const int depth : kIntegerDepths) {
    for (const Layout& layout : {Layout{}, Layout{.planar = true, .masked = true}}) {
      // Half of the value range, 128 for 8 bits. The cap at 16 bits keeps 4 * half within int for
      // the 32-bit depth.
      const int half = 1 << (std::min(bitsPerSample(depth), 16) - 1);
      // For 8 bits these are 0, 8, 128, -128, 255, -255 and 510, each tried with its two
      // neighbours. The int limits are moved in by one so that the step reaches INT_MAX and
      // INT_MIN without overflowing.
      for (const int limit : {0, bitsPerSample(depth), half, -half, 2 * half - 1, 1 - 2 * half,
                              4 * half - 2, INT_MAX - 1, INT_MIN + 1}) {
        for (const int step : {-1, 0, 1}) expectConstant(depth, {layout, layout}, limit + step);
      }
    }
  }
}

TEST(Arithmetic, Errors) {
  Image floats{ZEM_DEPTH_32F, {2, 1}};
  Image bits{ZEM_DEPTH_1U, {2, 1}};
  // A null first source is reported differently by addition and subtraction: another code and
  // another message.
  zemAdd(nullptr, floats, floats);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAdd", "srcImageA==0"));
  zemSubtract(nullptr, floats, floats);
  EXPECT_TRUE(reported(ZEM_ERR_NULL_PTR, "zemSubtract", "Incorrect Image"));
  // The product of one-bit images is a logical and, so the report carries the name zemAnd.
  zemMultiply(bits, floats, bits);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAnd", "(srcImageB->depth != dstImage->depth)"));
  zemMultiplyS(floats, floats, 2);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemMultiplyS",
                       "For processing depth 32F use function zemMultiplySFP"));
  zemSubtractS(floats, floats, 2, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemSubtractS",
                       "For processing depth 32F use function zemSubtractSFP"));
  zemRShiftS(floats, floats, 31);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemRShiftS", "This function does not support depth 32F"));
  // A shift by 31 is refused for floats, yet a shift by 32 is expected to leave zeros in the same
  // float image.
  zemRShiftS(floats, floats, 32);
  EXPECT_EQ(floats.samples(), (Samples{0, 0}));
  floats->depth = 99;
  zemSubtractS(floats, floats, 2, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_DEPTH, "zemSubtractS", "Incorrect Image"));
}

// The alpha channel counts as an ordinary channel here: two channels, one of them alpha, match two
// channels without alpha, and both are converted. The absolute value of -128 does not fit a signed
// byte and saturates to 127.
TEST(Abs, MatchesChannelsByItsOwnRule) {
  Image src{ZEM_DEPTH_8S, {1, 1}, Samples{-128, -2}, {.channels = 2, .alpha = true}};
  Image dst{ZEM_DEPTH_8S, {1, 1}, {.channels = 2}};
  zemAbs(src, dst);
  EXPECT_EQ(dst.samples(), (Samples{127, 2}));
  zemAbs(src, Image{ZEM_DEPTH_8S, {1, 1}, {.channels = 3}});
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAbs", "(srcImage->nChannels != dstImage->nChannels)"));
  src.setRegion({0, 0, 1, 1}, 1);
  zemAbs(src, Image{ZEM_DEPTH_8S, {1, 1}, {.coi = 1}});
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAbs", "(nChSrcCoi != nChDstCoi)"));
}

TEST(Abs, Errors) {
  zemAbs(nullptr, nullptr);
  // Both null arguments are reported by a single call, the source first.
  EXPECT_TRUE(reported(
      {{ZEM_ERR_BAD_ARG, "zemAbs", "srcImage==0"}, {ZEM_ERR_BAD_ARG, "zemAbs", "dstImage==0"}}));
  Image image{ZEM_DEPTH_16S, {1, 1}, Samples{-5}};
  zemAbs(image, Image{ZEM_DEPTH_16U, {1, 1}});
  // Directly after the mismatched call, this one must leave the -5 untouched, and the last report
  // must be the nested one.
  zemAbs(image, image);
  EXPECT_EQ(image.at(0, 0), -5);
  EXPECT_EQ(takeReports().back(), (Report{ZEM_ERR_NESTED, "zemAbs", "zemCopy is failed"}));

  // The tile data is already set before the call, which is what the report complains about. The
  // tiled header is a copy, so the image itself stays untiled as the destination.
  ZemTileInfo neverCleared{[](ZemImage*, int, int, int) {}, nullptr, image->imageData, 1, 1};
  ZemImage tiled = *image;
  tiled.tileInfo = &neverCleared;
  zemAbs(&tiled, image);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemAbs", "(srcImage->tileInfo->tileData != 0)"));
}

TEST(Abs, NegativeZeroAndNan) {
  using Bits = std::array<uint32_t, 3>;
  // Negative zero, a signaling NaN and a quiet NaN with its sign set. They are compared as
  // integers because -0 equals 0 as a float and a NaN equals nothing.
  Bits bits{0x80000000, 0x7F800001, 0xFFC00000};
  Image image{ZEM_DEPTH_32F, {3, 1}};
  std::memcpy(image->imageData, &bits, sizeof bits);
  zemAbs(image, image);
  std::memcpy(&bits, image->imageData, sizeof bits);
  // One row per build, indexed by its number. The first keeps -0 but flips the sign of both NaNs,
  // the second changes nothing, and the third clears the sign bit.
  const Bits byBuild[] = {{0x80000000, 0xFF800001, 0x7FC00000},
                          {0x80000000, 0x7F800001, 0xFFC00000},
                          {0, 0x7F800001, 0x7FC00000}};
  EXPECT_EQ(bits, byBuild[static_cast<int>(build())]);
}

}  // namespace
}  // namespace zem::test
