// The wavelet transform.
#include <cmath>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Ties the filters to the storage their pointers refer to. Each entry of filters points into a
// vector in taps, so a copy would still point into the source's vectors, and both destructors
// would free the same kernel. The helpers below return a braced initializer, which builds the
// object in place with no copy.
struct Wavelet {
  // The decomposition's low and high filters, then the reconstruction's.
  Wavelet(std::array<std::vector<float>, 4> allTaps, std::array<int, 4> offsets)
      : taps{std::move(allTaps)} {
    for (int i = 0; i < 4; ++i) filters[i] = {taps[i].data(), int(taps[i].size()), offsets[i], 0};
    EXPECT_EQ(zemWtInitUserFilter4(filters, &kernel), ZEM_OK);
  }
  ~Wavelet() { zemWtFree(&kernel); }

  std::array<std::vector<float>, 4> taps;
  ZemWtFilter filters[4];
  ZemWtKernel kernel;
};

// Offset 1 makes the decomposition pair samples 2x and 2x + 1. Samples 10 and 14 give low 12 and
// high 2, and the reconstruction returns 12 - 2 = 10 and 12 + 2 = 14.
Wavelet haar() { return {{{{0.5, 0.5}, {0.5, -0.5}, {1, 1}, {-1, 1}}}, {1, 1, 0, 0}}; }

Wavelet randomWavelet() {
  std::array<std::vector<float>, 4> taps;
  std::array<int, 4> offsets;
  for (int i = 0; i < 4; ++i) {
    taps[i].resize(randomInt(2, 9));
    for (float& tap : taps[i]) tap = randomInt(-8, 8) / 16.0F;
    // An offset has to stay below its filter's length; KernelErrors shows the rejection.
    offsets[i] = randomInt(0, taps[i].size() - 1);
  }
  return {taps, offsets};
}

// Halves are rounded up, so a 21 by 7 image gets four bands of 11 by 4. All four share one layout
// because bands with unequal widthStep are refused, as the last case of ImageErrors checks.
std::vector<Image> bandsFor(Size size) {
  return {4, Image{ZEM_DEPTH_32F, {(size.width + 1) / 2, (size.height + 1) / 2}, {.align = 16}}};
}

// The remainder of a negative number is negative in C++, hence the second step: for -1 and period
// 6 it gives -1, then 5.
int wrapped(int i, int period) { return (i % period + period) % period; }

// The sum of across[i] * down[j] * value(x + offset - i, y + offset - j).
double filtered(const ZemWtFilter& across, const ZemWtFilter& down, int x, int y,
                const std::function<double(int, int)>& value) {
  // Tap 0 weighs the sample offset places ahead and later taps walk backwards: two taps with
  // offset 1 at x = 4 read samples 5 and 4. Coordinates may leave the image, so value has to
  // handle any integer.
  double sum = 0;
  for (int j = 0; j < down.length; ++j) {
    for (int i = 0; i < across.length; ++i)
      sum += across.taps[i] * down.taps[j] * value(x + across.offset - i, y + down.offset - j);
  }
  return sum;
}

// The taps and samples are small dyadic numbers, so every build's sums are exact.
TEST(Wavelet, MatchesTheDefiningSums) {
  for (int round = 0; round < 60; ++round) {
    const Wavelet wavelet = randomWavelet();
    const Size size{randomInt(1, 27), randomInt(1, 13)};
    SCOPED_TRACE(testing::Message() << "round " << round);
    Image image{ZEM_DEPTH_8U, size, {.margin = {1, 2}}};
    std::vector<Image> bands = bandsFor(size);
    const Size half = bands[0].region().size();
    ASSERT_EQ(zemWtDecompose(&wavelet.kernel, image, bands[0], bands[1], bands[2], bands[3]),
              ZEM_OK);
    // The image repeats with an even period, and an odd size is first padded by its last sample.
    // For width 5 the period is 6: x = 5 reads column 4, x = 6 reads column 0 and x = -1 reads
    // column 4.
    const auto extended = [&](int x, int y) {
      return image.at(std::min(wrapped(x, 2 * half.width), size.width - 1),
                      std::min(wrapped(y, 2 * half.height), size.height - 1));
    };
    for (int b = 0; b < 4; ++b) {
      // The band number's high bit picks the filter across and its low bit the one down, so band 1
      // is low across and high down. Doubling x and y keeps every second position.
      EXPECT_TRUE(sameSamples(bands[b], expectedResult(bands[b], {}, [&](int x, int y, int) {
                                return filtered(wavelet.filters[b / 2], wavelet.filters[b % 2],
                                                2 * x, 2 * y, extended);
                              })));
      // Random contents make the reconstruction's check independent of the decomposition, which
      // random filters would not invert anyway. The band must already have been compared.
      bands[b].fill([](int, int, int) { return randomInt(-300, 300); });
    }

    const Image expected = expectedResult(image, {}, [&](int x, int y, int) {
      double sum = 0;
      for (int b = 0; b < 4; ++b) {
        // Bands are spread out with zeros at odd coordinates. Even negative ones divide exactly,
        // so i = -2 becomes -1 and wraps to the last column.
        sum += filtered(
            wavelet.filters[2 + b / 2], wavelet.filters[2 + b % 2], x, y, [&](int i, int j) {
              return i % 2 || j % 2
                         ? 0
                         : bands[b].at(wrapped(i / 2, half.width), wrapped(j / 2, half.height));
            });
      }
      // Ties round upwards: 2.5 becomes 3 and -2.5 becomes -2.
      return std::floor(sum + 0.5);
    });
    ASSERT_EQ(zemWtReconstruct(&wavelet.kernel, bands[0], bands[1], bands[2], bands[3], image),
              ZEM_OK);
    EXPECT_TRUE(sameSamples(image, expected));
  }
}

TEST(Wavelet, RoundTripAndLackOfMemory) {
  const Wavelet wavelet = haar();
  Image image{ZEM_DEPTH_8U, {21, 7}};
  Image rebuilt{ZEM_DEPTH_8U, {21, 7}};
  std::vector<Image> b = bandsFor({21, 7});
  int result = 0;
  // Running out of memory must show in the return value alone, with the error status still ZEM_OK
  // and nothing reported.
  const auto check = [&](int status, const Reports& reports) {
    EXPECT_TRUE(result == ZEM_ERR_NO_MEMORY && status == ZEM_OK && reports.empty());
  };
  EXPECT_GT(
      forEachFailingAllocation(
          [&] { result = zemWtDecompose(&wavelet.kernel, image, b[0], b[1], b[2], b[3]); }, check),
      0);
  EXPECT_GT(
      forEachFailingAllocation(
          [&] { result = zemWtReconstruct(&wavelet.kernel, b[0], b[1], b[2], b[3], rebuilt); },
          check),
      0);
  // This also needs the decomposition to have left complete bands in b after its failed attempts.
  EXPECT_TRUE(sameSamples(rebuilt, image));
}

TEST(Wavelet, KernelErrors) {
  float taps[] = {1, 1};
  // An offset equal to the length is the smallest one that is too large.
  ZemWtFilter good{taps, 2, 0, 0}, late{taps, 2, 2, 0};
  ZemWtKernel kernel{};
  // The second filter is bad too, so this expects null pointers to be checked before offsets.
  EXPECT_EQ(zemWtInitUserFilter(&good, &late, nullptr, &good, &kernel), ZEM_ERR_NULL_PTR);
  EXPECT_TRUE(
      reported(ZEM_ERR_NULL_PTR, "zemWtInitUserFilter", "Null pointer by recLow was passed."));
  zemWtInitUserFilter(&good, &late, &good, &good, &kernel);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_FILTER, "zemWtInitUserFilter",
                       "Error (*decHigh).offset >= (*decHigh).length."));

  float* allTaps[] = {taps, taps, taps, taps};
  // Two faults at once: the last length must be reported ahead of the first offset.
  int lengths[] = {2, 2, 2, 1}, offsets[] = {5, 0, 0, 0};
  zemWtInitUserTaps(allTaps, lengths, offsets, &kernel);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_LENGTH, "zemWtInitUserTaps", "Error len_filt[3] < 2."));
  EXPECT_EQ(kernel.type, 0);
  // With both arguments valid, the allocation is the only thing left to fail.
  lengths[3] = 2, offsets[0] = 1;
  failAllocation(3);
  zemWtInitUserTaps(allTaps, lengths, offsets, &kernel);
  EXPECT_TRUE(reported(ZEM_ERR_NO_MEMORY, "zemWtInitUserTaps", "No working memory."));
  // The failed initialization must leave the kernel without taps, and that is reported before the
  // null images.
  zemWtDecompose(&kernel, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(
      reported(ZEM_ERR_BAD_FILTER, "zemWtDecompose", "Error wtKernel->filtDecLow.taps == NULL."));
}

TEST(Wavelet, ImageErrors) {
  const Wavelet wavelet = haar();
  const Size half{3, 2};
  // Each band stands in for the third one, yDetailSrc, while the others stay valid. The second
  // case has a wrong depth as well, so the region check has to come first.
  struct {
    Image band;
    int status;
    const char* message;
  } cases[] = {
      {{ZEM_DEPTH_32F, half, {.tile = {1, 1}}},
       ZEM_ERR_BAD_ARG,
       "Tiled image not supported: yDetailSrc."},
      {{ZEM_DEPTH_8U, half, {.coi = 1}}, ZEM_ERR_BAD_ROI, "Error yDetailSrc->roi != NULL."},
      {{ZEM_DEPTH_8U, half}, ZEM_ERR_BAD_DEPTH, "Error yDetailSrc->depth != ZEM_DEPTH_32F."},
      {{ZEM_DEPTH_32F, half, {.channels = 2}},
       ZEM_ERR_BAD_CHANNELS,
       "Error yDetailSrc->nChannels != 1."},
      {{ZEM_DEPTH_32F, {2, 2}},
       ZEM_ERR_BAD_SIZE,
       "Error actualWidth(yDetailSrc) != (actualWidth(dst) + 1) / 2."},
      {{ZEM_DEPTH_32F, {3, 3}},
       ZEM_ERR_BAD_SIZE,
       "Error actualHeight(yDetailSrc) != actualHeight(dst) / 2."},
      {{ZEM_DEPTH_32F, half}, ZEM_ERR_BAD_STEP, "Not equal decomposed images widthStep values."},
  };
  Image image{ZEM_DEPTH_8U, {5, 4}};
  std::vector<Image> b = bandsFor({5, 4});
  for (auto& c : cases) {
    EXPECT_EQ(zemWtReconstruct(&wavelet.kernel, b[0], b[1], c.band, b[3], image), c.status);
    EXPECT_TRUE(reported(c.status, "zemWtReconstruct", c.message));
  }
}

}  // namespace
}  // namespace zem::test
