// The kernels of zemReduceBits, with the arguments that zem/dither.h describes.
#pragma once

#include "quantiser.h"
#include "zem/dither.h"

namespace zem {

// ---- Error diffusion ----

// Each method sums the errors that reach a pixel. Its pointers are at that pixel in the rows of
// errors, which have kMargin zeros at either end.
struct FloydSteinberg {
  // The sum reaches one entry to either side, so a row of errors needs width + 2 floats.
  static constexpr int kMargin = 1;

  // Gathers what the neighbours would have handed out, so the weights look mirrored: the pixel
  // above and to the right gives 3/16 down to its left. They add up to 16, so no error is lost or
  // gained inside the row.
  double operator()(const float* above, const float* here) const {
    return (7.0 * here[-1] + 3.0 * above[1] + 5.0 * above[0] + above[-1]) / 16;
  }
};

// The weights of Stucki and of Jarvis, Judice and Ninke fall with the distance in steps.
struct ThreeRowMethod {
  // Two entries to either side are read, so a row needs width + 4 floats.
  static constexpr int kMargin = 2;
  // divisor holds the reciprocal and is multiplied by.
  double first, second, third, divisor;

  // Sources of up to 16 bits divide in single precision.
  template <Sample Src>
  static ThreeRowMethod of(int ditherType) {
    using Real = std::conditional_t<sizeof(Src) == 4, double, float>;
    // Two neighbours count 8, four count 4, four count 2 and two count 1, which makes 42.
    if (ditherType == ZEM_DITHER_STUCKEY) return {8, 4, 2, roundedTo<Real>(1.0 / 42)};
    // Any other type ends up here. The same count gives 14 + 20 + 12 + 2 = 48.
    return {7, 5, 3, roundedTo<Real>(1.0 / 48)};
  }

  // The groups are neighbours one, two, three and four steps away. One operand of each sum is
  // widened first, so that the floats are added in double.
  double operator()(const float* older, const float* above, const float* here) const {
    return divisor * (first * (double{here[-1]} + above[0]) +
                      second * (double{here[-2]} + above[-1] + above[1] + older[0]) +
                      third * (double{above[-2]} + above[2] + older[-1] + older[1]) +
                      (double{older[-2]} + older[2]));
  }
};

// A value below the floor is black and passes no error on. Some kernels have this one, others 0.
constexpr double kRaisedFloor = 1e-7;

// The sample to store, and what it leaves for later pixels in levels of the source.
template <class Dst>
struct Quantised {
  Dst code;
  float error;
};

// With an 8-bit source, 3 steps and a threshold of 42.5, a value of 100 lies 15 above level 1,
// which is 85. It stays there and passes on 15. At 200 it lies 30 above level 2 and passes on 30.
template <class Src, class Dst>
Quantised<Dst> quantise(const Levels<Src, Dst>& levels, double value, double threshold,
                        double floor) {
  constexpr double kPerFullScale = 1 / kFullScale<Src>;
  // Diffused errors can push a value past either end. It is then clamped and the excess dropped,
  // so it cannot pile up along a bright or dark area.
  if (value >= kFullScale<Src>) return {kHighest<Dst>, 0};
  if (value < floor) return {kLowest<Dst>, 0};
  // The limit keeps below + 1 a valid level even if the product rounds up to steps.
  const int below = std::min(wholePart(value * levels.steps() * kPerFullScale), levels.steps() - 1);
  const double base = below * levels.quantum();
  const bool up = value - base > threshold;
  // Going up makes the error negative, which darkens the pixels that follow.
  return {levels.code(below + up), static_cast<float>(value - (base + up * levels.quantum()))};
}

// The settings that stay the same for a whole block. Null noise indices mean a fixed threshold,
// and y0 shifts just the row used in the noise lookup.
struct Diffusion {
  int steps;
  NoiseTables noise;
  double floor;
  int y0;
};

// `rows` are the rows of errors from the oldest to the one to write next.
template <class Src, class Dst, class Method, class... Rows>
void diffuse(const ReduceBlock& block, const Diffusion& diffusion, Method method, Rows&... rows) {
  const Levels<Src, Dst> levels{diffusion.steps};
  forEachReduceRow<Src, Dst>(block, [&](const auto& row, int channel, int y) {
    // Copies the pointers before the rotation below overwrites them. The rows themselves are
    // references to the caller's pointers.
    std::array order{rows...};
    // The newest row is written while the method reads it: here[-1] is the error just stored for
    // the pixel to the left. The samples must therefore be visited from left to right.
    float* const errors = order.back() + Method::kMargin;
    row.map([&](int x, double level) {
      const double value = roundedTo<double>(level + method((rows + Method::kMargin + x)...));
      // A noise entry is compared as it stands, so it has to be in levels of the source and not a
      // share of the quantum.
      const double threshold = diffusion.noise.indices
                                   ? diffusion.noise.at(channel, x, unsigned(diffusion.y0) + y)
                                   : levels.quantum() / 2;
      const Quantised<Dst> result = quantise(levels, value, threshold, diffusion.floor);
      errors[x] = result.error;
      return result.code;
    });
    // Each pointer takes the next newer row, and the last takes the oldest, to be overwritten.
    // With two rows this is a swap. The caller's pointers change too, so on return the last but
    // one names the row written last.
    size_t next = 0;
    ((rows = order[++next % order.size()]), ...);
  });
}

template <class Src, class Dst>
void zem_reduce_FS(float** previousRow, float** currentRow, const void* src, void* dst,
                   const int* noiseIndices, const float* thresholds, int width, int height,
                   int srcStep, int dstStep, int steps, int channels, int pixelStride,
                   int srcChannelOffset, int dstChannelOffset, int y0) {
  diffuse<Src, Dst>({src, dst, width, height, srcStep, dstStep, channels, pixelStride,
                     srcChannelOffset, dstChannelOffset},
                    {steps, {noiseIndices, thresholds}, 0, y0}, FloydSteinberg{}, *previousRow,
                    *currentRow);
}

template <class Src>
void zem_reduce_FS_1u(float** previousRow, float** currentRow, const void* src, void* dst,
                      const int* noiseIndices, const float* thresholds, int width, int height,
                      int srcStep, int dstStep, int y0) {
  // Raised for 8-bit and 16-bit sources alone. The form with several levels uses 0 for all of
  // them.
  const double floor = sizeof(Src) == 4 ? 0 : kRaisedFloor;
  diffuse<Src, Bit>({src, dst, width, height, srcStep, dstStep},
                    {1, {noiseIndices, thresholds}, floor, y0}, FloydSteinberg{}, *previousRow,
                    *currentRow);
}

// Here it is the form with several levels that has the raised floor, the reverse of zem_reduce_FS
// and its 1-bit form.
template <class Src, class Dst>
void zem_reduce_ST_JJ(float** olderRow, float** previousRow, float** currentRow, const void* src,
                      void* dst, const int* noiseIndices, const float* thresholds, int width,
                      int height, int srcStep, int dstStep, int ditherType, int steps, int channels,
                      int pixelStride, int srcChannelOffset, int dstChannelOffset, int y0) {
  diffuse<Src, Dst>({src, dst, width, height, srcStep, dstStep, channels, pixelStride,
                     srcChannelOffset, dstChannelOffset},
                    {steps, {noiseIndices, thresholds}, kRaisedFloor, y0},
                    ThreeRowMethod::of<Src>(ditherType), *olderRow, *previousRow, *currentRow);
}

template <class Src>
void zem_reduce_ST_JJ_1u(float** olderRow, float** previousRow, float** currentRow, const void* src,
                         void* dst, const int* noiseIndices, const float* thresholds, int width,
                         int height, int srcStep, int dstStep, int ditherType, int y0) {
  diffuse<Src, Bit>({src, dst, width, height, srcStep, dstStep},
                    {1, {noiseIndices, thresholds}, 0, y0}, ThreeRowMethod::of<Src>(ditherType),
                    *olderRow, *previousRow, *currentRow);
}

// ---- Ordered dithering ----

// In fifteenths of the step from one level to the next.
constexpr int bayer_thresh[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// The highest rank in the matrix, and so the divisor that turns a rank into a share of a step.
constexpr int kBayerTop = 15;

// The level and the remainder are found in integers, so that an exact level never slips. Every full
// scale is a multiple of 15, which makes the thresholds without noise exact too.
template <class Src, class Dst>
void zem_reduce_BAYER(const void* src, void* dst, const float* thresholds, const int* noiseIndices,
                      int width, int height, int srcStep, int dstStep, double amplitude, int steps,
                      int channels, int pixelStride, int srcChannelOffset, int dstChannelOffset,
                      int x0, int y0) {
  constexpr auto kFull = static_cast<uint64_t>(kFullScale<Src>);
  const Levels<Src, Dst> levels{steps};
  const NoiseTables noise{noiseIndices, thresholds};
  const ReduceBlock block{src,     dst,      width,       height,           srcStep,
                          dstStep, channels, pixelStride, srcChannelOffset, dstChannelOffset};
  forEachReduceRow<Src, Dst>(block, [&](const auto& row, int channel, int y) {
    row.map([&](int x, uint64_t level) {
      // For an 8-bit level of 100 and 3 steps, 300 / 255 gives level 1 and a remainder of 45. Rank
      // 2 has the threshold 34 and moves it up to 170, while rank 4 has 68 and leaves it at 85.
      const int below = static_cast<int>(level * steps / kFull);
      const auto remainder = static_cast<uint32_t>(level * steps % kFull);
      const int rank = bayer_thresh[y % 4][x % 4];
      // The remainder stays below the full scale, so rank 15 does not go up without noise.
      bool up = remainder > kFull / kBayerTop * rank;
      if (amplitude != 0) {
        const float jitter = noise.at(channel, unsigned(x0) + x, unsigned(y0) + y);
        // A table entry equal to the amplitude leaves the threshold of the rank as it was. A
        // smaller one lowers it.
        up = remainder > kFullScale<Src> * (double(rank) / kBayerTop - amplitude + jitter);
      }
      // At full scale, below already equals steps. Noise can make the threshold negative and so
      // set up, but there is no level above.
      return levels.code(below + (up && below < steps));
    });
  });
}

template <class Src>
void zem_reduce_BAYER_1u(const void* src, void* dst, const float* thresholds,
                         const int* noiseIndices, int width, int height, int srcStep, int dstStep,
                         double amplitude, int x0, int y0) {
  // The first 1 is the number of steps. The others stand for one channel, adjacent samples and the
  // default channel offsets.
  zem_reduce_BAYER<Src, Bit>(src, dst, thresholds, noiseIndices, width, height, srcStep, dstStep,
                             amplitude, 1, 1, 1, 1, 1, x0, y0);
}

// ---- Keeping the top bits ----

template <class Src, class Dst>
void zem_reduce_NN(const ReduceBlock& block) {
  // A 1-bit destination keeps the top bit alone, so an 8-bit source drops 7 bits and a level of
  // 200 becomes 1.
  constexpr int kDropped = 8 * sizeof(Src) - (std::same_as<Dst, Bit> ? 1 : 8 * sizeof(Dst));
  forEachReduceRow<Src, Dst>(block, [](const auto& row, int, int) {
    row.map(
        [](int, uint32_t level) { return static_cast<Dst>((level >> kDropped) + kLowest<Dst>); });
  });
}

}  // namespace zem
