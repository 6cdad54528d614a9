// The Fourier and cosine transforms and the spectrum product, against their defining sums.
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

using Complex = std::complex<long double>;
constexpr long double kPi = std::numbers::pi_v<long double>;

// Both transforms can keep working data between calls, so TearDown passes null images with the
// free flags to drop it. A test that counts allocations then starts from an empty cache, whichever
// test ran before it.
class Transform : public testing::Test {
  void TearDown() override {
    zemRealFft2D(nullptr, nullptr, ZEM_FFT_FREE | ZEM_FFT_FORWARD);
    zemDCT2D(nullptr, nullptr, ZEM_DCT_FREE);
  }
};

// One channel of a region, by rows.
using Grid = std::vector<std::vector<Complex>>;

// The callback takes column then row, while the result is indexed row first: value(x, y) lands in
// grid[y][x]. Code that reads a grid directly has to swap the two.
Grid gridOf(Size size, const std::function<Complex(int, int)>& value) {
  Grid grid(size.height, std::vector<Complex>(size.width));
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) grid[y][x] = value(x, y);
  }
  return grid;
}

// Coordinates given to at() count from the corner of the region, so the grid holds just the
// region, even when the image is larger.
Grid samplesOf(const Image& image, int c) {
  return gridOf(image.region().size(), [&](int x, int y) { return image.at(x, y, c); });
}

// Output k of each row, and then of each column, is the sum of input j times basis(j, k, length).
Grid separable(Grid grid, const std::function<Complex(int, int, int)>& basis) {
  // Each pass transforms the rows and writes the result transposed, so the second pass works on
  // the former columns and its own transpose restores the orientation. A grid 4 wide and 2 high
  // becomes 2 wide and 4 high, then 4 by 2 again. The grid must have at least one row, since the
  // length is read from grid[0].
  for (int pass = 0; pass < 2; ++pass) {
    const int n = grid[0].size();
    // Tabulating the basis costs n * n calls per pass instead of n * n for each row. The output
    // index k selects the row of the matrix and the input index j its column.
    const Grid matrix = gridOf({n, n}, [&](int j, int k) { return basis(j, k, n); });
    grid = gridOf({int(grid.size()), n}, [&](int row, int k) {
      Complex sum = 0;
      for (int j = 0; j < n; ++j) sum += grid[row][j] * matrix[k][j];
      return sum;
    });
  }
  return grid;
}

Grid fourier(const Grid& grid, int flags) {
  // Only the direction and scale bits matter here, so callers may leave the integer flag in. An
  // unscaled or forward transform has factors of modulus 1. The scaled inverse divides by the
  // length in each pass, which makes 1 / (width * height) in all: 1/8 for 4 x 2.
  const bool forward = flags & ZEM_FFT_FORWARD;
  return separable(grid, [&](int j, int k, int n) {
    return std::polar(forward || (flags & ZEM_FFT_NO_SCALE) ? 1.0L : 1.0L / n,
                      (forward ? -2 : 2) * kPi * j * k / n);
  });
}

// The orthonormal cosine transform, or its inverse.
Grid cosine(const Grid& grid, int flags) {
  return separable(grid, [&](int j, int k, int n) {
    // The matrix of an orthonormal transform has its transpose as inverse, so swapping the indices
    // is enough. The test is for equality, so the flag must come without extra bits or the forward
    // transform would be computed.
    if (flags == ZEM_DCT_INVERSE) std::swap(j, k);
    return std::sqrt((k == 0 ? 1.0L : 2.0L) / n) * std::cos(kPi * (2 * j + 1) * k / (2 * n));
  });
}

// Finds the one real number that the packed format stores at (x, y), given the full spectrum. Real
// input makes half the terms conjugates of the others, so width * height reals are enough. Most
// columns come in pairs, real part at x = 2u - 1 and imaginary part at x = 2u.
double packedSample(const Grid& spectrum, int x, int y) {
  // Column 0, and the last column when the width is even, belong to u = 0 and u = width / 2. These
  // pack their terms downwards instead, two rows per term. With width 4, x = 3 gives u = 2, and
  // there y = 3 is the real part of term v = 2.
  const bool packedColumn = x == 0 || (x % 2 == 1 && x + 1 == std::ssize(spectrum[0]));
  const Complex term = spectrum[packedColumn ? (y + 1) / 2 : y][(x + 1) / 2];
  const int place = packedColumn ? y : x;
  return place == 0 || place % 2 == 1 ? term.real() : term.imag();
}

// The inverse of packedSample: rebuilds the full spectrum from an image in packed form, filling in
// the terms that are not stored from their conjugates.
Grid unpacked(const Image& image, int c) {
  const Size size = image.region().size();
  // The lambda calls itself through this name, hence the std::function with its type written out.
  const std::function<Complex(int, int)> term = [&](int u, int v) -> Complex {
    const bool packedColumn = u == 0 || 2 * u == size.width;
    // A term past the middle is the conjugate of the one mirrored in both axes. The remainder
    // keeps index 0 at 0. The mirrored term is a stored one, so the recursion is one level deep:
    // for 4 x 4, (3, 1) reads (1, 3), and (0, 3) reads (0, 1).
    if (2 * u > size.width || (packedColumn && 2 * v > size.height)) {
      return std::conj(term((size.width - u) % size.width, (size.height - v) % size.height));
    }
    if (!packedColumn) return {image.at(2 * u - 1, v, c), image.at(2 * u, v, c)};
    // The clamp serves u = 0, whose column is 0; u = width / 2 gives the last column, width - 1.
    const int x = std::max(2 * u - 1, 0);
    // The terms at v = 0 and v = height / 2 of these columns are real and have no stored imaginary
    // part. Without the zero, v = 0 would read its real part twice, and v = 2 in a height of 4
    // would read row 4, below the region.
    return {image.at(x, std::max(2 * v - 1, 0), c),
            v == 0 || 2 * v == size.height ? 0 : image.at(x, 2 * v, c)};
  };
  return gridOf(size, term);
}

// What `dst` should hold if each channel becomes the real parts of, or the packed, result(channel).
Image expectedFrom(const Image& dst, bool packed, const std::function<Grid(int)>& result) {
  // The transforms of the model are written for the x87's 64 bits.
  const X87Precision modelPrecision{_FPU_EXTENDED};
  // Whole channels are computed first, because one sample of a transform depends on all the
  // samples of its channel.
  std::vector<Grid> grids;
  for (int c = 0; c < dst.channels(); ++c) grids.push_back(result(c));
  return expectedResult(dst, {}, [&](int x, int y, int c) {
    const double value = packed ? packedSample(grids[c], x, y) : grids[c][y][x].real();
    // Integer depths get the nearest whole number, halves away from zero; float results stay
    // unrounded.
    return dst->depth == ZEM_DEPTH_32F ? value : std::round(value);
  });
}

// Checks both directions of storage from the same source: first its samples are taken as real
// values and the result is packed, then the same samples are read as a packed spectrum and the
// result is real. Neither check uses the output of the other, so an error in one can't be hidden
// by the other.
void expectFourier(Image src, Image dst, int flags, double tolerance) {
  const Image spectrum =
      expectedFrom(dst, true, [&](int c) { return fourier(samplesOf(src, c), flags); });
  zemRealFft2D(src, dst, flags);
  EXPECT_TRUE(sameSamples(dst, spectrum, tolerance));
  const Image real =
      expectedFrom(dst, false, [&](int c) { return fourier(unpacked(src, c), flags); });
  zemCcsFft2D(src, dst, flags);
  // The tolerance is doubled here; a stored pair enters this sum twice, as a term and as its
  // conjugate.
  EXPECT_TRUE(sameSamples(dst, real, 2 * tolerance));
}

// The last two move their rows to and from the columns in more than one group, the first of them
// with a group left over.
constexpr Size kSizes[] = {{1, 1},   {2, 1},    {1, 4},  {8, 1},   {1, 7},  {2, 2},
                           {4, 2},   {3, 5},    {4, 4},  {6, 16},  {16, 9}, {30, 11},
                           {64, 32}, {128, 12}, {5, 64}, {9, 130}, {4, 128}};

TEST_F(Transform, FourierOfEverySizeAndDirection) {
  for (const Size size : kSizes) {
    for (const int flags : {ZEM_FFT_FORWARD, ZEM_FFT_INVERSE, ZEM_FFT_INVERSE | ZEM_FFT_NO_SCALE}) {
      SCOPED_TRACE(testing::Message() << size.width << 'x' << size.height << " flags " << flags);
      const int count = size.width * size.height;
      // Scales the tolerance with the size of the result: the root of the sample count for
      // unscaled sums, divided by the count for the scaled inverse. For 64 x 32 that is about
      // 45.3, or 0.022 when scaled, giving float tolerances of about 0.027 and 0.000013.
      const double growth = std::sqrt(count) / (flags == ZEM_FFT_INVERSE ? count : 1);
      expectFourier({ZEM_DEPTH_32F, size}, {ZEM_DEPTH_32F, size}, flags, 6e-4 * growth);
      // Byte input with a 32-bit result leaves room for unscaled sums. The 1 in the tolerance
      // covers rounding to integers, and the rest grows with the sums, to about 2.8 in total for
      // an unscaled 64 x 32.
      expectFourier({ZEM_DEPTH_8S, size}, {ZEM_DEPTH_32S, size}, flags | ZEM_FFT_INTEGER,
                    1 + 0.04 * growth);
    }
  }
}

TEST_F(Transform, FourierInEveryDepthAndLayout) {
  // Four channels with alpha pair with three without, since alpha is not counted among the
  // channels to transform. The margins differ as well, so source and destination regions start at
  // different places.
  const Layout pixels{.channels = 4, .alpha = true, .margin = {2, 1}},
      planes{.channels = 3, .planar = true, .margin = {1, 2}};
  for (const int depth : kSampleDepths) {
    for (const Size size : {Size{8, 3}, Size{1, 4}}) {
      for (const int flags : {ZEM_FFT_INVERSE, ZEM_FFT_INVERSE | ZEM_FFT_INTEGER}) {
        SCOPED_TRACE(depthName(depth));
        // The wide tolerance for 32-bit samples is four steps of a float just below 2^31, where
        // neighbouring floats are 128 apart.
        const double tolerance = depth == ZEM_DEPTH_32F ? 1e-3 : depth == ZEM_DEPTH_32S ? 512 : 2;
        expectFourier({depth, size, pixels}, {depth, size, planes}, flags, tolerance);
        expectFourier({depth, size, planes}, {depth, size, pixels}, flags, tolerance);
      }
    }
  }
  // Tolerance 0 is possible because the factors for length 4 are 1, -1, i and -i, so sums of bytes
  // are whole numbers. The packed result reaches at most 16 * 255 = 4080 and fits 16 bits. The
  // channel of interest reduces three channels to the single one of the destination.
  expectFourier({ZEM_DEPTH_8U, {4, 4}, {.channels = 3, .coi = 2}}, {ZEM_DEPTH_16S, {4, 4}},
                ZEM_FFT_FORWARD, 0);
}

TEST_F(Transform, FixedPointNeverWraps) {
  Image flat{ZEM_DEPTH_16U, {32, 32}};
  Image spectrum{ZEM_DEPTH_32S, {32, 32}};
  // A flat image puts its whole sum into the first term: 65535 * 1024 = 67107840, which fits 32
  // bits. The inverse, run in place, must then give back the flat value exactly in all samples.
  for (const int value : {8191, 65535}) {
    flat.fill(value);
    zemRealFft2D(flat, spectrum, ZEM_FFT_FORWARD | ZEM_FFT_INTEGER);
    EXPECT_EQ(spectrum.at(0, 0), value * 1024);
    zemCcsFft2D(spectrum, spectrum, ZEM_FFT_INVERSE | ZEM_FFT_INTEGER);
    EXPECT_EQ(spectrum.samples(), flat.samples());
  }
}

TEST_F(Transform, FourierCachesAndRetries) {
  Image image{ZEM_DEPTH_32F, {16, 6}};
  // The image is captured by reference, so the region set at the end of the test applies to this
  // same call. Its samples are overwritten on each run, and only status and reports are checked.
  const auto transform = [&] { zemRealFft2D(image, image, ZEM_FFT_INVERSE); };
  // A failed allocation must not surface: the call still has to return success and report nothing.
  const auto expectSuccess = [](int status, const Reports& reports) {
    EXPECT_TRUE(status == ZEM_OK && reports.empty());
  };
  // Freeing first empties the cache on each run, so the transform has to allocate again and there
  // is something to fail.
  EXPECT_GT(forEachFailingAllocation(
                [&] { zemRealFft2D(nullptr, nullptr, ZEM_FFT_FREE), transform(); }, expectSuccess),
            5);
  // Without the free, the tables of the previous run are still there and the same transform must
  // allocate nothing.
  EXPECT_EQ(forEachFailingAllocation(transform, expectSuccess), 0);
  // Runs 42 more lengths, 33 to 74, through the cache.
  for (int width = 33; width < 75; ++width)
    zemRealFft2D(Image{ZEM_DEPTH_8U, {width, 1}}, Image{ZEM_DEPTH_8U, {width, 1}}, ZEM_FFT_FORWARD);
  // The image has columns 0 to 15, so a region starting at 16 lies wholly outside it. The call is
  // expected to report this as a lack of working memory.
  image.setRegion({16, 0, 4, 1});
  transform();
  EXPECT_TRUE(reported(ZEM_ERR_NO_MEMORY, "zemRealFft2D", "No working memory"));
}

TEST_F(Transform, FourierErrors) {
  Image gray{ZEM_DEPTH_8U, {2, 2}}, bits{ZEM_DEPTH_1U, {2, 2}},
      alpha{ZEM_DEPTH_8U, {2, 2}, {.alpha = true}};
  Image tiled{ZEM_DEPTH_8U, {2, 2}, {.tile = {1, 1}}},
      colour{ZEM_DEPTH_8U, {2, 2}, {.channels = 3}}, one{ZEM_DEPTH_8U, {2, 2}, {.coi = 1}};
  // Messages are compared as text, odd spacing included. The order of the checks is fixed too: the
  // 1-bit source comes with a null destination, and the depth must be what is reported.
  const struct {
    ZemImage *src, *dst;
    int flags;
    const char* message;
  } cases[] = {
      {gray, gray, 16, "(flags & 1) == 0 && (flags & 2 ) == 0"},
      {gray, gray, 3, "(flags & 1) != 0 && (flags & 2 ) != 0"},
      {gray, gray, 49, "(flags & 32) != 0 && (flags & 16 ) != 0"},
      {bits, nullptr, 1, "srcImage->depth == 1"},
      {gray, nullptr, 1, "dstImage==0"},
      {alpha, gray, 1, "srcImage->alphaChannel == 1 && srcImage->roi == 0"},
      {gray, tiled, 1, "dstImage->imageData == 0"},
      {one, colour, 1,
       "(dstImage->nChannels - (dstImage->alphaChannel != 0)) != (srcImage->roi->coi > 0)"},
  };
  for (const auto& c : cases) {
    zemCcsFft2D(c.src, c.dst, c.flags);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemCcsFft2D", c.message));
  }
}

TEST_F(Transform, SpectrumProductIsExactAndWorksInPlace) {
  const Layout pixels{.channels = 3, .margin = {1, 1}},
      planes{.channels = 4, .alpha = true, .planar = true};
  for (const int depth : {ZEM_DEPTH_8S, ZEM_DEPTH_16S, ZEM_DEPTH_32S, ZEM_DEPTH_32F}) {
    for (const Size size : {Size{1, 1}, Size{2, 4}, Size{1, 5}, Size{37, 2}, Size{22, 7}}) {
      // The first layout goes to a, the second to b, which is also the destination. The mixed pair
      // matches because both have three channels besides alpha.
      for (const LayoutPair& layouts :
           {LayoutPair{}, {pixels, pixels}, {planes, planes}, {pixels, planes}}) {
        Image a{depth, size, layouts.src};
        Image b{depth, size, layouts.dst};
        // Large products that nearly cancel, small ones, and the largest sum of all.
        a.fill([&](int x, int y, int c) {
          // Rows 1, 4, 7 and so on hold the lowest value of the depth. For floats it is divided by
          // 1e30, so that products of two such values stay within a float's range. Other rows hold
          // small integers or keep the sample the image already had.
          return y % 3 == 1 ? lowestOf(depth) / (depth == ZEM_DEPTH_32F ? 1e30 : 1)
                 : y % 3    ? randomInt(-9, 9)
                            : a.sample(x, y, c);
        });
        b.fill([&](int, int y, int) {
          // Puts b within 1 of a's extreme value. With a = (-128, -128) and b = (-127, -128) as
          // real and imaginary parts, the real part of the product is 16256 - 16384 = -128 and the
          // imaginary part 16384 + 16256 = 32640. The minimum keeps the row index valid in an
          // image one row high.
          return y % 3 == 1 ? a.sample(0, std::min(1, a->height - 1)) + randomInt(0, 1)
                            : randomInt(-9, 9);
        });
        // Must be computed before the call, which overwrites b. The product is taken term by term
        // on the full spectra and packed again for the comparison.
        const Image expected = expectedFrom(b, true, [&](int c) {
          const Grid first = unpacked(a, c), second = unpacked(b, c);
          return gridOf(size, [&](int u, int v) { return first[v][u] * second[v][u]; });
        });
        zemMpyRCPack2D(a, b, b);
        EXPECT_TRUE(sameSamples(b, expected))
            << depthName(depth) << ' ' << size.width << ' ' << layouts.dst;
      }
    }
  }
}

// Products of 32-bit samples that nearly cancel stay exact whatever precision the x87 keeps.
TEST_F(Transform, SpectrumProductOf32BitSamplesIsExactAtEveryPrecision) {
  for (const fpu_control_t field : {_FPU_EXTENDED, _FPU_DOUBLE, _FPU_SINGLE}) {
    // One column of three rows packs a real term and one complex term. The first gives -3 * 5 =
    // -15. With M = 2147483647 the second has real part M(M - 2) + (M - 1)(M - 3), limited to M,
    // and imaginary part (M - 1)(M - 2) - M(M - 3) = 2. Those products are near 2^62, where
    // doubles are 512 apart, so rounding them before subtracting would lose the 2.
    Image a{ZEM_DEPTH_32S, {1, 3}, Samples{-3, 2147483647, 2147483646}};
    Image b{ZEM_DEPTH_32S, {1, 3}, Samples{5, 2147483645, -2147483644}};
    {
      // The inner block confines the changed precision to the call under test.
      const X87Precision precision{field};
      zemMpyRCPack2D(a, b, b);
    }
    EXPECT_EQ(b.samples(), (Samples{-15, 2147483647, 2})) << field;
  }
}

TEST_F(Transform, SpectrumProductErrors) {
  Image good{ZEM_DEPTH_16S, {4, 4}}, unsigned16{ZEM_DEPTH_16U, {4, 4}}, low{ZEM_DEPTH_16S, {4, 3}},
      overhanging = good;
  Image tiled{ZEM_DEPTH_16S, {4, 4}, {.tile = {2, 2}}},
      colour{ZEM_DEPTH_16S, {4, 4}, {.channels = 3}}, badCoi{ZEM_DEPTH_16S, {4, 4}, {.coi = 2}};
  // Columns 1 to 4 are asked of an image whose last column is 3, so the region sticks out by one.
  overhanging.setRegion({1, 0, 4, 4});
  // The position of an operand decides the error: an unsigned second source is a bad depth, while
  // an unsigned first source is reported as a mismatch between the two.
  const struct {
    ZemImage *a, *b, *dst;
    int status;
    const char* message;
  } cases[] = {
      {good, unsigned16, good, ZEM_ERR_BAD_DEPTH, "srcA->depth || srcB->depth == 8U||16U||1U"},
      {unsigned16, good, good, ZEM_ERR_BAD_ARG, "(srcA->depth != srcB->depth)"},
      {good, good, low, ZEM_ERR_BAD_ARG, "(height_srcA != height_dst)"},
      {good, badCoi, good, ZEM_ERR_BAD_COI, "srcB-roi->coi"},
      {good, colour, good, ZEM_ERR_BAD_CHANNELS, ""},
      {good, good, overhanging, ZEM_ERR_BAD_ROI, "Region leaves its image"},
      {tiled, good, good, ZEM_ERR_BAD_ARG, "Image has no data in memory"},
  };
  for (const auto& c : cases) {
    zemMpyRCPack2D(c.a, c.b, c.dst);
    EXPECT_TRUE(reported(c.status, "zemMpyRCPack2D", c.message));
  }
}

// Runs both directions on the same source. The extra flags go to the library call alone, because
// the model compares its flag for equality.
void expectCosine(Image src, Image dst, double tolerance, int extraFlags = 0) {
  for (const int flags : {ZEM_DCT_FORWARD, ZEM_DCT_INVERSE}) {
    const Image expected =
        expectedFrom(dst, false, [&](int c) { return cosine(samplesOf(src, c), flags); });
    zemDCT2D(src, dst, flags | extraFlags);
    EXPECT_TRUE(sameSamples(dst, expected, tolerance)) << "flags " << flags;
  }
}

TEST_F(Transform, CosineOfEverySize) {
  for (const Size size : kSizes) {
    SCOPED_TRACE(testing::Message() << size.width << 'x' << size.height);
    expectCosine({ZEM_DEPTH_32F, size}, {ZEM_DEPTH_32F, size}, 1e-3);
    // Here the source rows are aligned to 32 bytes and the destination keeps the default, so the
    // two row steps may differ.
    expectCosine({ZEM_DEPTH_32F, size, {.planar = true, .align = 32}},
                 {ZEM_DEPTH_32F, size, {.planar = true}}, 1e-3);
  }
  // Covers 23 consecutive lengths, primes such as 17, 19 and 23 among them. Byte input with float
  // output keeps rounding out of the comparison.
  for (int width = 17; width < 40; ++width)
    expectCosine({ZEM_DEPTH_8U, {width, 3}}, {ZEM_DEPTH_32F, {width, 3}}, 1e-3);
}

TEST_F(Transform, CosineInEveryDepthAndLayout) {
  const LayoutPair pairs[] = {
      {{.channels = 3, .alpha = true}, {.channels = 3, .alpha = true}},
      {{.channels = 2, .planar = true}, {.channels = 2, .planar = true}},
      {{.channels = 3, .coi = 2, .margin = {1, 2}}, {.channels = 3, .coi = 2, .margin = {1, 2}}},
      {{.channels = 2, .planar = true, .margin = {3, 1}},
       {.channels = 2, .planar = true, .margin = {3, 1}}}};
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S}) {
    for (const Size size : {Size{4, 8}, Size{32, 16}, Size{6, 4}}) {
      for (const LayoutPair& layouts : pairs) {
        SCOPED_TRACE(testing::Message()
                     << depthName(depth) << ' ' << size.width << ' ' << layouts.src);
        // A tolerance of 1 allows a result close to a half to be rounded to either side.
        expectCosine({depth, size, layouts.src}, {depth, size, layouts.dst}, 1, ZEM_DCT_DIRECT);
      }
    }
  }
}

// The source's channel of interest names the destination's channel too, whatever the destination's
// own; the other channels keep their samples. 8 x 4 takes the 16-bit path where there is one.
TEST_F(Transform, CosineOfAChannelOfInterestStaysInItsChannel) {
  for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16S, ZEM_DEPTH_32F}) {
    for (const Size size : {Size{8, 4}, Size{6, 5}}) {
      for (const int variant : {0, 1, 2, 3}) {
        // Odd variants are planar and even ones interleaved; the first two give the destination a
        // channel of interest of its own, the last two none.
        const bool planar = variant % 2 == 1;
        const int dstCoi = variant < 2 ? 3 : 0;
        SCOPED_TRACE(testing::Message() << depthName(depth) << ' ' << size.width << ' ' << variant);
        Image src{depth, size, {.channels = 3, .planar = planar, .coi = 2, .margin = {1, 2}}};
        Image dst{depth, size, {.channels = 3, .planar = planar, .coi = dstCoi, .margin = {1, 2}}};
        for (const int flags : {ZEM_DCT_FORWARD, ZEM_DCT_INVERSE}) {
          // With a channel of interest set, index 0 means the selected channel, here the second of
          // the source.
          const Grid result = cosine(samplesOf(src, 0), flags);
          // Starting from a copy of the destination makes the untouched channels part of the
          // check. It is taken anew for each direction, since the previous one has already written
          // to dst.
          Image expected = dst;
          const Rect region = dst.region();
          for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
              const double value = result[y][x].real();
              // setSample counts from the corner of the image and over all channels, so the
              // region's offset is added and channel of interest 2 becomes index 1.
              expected.setSample(
                  region.x + x, region.y + y, 1,
                  limited(depth == ZEM_DEPTH_32F ? value : std::round(value), depth));
            }
          }
          zemDCT2D(src, dst, flags);
          EXPECT_TRUE(sameSamples(dst, expected, depth == ZEM_DEPTH_32F ? 1e-3 : 1))
              << "flags " << flags;
        }
      }
    }
  }
}

// An integer result is the exact coefficient rounded in the caller's mode. Small samples keep the
// float error small, and a coefficient within it of where that rounding changes is left out.
TEST_F(Transform, CosineRoundsIntegersInTheCallersMode) {
  // Each mode is paired with the function that models it and the fraction at which that function
  // jumps. std::round sends halves away from zero, but values near a half are skipped, so the
  // treatment of ties has no effect.
  const struct {
    NamedRoundingMode mode;
    double (*rounded)(double);
    double boundary;  // of the rounding, as a fraction
  } modes[] = {{kRoundingModes[0], [](double v) { return std::round(v); }, 0.5},
               {kRoundingModes[1], [](double v) { return std::floor(v); }, 0},
               {kRoundingModes[2], [](double v) { return std::ceil(v); }, 0},
               {kRoundingModes[3], [](double v) { return std::trunc(v); }, 0}};
  const Layout layouts[] = {{}, {.channels = 3, .margin = {1, 2}}, {.channels = 2, .planar = true}};
  for (const auto& [mode, rounded, boundary] : modes) {
    for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16S}) {
      for (const Size size : {Size{8, 4}, Size{32, 16}}) {
        for (const Layout& layout : layouts) {
          for (const int flags : {ZEM_DCT_FORWARD, ZEM_DCT_INVERSE}) {
            SCOPED_TRACE(testing::Message() << mode.name << ' ' << depthName(depth) << ' '
                                            << size.width << ' ' << layout << " flags " << flags);
            // The fixed seed gives each combination the same sequence, so a failure can be
            // repeated.
            std::minstd_rand random{7};
            Samples samples(size.width * size.height * layout.channels);
            // Bytes without sign get 0 to 200, signed samples -100 to 100. The cast comes before
            // the subtraction, which in unsigned arithmetic would wrap below zero.
            for (double& sample : samples)
              sample = int(random() % 201) - (depth == ZEM_DEPTH_8U ? 0 : 100);
            Image src{depth, size, samples, layout}, dst{depth, size, layout};
            {
              // The mode is confined to the library call; the model below is evaluated after this
              // block ends.
              const RoundingMode caller{mode.mode};
              zemDCT2D(src, dst, flags);
            }
            for (int c = 0; c < src.channels(); ++c) {
              const Grid result = cosine(samplesOf(src, c), flags);
              for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                  const double value = result[y][x].real();
                  // Lies from 0 up to 1 for negative values too: -1.25 gives 0.75.
                  const double fraction = value - std::floor(value);
                  constexpr double kMargin = 0.05;
                  // The second test catches values just below a whole number. With boundary 0,
                  // 3.02 has fraction 0.02 and is caught by the first test, while 2.97 has 0.97
                  // and is caught by the second.
                  if (std::abs(fraction - boundary) < kMargin ||
                      std::abs(fraction - boundary - 1) < kMargin)
                    continue;
                  ASSERT_EQ(dst.at(x, y, c), limited(rounded(value), depth))
                      << "at " << x << ", " << y << " in channel " << c << " of " << value;
                }
              }
            }
          }
        }
      }
    }
  }
}

TEST_F(Transform, CosineErrors) {
  Image gray{ZEM_DEPTH_8U, {5, 5}}, other = gray, whole = gray, shifted = gray;
  Image bits{ZEM_DEPTH_1U, {5, 5}}, tiled{ZEM_DEPTH_8U, {5, 5}, {.tile = {2, 2}}};
  // This region covers the full image, yet pairing it with an image that has no region is expected
  // to fail: having a region must match, not just the size.
  whole.setRegion({0, 0, 5, 5});
  shifted.setRegion({1, 0, 4, 5});
  const struct {
    ZemImage *src, *dst;
    int flags;
    const char* message;
  } cases[] = {
      {gray, other, 3, "\n Bad value of the transform flag"},
      {gray, nullptr, 1, "dst==0"},
      {gray, gray, 1, "\nFunction does not support inplace operation"},
      {gray, bits, 1, "\nImages with 1u depth are not processed"},
      {gray, whole, 1, "Images are not compatible"},
      {gray, tiled, 1, "Images are not compatible"},
      {whole, shifted, 1, "Images are not compatible"},
  };
  for (const auto& c : cases) {
    zemDCT2D(c.src, c.dst, c.flags);
    EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemDCT2D", c.message));
  }
  // Unlike the Fourier transform, this one must report each failed allocation, exactly once and
  // under its own name.
  EXPECT_GT(
      forEachFailingAllocation(
          [&] { zemDCT2D(gray, other, ZEM_DCT_FORWARD); },
          [](int, const Reports& reports) {
            EXPECT_EQ(reports, (Reports{{ZEM_ERR_NO_MEMORY, "zemDCT2D", "No working memory"}}));
          }),
      2);
  // The depth is overwritten directly in the header. This comes last because `other` can't serve
  // as a valid destination afterwards.
  other->depth = 24;
  zemDCT2D(gray, other, ZEM_DCT_FORWARD);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_DEPTH, "zemDCT2D", "Incorrect Image"));
}

}  // namespace
}  // namespace zem::test
