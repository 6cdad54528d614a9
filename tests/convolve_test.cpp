// Convolution kernels, convolution, the saturation rows and the mask rows.
#include <climits>
#include <cmath>

#include "convslot.h"
#include "support/floatingstate.h"
#include "support/windows.h"

namespace zem::test {
namespace {

struct Kernel {
  Window window;
  std::vector<int> taps;
  int shift = 0;
};

Kernel randomKernel(Window window, int largestTap, int shift) {
  Kernel kernel{window, {}, shift};
  for (int i = 0; i < window.area(); ++i) kernel.taps.push_back(randomInt(-largestTap, largestTap));
  return kernel;
}

// With the kernels in the form that the depth needs.
void convolve(Image& src, Image& dst, const std::vector<Kernel>& kernels, int method = 0) {
  std::vector<ZemConvKernel*> ints;
  std::vector<ZemConvKernelFP*> floats;
  for (const auto& [window, taps, shift] : kernels) {
    const auto [size, anchor] = window;
    const std::vector<float> reals(taps.begin(), taps.end());
    ints.push_back(
        zemCreateConvKernel(size.width, size.height, anchor.x, anchor.y, taps.data(), shift));
    floats.push_back(
        zemCreateConvKernelFP(size.width, size.height, anchor.x, anchor.y, reals.data()));
  }
  if (src->depth == ZEM_DEPTH_32F) {
    zemConvolve2DFP(src, dst, floats.data(), int(kernels.size()), method);
  } else {
    zemConvolve2D(src, dst, ints.data(), int(kernels.size()), method);
  }
  for (ZemConvKernel* kernel : ints) zemDeleteConvKernel(kernel);
  for (ZemConvKernelFP* kernel : floats) zemDeleteConvKernelFP(kernel);
}

double resultOf(const Image& src, const Kernel& kernel, int x, int y, int c) {
  const auto [size, anchor] = kernel.window;
  double sum = 0;
  for (int j = 0; j < size.height; ++j) {
    for (int i = 0; i < size.width; ++i) {
      sum += kernel.taps[j * size.width + i] * around(src, x + anchor.x - i, y + anchor.y - j, c);
    }
  }
  return src->depth == ZEM_DEPTH_32F ? sum : std::floor(std::ldexp(sum, -kernel.shift));
}

Image afterConvolution(const Image& src, const Image& dst, const std::vector<Kernel>& kernels,
                       int method) {
  return expectedResult(dst, {&src}, [&](int x, int y, int c) {
    double sum = 0, squares = 0, most = -INFINITY, least = INFINITY;
    for (const Kernel& kernel : kernels) {
      const double result = resultOf(src, kernel, x, y, c);
      sum += result;
      squares += result * result;
      most = std::max(most, result);
      least = std::min(least, result);
    }
    const double combined[] = {sum, squares, std::sqrt(squares), most, least};
    return src->depth == ZEM_DEPTH_32F ? combined[method] : std::nearbyint(combined[method]);
  });
}

Samples convolved(int depth, const Samples& row, const std::vector<Kernel>& kernels,
                  int method = 0) {
  Image src{depth, {int(row.size()), 1}, row}, dst{src};
  convolve(src, dst, kernels, method);
  return dst.samples();
}

Kernel oneTap(int tap, int shift = 0) { return {{{1, 1}, {}}, {tap}, shift}; }

TEST(ConvKernel, IsStoredTurnedAndReadBackAsGiven) {
  const int given[] = {1, 2, 3, 4, 5, 300};
  ZemConvKernel* kernel = zemCreateConvKernel(3, 2, 0, 1, given, -7);
  EXPECT_EQ((Point{kernel->anchorX, kernel->anchorY}), (Point{2, 0}));
  EXPECT_EQ(std::vector(kernel->values, kernel->values + 6), (std::vector{300, 5, 4, 3, 2, 1}));

  std::array<int, 5> out{};
  std::vector<int> ints(6);
  int* intArray = ints.data();
  zemGetConvKernel(kernel, &out[0], &out[1], &out[2], &out[3], &intArray, &out[4]);
  EXPECT_EQ(out, (std::array{3, 2, 0, 1, -7}));
  EXPECT_EQ(ints, std::vector(given, given + 6));
  std::string chars(6, ' ');
  char* charArray = chars.data();
  zemGetConvKernelChar(kernel, &out[0], &out[1], &out[2], &out[3], &charArray, &out[4]);
  EXPECT_EQ(chars, "\1\2\3\4\5\54");
  zemDeleteConvKernel(kernel);

  kernel = zemCreateConvKernelChar(2, 1, 0, 0, "\xFF\2", 0);
  EXPECT_EQ(std::vector(kernel->values, kernel->values + 2), (std::vector{2, -1}));
  zemDeleteConvKernel(kernel);

  const std::array reals{0.5f, -2.0f};
  std::array<float, 2> back{};
  float* floatArray = back.data();
  ZemConvKernelFP* real = zemCreateConvKernelFP(1, 2, 0, 0, reals.data());
  EXPECT_EQ(real->values[0], -2.0f);
  zemGetConvKernelFP(real, &out[0], &out[1], &out[2], &out[3], &floatArray);
  EXPECT_EQ(back, reals);
  zemDeleteConvKernelFP(real);
}

TEST(ConvKernel, Errors) {
  int one = 1, out = 0;
  const char* create = "zemCreateConvKernel";
  EXPECT_FALSE(zemCreateConvKernel(0, 1, 0, 0, nullptr, 0));
  EXPECT_FALSE(zemCreateConvKernel(0, 1, 0, 0, &one, 0));
  EXPECT_FALSE(zemCreateConvKernel(1, 1, 0, 1, &one, 0));
  EXPECT_FALSE(zemCreateConvKernel(65536, 16384, 0, 0, &one, 0));
  EXPECT_TRUE(reported(
      {{ZEM_ERR_BAD_ARG, create, "(values == 0)"},
       {ZEM_ERR_BAD_ARG, create, "(nRows<=0 || nCols<=0)"},
       {ZEM_ERR_BAD_ARG, create, "(anchorX<0 ||anchorY<0 ||nRows<=anchorY || nCols<=anchorX)"},
       {ZEM_ERR_NO_MEMORY, create, "Allocation failure"}}));

  ZemConvKernel kernel{1, 1, 0, 0, &one, 0};
  int* none = nullptr;
  zemGetConvKernel(&kernel, nullptr, nullptr, nullptr, &out, &none, &out);
  EXPECT_TRUE(reported({{ZEM_ERR_BAD_ARG, "zemGetConvKernel", "nRows==0"},
                        {ZEM_ERR_BAD_ARG, "zemGetConvKernel", "nCols==0"}}));
  zemGetConvKernel(&kernel, &out, &out, &out, &out, &none, &out);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemGetConvKernel", "values==0"));
  kernel.values = nullptr;
  zemDeleteConvKernel(&kernel);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemDeleteConvKernel", "kernel->values==0"));
}

TEST(Convolve, MatchesTheModelInEveryLayout) {
  forEachLayout(kAllDepths, [](int depth, const LayoutPair& layouts) {
    for (const Window window : {Window{{3, 3}, {1, 1}}, Window{{5, 5}, {0, 3}}, randomWindow(4)}) {
      Image src{depth, {19, 13}, layouts.src}, dst{depth, {20, 12}, layouts.dst};
      keepSumsExact(src);
      setRandomBorders(src);
      const int shift = depth == ZEM_DEPTH_1U ? 0 : randomInt(0, 4);
      const std::vector kernels{randomKernel(window, randomInt(1, 9), shift)};
      const Image expected = afterConvolution(src, dst, kernels, ZEM_COMBINE_SUM);
      convolve(src, dst, kernels);
      EXPECT_TRUE(sameSamples(dst, expected));
    }
  });
}

TEST(Convolve, CombinesKernelsOfDifferentShapes) {
  for (const int depth : kAllDepths) {
    for (int method = ZEM_COMBINE_SUM; method <= ZEM_COMBINE_MIN; ++method) {
      for (const int count : {1, 2, 10}) {
        Image src{depth, {21, 9}}, dst{src};
        src.fill([](int, int, int) { return randomInt(-9, 9); });
        std::vector<Kernel> kernels;
        for (int i = 0; i < count; ++i) {
          kernels.push_back(randomKernel(randomWindow(5), 2, randomInt(0, 2)));
        }
        const Image expected = afterConvolution(src, dst, kernels, method);
        convolve(src, dst, kernels, method);
        EXPECT_TRUE(sameSamples(dst, expected)) << depthName(depth) << ", method " << method;
      }
    }
  }
}

// Small and large taps lead to 16- and 32-bit sums in the MMX and SSE builds.
TEST(Convolve, MatchesTheModelAtEveryWidth) {
  for (int width = 1; width <= 70; ++width) {
    for (const int depth :
         {ZEM_DEPTH_8U, ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S, ZEM_DEPTH_32F}) {
      const bool bytes = bitsPerSample(depth) == 8, large = bytes && randomInt(0, 1);
      const Layout layout{.channels = randomInt(0, 1) ? 1 : 3,
                          .margin = {2 + width % 2, 2},
                          .masked = randomInt(0, 1) == 1};
      for (const int side : {3, 4, 5}) {
        Image src{depth, {width, 2}, layout}, dst{depth, {width, 2}, layout};
        keepSumsExact(src);
        const int shift = randomInt(0, 1) * (large ? 7 : 2);
        const std::vector kernels{randomKernel({{side, side}, {1, 2}}, large ? 128 : 4, shift)};
        const Image expected = afterConvolution(src, dst, kernels, ZEM_COMBINE_SUM);
        convolve(src, dst, kernels);
        ASSERT_TRUE(sameSamples(dst, expected))
            << depthName(depth) << ", width " << width << ", side " << side;
      }
    }
  }
}

// Where the float sums of a kernel are rounded: once, after each tap, or after each pair of taps
// one above the other.
enum class Rounding { kOnce, kEachTap, kEachPair };

// The float sum of a kernel, from the window's top left corner on, of samples rounded to floats.
// The doubles are exact for the integers of these tests.
double roundedSum(const Image& src, const Kernel& kernel, Rounding rounding, int x, int y, int c) {
  const Size size = kernel.window.size;
  const Point anchor = kernel.window.anchor;
  const auto tap = [&](int row, int column) -> double {
    return kernel.taps[(size.height - 1 - row) * size.width + size.width - 1 - column];
  };
  const auto sample = [&](int row, int column) -> double {
    return roundedTo<float>(around(src, x + anchor.x - (size.width - 1 - column),
                                   y + anchor.y - (size.height - 1 - row), c));
  };
  const auto product = [&](int row, int column) { return tap(row, column) * sample(row, column); };
  double sum = 0;
  const int rowsAtOnce = rounding == Rounding::kEachPair ? 2 : 1;
  for (int top = 0; top < size.height; top += rowsAtOnce) {
    for (int column = 0; column < size.width; ++column) {
      sum += product(top, column);
      if (top + 1 < size.height && rounding == Rounding::kEachPair) sum += product(top + 1, column);
      if (rounding != Rounding::kOnce) sum = roundedTo<float>(sum);
    }
  }
  return roundedTo<float>(sum);
}

// 32-bit samples lose bits as floats, and so do their sums, so each step of a kernel shows.
TEST(Convolve, RoundsLarge32BitSumsAfterTheKernelsOwnSteps) {
  struct Case {
    int channels;
    Size size;
    int units;  // taps of +-1 at the start, the others +-2 or 3
    Rounding rounding;
  };
  const Case cases[] = {{1, {3, 3}, 0, Rounding::kOnce},     {3, {5, 5}, 0, Rounding::kOnce},
                        {1, {4, 2}, 3, Rounding::kEachTap},  {4, {3, 3}, 0, Rounding::kEachPair},
                        {1, {4, 3}, 0, Rounding::kEachPair}, {4, {140, 1}, 0, Rounding::kEachPair}};
  for (const Case& test : cases) {
    const auto [channels, size, units, rounding] = test;
    const Layout layout{.channels = channels, .margin = {1, 1}};
    Image src{ZEM_DEPTH_32S, {600, 3}, layout}, dst{ZEM_DEPTH_32S, {600, 3}, layout};
    src.fill([](int, int, int) { return randomInt(-(1 << 25), 1 << 25); });
    src.setBorder(ZEM_BORDER_REPLICATE);
    Kernel kernel{{size, {size.width / 2, size.height / 2}}, {}};
    for (int i = 0; i < size.width * size.height; ++i) {
      kernel.taps.push_back(randomInt(0, 1) ? 1 : -1);
      if (i >= units) kernel.taps.back() *= randomInt(2, 3);
    }
    const Image expected = expectedResult(dst, {&src}, [&](int x, int y, int c) {
      return roundedSum(src, kernel, test.rounding, x, y, c);
    });
    convolve(src, dst, {kernel});
    EXPECT_TRUE(sameSamples(dst, expected))
        << channels << " channels, " << size.width << " x " << size.height;
  }
}

// 2^60 + 2^36 + 1 lies just above a tie of floats, which a double cannot see. The generic kernels
// hold their sums in doubles, or in the x87's wider registers where doubles are on the x87; the MMX
// and SSE builds round theirs to doubles there too, so the 1 is lost before the float is formed.
TEST(Convolve, RoundsSumsBeyondADoubleAsDoublesWouldInTheSimdBuilds) {
  const bool heldWider = build() == Build::kGeneric && kOnX87<double>;
  for (const bool withZero : {false, true}) {
    Image src{ZEM_DEPTH_32S, {3, 3}}, dst{src};
    // Their products in the order of the sum: 2^60, 2^36, zeros and 1.
    src.fill([](int x, int y, int) { return y == 0 && x < 2 ? 1 << 30 : x == 2 && y == 2; });
    Kernel kernel{{{3, 3}, {1, 1}}, {1, 1, 1, 1, withZero ? 0 : 1, 1, 1, 1 << 6, 1 << 30}, 31};
    convolve(src, dst, {kernel});
    EXPECT_EQ(dst.at(1, 1), heldWider ? (1 << 29) + 64 : 1 << 29) << withZero;
  }
}

// Where a product cancels the one before it, the sum shows the order of the taps: in the window's
// order 2^60 - 2^60 + 1 is 1, and an order that does not add the 1 last loses it. The window
// repeats every three pixels, so that kernels taking several sums at once meet it at every place in
// a row.
TEST(Convolve, TakesAWindowsTapsInTheirOrderAllAlongARow) {
  constexpr int kWidth = 41;
  Image src{ZEM_DEPTH_32S, {kWidth, 3}}, dst{src};
  src.fill([](int x, int y, int) { return y == 0 ? (x % 3 < 2 ? 1 << 30 : 1) : 0; });
  // Turned: the top row of the window meets 1 << 30, -(1 << 30) and 1 from its left.
  Kernel kernel{{{3, 3}, {1, 1}}, {1, 1, 1, 1, 1, 1, 1, -(1 << 30), 1 << 30}, 0};
  convolve(src, dst, {kernel});
  for (int x = 1; x < kWidth - 1; x += 3) EXPECT_EQ(dst.at(x, 1), 1) << "x " << x;
}

// Whether the library's floats, and their conversions, live in SSE registers: on x86-64, and where
// clang builds the SSE build for i386, which keeps doubles alone on the x87.
bool floatsInSse() {
#ifdef __x86_64__
  return true;
#elif defined(__clang__)
  return build() == Build::kSse;
#else
  return false;
#endif
}

// The x87 and SSE rounding modes are both the caller's, who may set them apart. A 32-bit sample,
// here between two floats, becomes a float in the mode of the arithmetic that holds the build's
// floats. Both kernels sum to that float, one with all of its taps and one with a single tap. The
// samples are ties: the first goes down to 2^24 to nearest, the second up to 2^24 + 4.
TEST(Convolve, Rounds32BitSamplesInTheModeOfTheFloatArithmetic) {
  constexpr int kBetweenFloats[] = {(1 << 24) + 1, (1 << 24) + 3};
  const std::vector<int> kernels[] = {{1, 1, 1, 1, 1, -1, -1, -1, -1}, {0, 0, 0, 0, 1, 0, 0, 0, 0}};
  const struct {
    int x87, sse;
  } modes[] = {{FE_TONEAREST, FE_UPWARD},
               {FE_UPWARD, FE_TONEAREST},
               {FE_TONEAREST, FE_DOWNWARD},
               {FE_DOWNWARD, FE_TONEAREST},
               {FE_TOWARDZERO, FE_UPWARD}};
  for (const auto& [x87, sse] : modes) {
    for (const int sample : kBetweenFloats) {
      double expected;
      {
        const int mode = floatsInSse() ? sse : x87;
        const RoundingModesApart alike{mode, mode};
        const volatile int between = sample;
        const volatile float rounded = static_cast<float>(between);
        expected = rounded;
      }
      for (const std::vector<int>& taps : kernels) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "x87 mode 0x" << x87 << ", SSE mode 0x" << sse << std::dec
                     << ", sample " << sample << ", taps " << taps[0]);
        Image src{ZEM_DEPTH_32S, {7, 3}, Samples(7 * 3, sample)}, dst{src};
        src.setBorder(ZEM_BORDER_REPLICATE);
        {
          const RoundingModesApart apart{x87, sse};
          convolve(src, dst, {{{{3, 3}, {1, 1}}, taps}});
        }
        EXPECT_EQ(dst.samples(), Samples(7 * 3, expected));
      }
    }
  }
}

// A kernel whose sums fit 32 bits, in a chain with others, is summed into floats. A sum beyond 2^24
// becomes a float in the mode of the unit that holds the build's doubles: the x87's on i386,
// whatever SSE's mode is, and SSE's on x86-64. The first kernel of each chain, with a shift or
// without, sums 60001 * 301, midway between two floats; the second takes 18000300 away.
TEST(Convolve, RoundsLargeSumsOfAChainInTheModeOfTheDoubleArithmetic) {
  const std::vector<Kernel> chains[] = {{oneTap(301), oneTap(-300)},
                                        {oneTap(602, 1), oneTap(-300)}};
  const struct { int x87, sse; } modes[] = {{FE_TONEAREST, FE_UPWARD}, {FE_UPWARD, FE_TONEAREST}};
  for (const auto& [x87, sse] : modes) {
#ifdef __x86_64__
    const int mode = sse;
#else
    const int mode = x87;
#endif
    const double expected = mode == FE_UPWARD ? 60002 : 60000;
    for (const std::vector<Kernel>& kernels : chains) {
      SCOPED_TRACE(testing::Message() << std::hex << "x87 mode 0x" << x87 << ", SSE mode 0x" << sse
                                      << std::dec << ", shift " << kernels[0].shift);
      Samples result;
      {
        const RoundingModesApart apart{x87, sse};
        result = convolved(ZEM_DEPTH_16U, Samples(9, 60001), kernels);
      }
      EXPECT_EQ(result, Samples(9, expected));
    }
  }
}

// Rows that repeat every seven pixels, so that output 8, past the last whole block of four, has the
// window of output 1. Float sums must not depend on where in a row they are formed.
TEST(Convolve, SumsAFloatWindowAlikeAnywhereInARow) {
  for (int trial = 0; trial < 20; ++trial) {
    const int channels = trial % 2 == 0 ? 1 : 3;
    const Layout layout{.channels = channels, .margin = {1, 1}};
    Image src{ZEM_DEPTH_32F, {9, 1}, layout}, dst{ZEM_DEPTH_32F, {9, 1}, layout};
    std::vector<double> period(7 * 3 * channels);
    for (double& value : period) value = randomReal(-1000, 1000);
    src.fill([&](int x, int y, int c) { return period[(x % 7 * 3 + y) * channels + c]; });
    std::vector kernels{randomKernel({{3, 3}, {1, 1}}, 9, 0)};
    if (trial % 4 >= 2) kernels.push_back(randomKernel({{3, 3}, {1, 1}}, 9, 0));
    convolve(src, dst, kernels);
    for (int c = 0; c < channels; ++c) EXPECT_EQ(dst.at(1, 0, c), dst.at(8, 0, c)) << trial;
  }
}

TEST(Convolve, CombinesSmallAndLargeKernelsUnderAMask) {
  const std::vector<int> largestTaps[] = {{3},         {100},           {3, 3},
                                          {3, 100, 3}, {100, 3, 40000}, {40000, 100}};
  for (const int channels : {1, 3}) {
    for (int method = ZEM_COMBINE_SUM; method <= ZEM_COMBINE_MIN; ++method) {
      for (const std::vector<int>& taps : largestTaps) {
        const Layout layout{.channels = channels, .masked = true};
        Image src{ZEM_DEPTH_8U, {45, 5}, layout}, dst{ZEM_DEPTH_8U, {45, 5}, layout};
        src.fill([](int, int, int) { return randomInt(0, 15); });
        std::vector<Kernel> kernels;
        for (const int tap : taps) {
          kernels.push_back(randomKernel({{3, 3}, {1, 1}}, tap, std::bit_width(unsigned(tap))));
        }
        const Image expected = afterConvolution(src, dst, kernels, method);
        convolve(src, dst, kernels, method);
        EXPECT_TRUE(sameSamples(dst, expected)) << "method " << method << ", tap " << taps[0];
      }
    }
  }
}

TEST(Convolve, SquaresDoNotWrap) {
  for (const int method : {ZEM_COMBINE_SUM_SQUARES, ZEM_COMBINE_SQRT_SUM_SQUARES}) {
    EXPECT_EQ(convolved(ZEM_DEPTH_8U, {255, 0}, std::vector(4, oneTap(128)), method),
              (Samples{255, 0}));
  }
  EXPECT_EQ(convolved(ZEM_DEPTH_8U, {15, 200, 128}, {oneTap(-2, 1)}, ZEM_COMBINE_SUM_SQUARES),
            (Samples{225, 255, 255}));
  EXPECT_EQ(
      convolved(ZEM_DEPTH_16U, {127, 23170, 23171, 32768}, {oneTap(-2)}, ZEM_COMBINE_SUM_SQUARES),
      (Samples{64516, 65535, 65535, 65535}));
}

TEST(Convolve, ShiftsCountModulo32AllAlongARow) {
  for (const int tap : {1, 100}) {
    for (const auto& [shift, expected] :
         {std::pair{32, 9 * tap}, {34, 9 * tap / 4}, {-30, 9 * tap / 4}, {16, 0}}) {
      Image src{ZEM_DEPTH_8U, {37, 3}, Samples(37 * 3, 1)}, dst{src};
      src.setBorder(ZEM_BORDER_REPLICATE);
      convolve(src, dst, {{{{3, 3}, {1, 1}}, std::vector(9, tap), shift}});
      EXPECT_EQ(dst.samples(), Samples(37 * 3, std::min(expected, 255))) << "shift " << shift;
    }
  }
}

TEST(Convolve, ShiftsRoundDownAndLargeSumsDoNotWrap) {
  EXPECT_EQ(convolved(ZEM_DEPTH_8S, {-5, 7}, {oneTap(1, 34)}, 7), (Samples{-2, 1}));
  EXPECT_EQ(convolved(ZEM_DEPTH_32S, {1 << 30, -(1 << 30)}, {oneTap(16, 5)}),
            (Samples{1 << 29, -(1 << 29)}));
  EXPECT_EQ(convolved(ZEM_DEPTH_32S, {1 << 30, -(1 << 30)}, {oneTap(16, 1), oneTap(1, 1)}),
            (Samples{INT_MAX, INT_MIN}));
  EXPECT_EQ(convolved(ZEM_DEPTH_16U, {65535}, {oneTap(1 << 20, 20)}), Samples{65535});
  EXPECT_EQ(convolved(ZEM_DEPTH_16U, {13000}, {oneTap(3), oneTap(4)}, ZEM_COMBINE_SQRT_SUM_SQUARES),
            Samples{65000});
  EXPECT_EQ(convolved(ZEM_DEPTH_32S, {(1 << 24) + 1}, {oneTap(1)}), Samples{1 << 24});
}

TEST(Convolve, LimitsTheBorderConstant) {
  Image src{ZEM_DEPTH_8U, {2, 1}, Samples{1, 2}}, dst{src};
  src.setBorder(ZEM_BORDER_CONSTANT, 300);
  convolve(src, dst, {{{{2, 1}, {0, 0}}, {0, 1}}});
  EXPECT_EQ(dst.samples(), (Samples{255, 1}));
  EXPECT_EQ(src->borderConst[ZEM_SIDE_LEFT], 300);
}

TEST(Convolve, InPlaceGivesTheSameResult) {
  expectInPlaceAgrees([](Image& src, Image& dst, Window window) {
    const std::vector<int> ones(static_cast<size_t>(window.area()), 1);
    convolve(src, dst, {{window, ones, int(std::bit_width(ones.size()))}});
  });
}

TEST(Convolve, InPlaceWritesEachBandAfterReadingTheNextAndTheFirstLast) {
  std::string log;
  Image image{ZEM_DEPTH_8U, {2, 3}, {.tile = {2, 1}}};
  image.logTiles(log);
  convolve(image, image, {oneTap(1)});
  EXPECT_EQ(log,
            "R(0,0) F(0,0) R(0,1) F(0,1) R(0,2) F(0,2) W(0,1) F(0,1) W(0,2) F(0,2) W(0,0) F(0,0) ");
}

TEST(Convolve, Errors) {
  int taps[9] = {1};
  ZemConvKernel good{3, 3, 1, 1, taps, 0}, hollow{1, 1, 0, 0, nullptr, 0};
  const auto refuses = [](const char* message, Layout srcLayout, Layout dstLayout,
                          std::vector<ZemConvKernel*> kernels, int method = 0,
                          int depth = ZEM_DEPTH_8U) {
    zemConvolve2D(Image{depth, {3, 3}, srcLayout}, Image{depth, {3, 3}, dstLayout}, kernels.data(),
                  int(kernels.size()), method);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemConvolve2D", message));
  };
  refuses("(nKernels<=0 || nKernels>10)", {}, {}, std::vector(11, &good));
  refuses("Inadmissible method", {}, {}, {&good, &good}, 5);
  refuses("kernel[i]==0", {}, {}, {&good, nullptr});
  refuses("Bad kernel structure", {}, {}, {&hollow});
  refuses("Uncompatible images", {.planar = true}, {}, {&good});
  refuses("Uncompatible images", {.channels = 3}, {}, {&good});
  refuses("32F images can be processed only with FP kernel", {}, {}, {&good}, 0, ZEM_DEPTH_32F);
  refuses("One of the COI is not defined", {.channels = 2, .coi = 1}, {}, {&good});
  refuses("No channel to operate", {.alpha = true}, {}, {&good});

  Image outside{ZEM_DEPTH_8U, {3, 3}};
  outside.setRegion({3, 0, 1, 1});
  zemConvolve2DFP(outside, outside, nullptr, 0, 0);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_OFFSET, "zemConvolve2DFP", "Bad ROI offsets"));

  expectFailuresReported("zemConvolve2D", {}, true, [&](Image& src, Image& dst) {
    ZemConvKernel* kernel = &good;
    zemConvolve2D(src, dst, &kernel, 1, ZEM_COMBINE_SUM);
  });
}

// The rows of bytes that the masked line kernels read, whatever the bit at which they start.
TEST(MaskRows, GiveEveryBitOfTheSpanAndStopAtTheMasksEdge) {
  Image mask{ZEM_DEPTH_1U, {21, 2}};
  mask.fill([](int, int, int) { return randomInt(0, 1); });
  const auto any = [](const ZemImage* image, int x, int y, int n, unsigned char* out, int spp) {
    if (spp == 1) return ownGetMask1U(image, x, y, n, out);
    if (spp == 3) return ownGetMask1UC3(image, x, y, n, out);
    ownGetMask1UCx(image, x, y, n, out, spp);
  };
  // x, n, samples per pixel, and the pixels written after the cut at the edge.
  const std::array<int, 4> cases[] = {{5, 13, 1, 13}, {5, 10, 1, 10}, {0, 21, 1, 21},
                                      {6, 30, 1, 15}, {3, 7, 3, 7},   {14, 9, 3, 7},
                                      {1, 8, 4, 8},   {21, 4, 1, 0},  {2, 5, 0, 0}};
  for (const auto& [x, n, spp, written] : cases) {
    std::vector<unsigned char> out(100, 0x5A), expected(100, 0x5A);
    for (int i = 0; i < written * spp; ++i) expected[i] = mask.at(x + i / spp, 1) ? 0xFF : 0;
    any(mask, x, 1, n, out.data(), spp);
    EXPECT_EQ(out, expected) << "x " << x << ", n " << n << ", " << spp << " per pixel";
  }
}

TEST(SaturationRows, LimitToTheirType) {
  const auto saturated = []<class T>(void (*row)(const int*, T*, int)) {
    const int values[] = {INT_MIN, -129, 0, 200, 70000};
    T out[5];
    row(values, out, 5);
    return Samples(out, out + 5);
  };
  EXPECT_EQ(saturated(owniSatRow1U), (Samples{0, 0, 0, 1, 1}));
  EXPECT_EQ(saturated(owniSatRow8U), (Samples{0, 0, 0, 200, 255}));
  EXPECT_EQ(saturated(owniSatRow8S), (Samples{-128, -128, 0, 127, 127}));
  EXPECT_EQ(saturated(owniSatRow16U), (Samples{0, 0, 0, 200, 65535}));
  EXPECT_EQ(saturated(owniSatRow16S), (Samples{-32768, -129, 0, 200, 32767}));
  EXPECT_EQ(saturated(owniSatRow32F), (Samples{INT_MIN, -129, 0, 200, 70000}));
}

}  // namespace
}  // namespace zem::test
