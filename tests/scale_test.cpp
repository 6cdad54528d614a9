// Float scaling.
#include <cmath>
#include <cstdio>

#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

// Checks zemScaleFP, which maps samples linearly between the full range of an integer depth and a
// float range from minVal to maxVal, in either direction. The layout test builds its expected
// images from a model that rounds to float through single at set steps. Other tests push one short
// row through scaled and compare it with literal results. The last two cover refused arguments and
// the order of tile accesses.
constexpr std::array kScaledDepths{ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S,
                                   ZEM_DEPTH_32S};

long double single(long double value) { return roundedTo<float>(value); }

Samples scaled(int from, int to, const Samples& samples, float minVal, float maxVal) {
  const Size size{int(samples.size()), 1};
  Image src{from, size, samples, {.channels = 1}}, dst{to, size};
  EXPECT_EQ(zemScaleFP(src, dst, minVal, maxVal), ZEM_OK);
  return dst.samples();
}

// What dst should become if masks are ignored.
Image expectedUnmasked(const Image& dst, const std::function<double(int, int, int)>& model) {
  Image expected = dst;
  for (int y = 0; y < dst.region().height; ++y) {
    for (int x = 0; x < dst.region().width; ++x) {
      for (int c = 0; c < dst.channels(); ++c) expected.put(x, y, c, model(x, y, c));
    }
  }
  return expected;
}

TEST(ScaleFP, MatchesSinglePrecisionInEveryLayout) {
  constexpr float kMin = -700.25f, kMax = 901.5f;
  forEachLayout(kScaledDepths, [](int depth, const LayoutPair& layouts) {
    const long double lowest = lowestOf(depth), steps = highestOf(depth) - lowest;
    Image integers{depth, {37, 7}, layouts.src}, floats{ZEM_DEPTH_32F, {37, 7}, layouts.dst};
    Image back = integers;

    const long double up = single(steps / (kMax - kMin));
    // Built before the call because the model reads floats at once, and the second conversion
    // overwrites them.
    const Image expectedIntegers = expectedUnmasked(back, [&](int x, int y, int c) -> double {
      const double sample = floats.at(x, y, c);
      if (sample < kMin || sample > kMax) return sample < kMin ? lowest : lowest + steps;
      // The offset is rounded twice, after -kMin * up and after adding lowest. For 8U the scale is
      // 255 / 1601.75, about 0.1592, so a sample of 0 gives the offset alone, about 111.48, and
      // becomes 111.
      return std::nearbyint(single(single(sample * up) + single(single(-kMin * up) + lowest)));
    });
    EXPECT_EQ(zemScaleFP(floats, back, kMin, kMax), ZEM_OK);
    EXPECT_TRUE(sameSamples(back, expectedIntegers));

    const long double down = single((kMax - kMin) / steps);
    const Image expectedFloats = expectedUnmasked(floats, [&](int x, int y, int c) -> double {
      // Unlike the offset above, this one is rounded once, after the subtraction; rounding lowest
      // * down as well could change the last bit.
      return single(single(integers.at(x, y, c) * down) + single(kMin - lowest * down));
    });
    EXPECT_EQ(zemScaleFP(integers, floats, kMin, kMax), ZEM_OK);
    EXPECT_TRUE(sameSamples(floats, expectedFloats));
  });
}

// The SSE build converts whole runs of samples with its row kernels, which compute even at these
// ranges; a channel taken from each pixel goes through the tables in every build.
TEST(ScaleFP, GivesSevenDigitsAtTheStandardRanges) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S}) {
    for (const bool runs : {false, true}) {
      const int lowest = static_cast<int>(lowestOf(depth));
      const float minVal = lowest < 0 ? -1 : 0;
      const Layout layout = runs ? Layout{} : Layout{.channels = 2, .coi = 1};
      Image src{depth, {256, 1}, layout}, dst{ZEM_DEPTH_32F, {256, 1}};
      src.fill([&](int x, int, int) { return lowest + x; });
      zemScaleFP(src, dst, minVal, 1);
      const long double step = single((1 - minVal) * (1 / 255.0));
      for (int x = 0; x < 256; ++x) {
        char digits[32];
        // Signed samples map -128 to -1 and 127 to 1, so x = 127, the sample -1, scales to -1/255
        // and prints as -0.003921569.
        std::snprintf(digits, sizeof digits, "%.7g", (lowest < 0 ? 2 * x - 255 : x) / 255.0);
        const long double computed =
            single(single((lowest + x) * step) + single(minVal - lowest * step));
        // Outside the SSE runs the result must equal the float nearest to the seven printed
        // digits, which may differ from the computed one in its last bits.
        EXPECT_EQ(dst.at(x, 0),
                  runs && build() == Build::kSse ? computed : std::strtof(digits, nullptr))
            << digits << (runs ? " in a run" : "");
      }
    }
  }
}

TEST(ScaleFP, RoundsToEvenAndSaturates) {
  EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_8U, {0.5, 1.5, 2.5, -1, 300, NAN}, 0, 255),
            (Samples{0, 2, 2, 0, 255, 0}));
  EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_32S, {0, 1, NAN}, 0, 1),
            (Samples{-2147483648.0, 2147483647, -2147483648.0}));
  EXPECT_EQ(scaled(ZEM_DEPTH_16S, ZEM_DEPTH_32F, {-32768, 32767}, -1, 1), (Samples{-1, 1}));
  // The scale, 2^152, is beyond any float.
  EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_32S, {0x1p-122}, 0, 0x1p-120f), Samples{-0x1p30});
}

// Each rounding mode rounds negative and positive values its own way, in every build.
TEST(ScaleFP, RoundsInTheCallersRoundingMode) {
  const struct {
    int mode;
    // Downward and toward zero agree on the unsigned list, which has no negative values; the
    // signed one tells them apart, as -91.57 goes to -92 or to -91.
    Samples expected, unsignedExpected;
  } cases[] = {{FE_TONEAREST, {-92, -92, 92, 2, 0}, {0, 2, 92, 92}},
               {FE_DOWNWARD, {-92, -92, 91, 2, 0}, {0, 1, 91, 91}},
               {FE_UPWARD, {-91, -91, 92, 3, 0}, {1, 2, 92, 92}},
               {FE_TOWARDZERO, {-91, -91, 91, 2, 0}, {0, 1, 91, 91}}};
  for (const auto& [mode, expected, unsignedExpected] : cases) {
    const RoundingMode rounding{mode};
    // The ranges are those of the depths, so that the scale is 1 and the offset 0.
    EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_8S, {-91.57, -91.5, 91.57, 2.5, 0}, -128, 127),
              expected)
        << mode;
    EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_8U, {0.5, 1.5, 91.57, 91.5}, 0, 255),
              unsignedExpected)
        << mode;
  }
}

// The arithmetic runs in full whatever precision the caller keeps, and the caller's comes back.
TEST(ScaleFP, GivesTheSameResultsAtEveryPrecision) {
  for (const fpu_control_t field : {_FPU_EXTENDED, _FPU_DOUBLE, _FPU_SINGLE}) {
    const X87Precision precision{field};
    // Read after precision is set, so that the comparison below expects the field under test.
    const fpu_control_t before = x87ControlWord();
    EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_8U, {0, 36 / 255.0, 146 / 255.0, 1}, 0, 1),
              (Samples{0, 36, 146, 255}))
        << field;
    // The scale, 2^32 - 1, is 2^32 as a float: 0.25 gives 2^30 - 2^31 = -2^30, and 1 gives 2^31,
    // one past the highest value, which is limited to 2147483647.
    EXPECT_EQ(scaled(ZEM_DEPTH_32F, ZEM_DEPTH_32S, {0.25, 0.5, 1}, 0, 1),
              (Samples{-1073741824.0, 0, 2147483647}))
        << field;
    // The exact result for -2147483647 is about 2^-32; the 0 comes from rounding its product with
    // the scale to -0.5, which the offset 0.5 cancels.
    EXPECT_EQ(scaled(ZEM_DEPTH_32S, ZEM_DEPTH_32F, {-2147483647, 0}, 0, 1), (Samples{0, 0.5}))
        << field;
    EXPECT_EQ(x87ControlWord(), before) << field;
  }
}

TEST(ScaleFP, RefusesBadArguments) {
  const auto refuses = [](Image src, Image dst, const char* message, float maxVal = 1) {
    EXPECT_EQ(zemScaleFP(src, dst, 0, maxVal), ZEM_ERR_BAD_ARG);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemScaleFP", message));
  };
  const auto bytes = [](Layout layout = {}) { return Image{ZEM_DEPTH_8U, {2, 2}, layout}; };
  const Image floats{ZEM_DEPTH_32F, {2, 2}};
  refuses(bytes(), bytes(), "((srcImage->depth != 32)&& (dstImage->depth != 32))");
  refuses(floats, floats, "((srcImage->depth == 32)&& (dstImage->depth == 32))");
  refuses(floats, {ZEM_DEPTH_1U, {2, 2}}, "((srcImage->depth == 1)|| (dstImage->depth == 1))");
  // Both images need several channels here, as a difference in data order is accepted when either
  // has just one.
  refuses(bytes({.channels = 2, .planar = true}), {ZEM_DEPTH_32F, {2, 2}, {.channels = 2}},
          "((srcImage->dataOrder != dstImage->dataOrder)&& "
          "((srcImage->nChannels != 1)&&(dstImage->nChannels != 1)))");
  refuses(bytes({.origin = 1}), floats, "(srcImage->origin != dstImage->origin)");
  refuses(bytes(), floats, "((maxVal - minVal) <= 0.0f)", 0);
  // NAN <= 0 is false, so a test written just like the message would let this range through.
  refuses(bytes(), floats, "((maxVal - minVal) <= 0.0f)", NAN);
  refuses(bytes({.channels = 3}), floats, "(buf[3] != buf[4])");

  Image onlyAlpha = bytes({.alpha = true}), dst = floats;
  EXPECT_EQ(zemScaleFP(onlyAlpha, dst, 0, 1), ZEM_OK);
  EXPECT_TRUE(sameSamples(dst, floats));
}

TEST(ScaleFP, KeepsATileUntilItLeavesIt) {
  // Two source tiles, one above the other, face a single destination tile, which is taken once and
  // held while the source changes.
  Image src{ZEM_DEPTH_8U, {2, 2}, {.tile = {2, 1}}}, dst{ZEM_DEPTH_32F, {2, 2}, {.tile = {2, 2}}};
  std::string log;
  src.logTiles(log, "s");
  dst.logTiles(log, "d");
  EXPECT_EQ(zemScaleFP(src, dst, 0, 1), ZEM_OK);
  EXPECT_EQ(std::exchange(log, ""), "dW(0,0) sR(0,0) sF(0,0) sR(0,1) dF(0,0) sF(0,1) ");

  src.withholdTile(1);
  // The call returns the memory error although the report names a bad argument, and the
  // destination tile is still given back.
  EXPECT_EQ(zemScaleFP(src, dst, 0, 1), ZEM_ERR_NO_MEMORY);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemScaleFP", "(srcImage->tileInfo->tileData == NULL)"));
  EXPECT_EQ(std::exchange(log, ""), "dW(0,0) sR(0,0) dF(0,0) ");

  // With an error already standing, the call gives back the destination tile without asking for a
  // source tile, and adds no report.
  zemSetErrStatus(ZEM_ERR_FAILED);
  EXPECT_EQ(zemScaleFP(src, dst, 0, 1), ZEM_ERR_NO_MEMORY);
  EXPECT_EQ(takeReports(), Reports{});
  EXPECT_EQ(log, "dW(0,0) dF(0,0) ");
}

}  // namespace
}  // namespace zem::test
