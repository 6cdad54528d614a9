// The workers of the colour models that this family computes itself, and what they share.
#pragma once

#include "colorrows.h"

extern "C" {
OwnColorWorker ownRGB2HSV, ownHSV2RGB, ownRGB2HLS, ownHLS2RGB;
OwnColorWorker ownRGB2XYZ, ownXYZ2RGB, ownRGB2YCrCb, ownYCrCb2RGB;
}

namespace zem {

// ---- Hues, in degrees ----

constexpr double kTurn = 360;
constexpr double kSector = 60;

// Results are truncated, so these must stay products with rounded reciprocals.
constexpr double kPerTurn = 1 / kTurn;
constexpr double kPerSector = 1 / kSector;
template <Sample T>
constexpr double kPerFullScale = 1 / kFullScale<T>;

// The sample at a level, truncated.
template <Sample T>
T truncatedSample(double level) {
  return saturateTruncated<T>(level + kBlack<T>);
}

// The same, more cheaply, for a level from 0 to the full scale. At a caller's lower x87 precision a
// 32-bit level can round beyond the full scale, so that one saturates.
template <std::integral T>
T sampleInRange(double level) {
  if constexpr (sizeof(T) == 4) return truncatedSample<T>(level);
  return static_cast<T>(truncatedWhole<int32_t>(level));
}

// The hue of a pixel whose samples are at most `top` and span `spread`, which is not 0.
template <std::integral T>
T hueSampleOf(Triple<T> rgb, T top, double spread) {
  // Tables in place of branches, which photographs would defeat.
  constexpr int kNext[] = {1, 2, 0, 1};
  constexpr double kPrimaries[] = {0, 2 * kSector, 4 * kSector};
  constexpr double kWraps[] = {0, kTurn};
  const int primary = (rgb[0] != top) * (1 + (rgb[1] != top));
  const Wide<T> lead = Wide<T>{rgb[kNext[primary]]} - rgb[kNext[primary + 1]];
  const double hue = static_cast<double>(lead) * kSector / spread + kPrimaries[primary];
  return sampleInRange<T>((hue + kWraps[hue < 0]) * kFullScale<T> * kPerTurn);
}

template <std::integral T>
double hueOf(T sample) {
  constexpr double kDegreesPerLevel = kTurn / kFullScale<T>;
  if constexpr (sizeof(T) == 4) return levelOf(sample) * kDegreesPerLevel;
  return levelOf(sample) * kTurn * kPerFullScale<T>;
}

// ---- Fixed point ----

constexpr int kFractionBits = 14;
constexpr int kFixedHalf = 1 << (kFractionBits - 1);

template <Sample T>
Triple<T> shiftedSamples(Triple<int> sums, int shift = kFractionBits) {
  return {saturate<T>(sums[0] >> shift), saturate<T>(sums[1] >> shift),
          saturate<T>(sums[2] >> shift)};
}

// saturateTruncated, for a value that is not NaN, as a sum of weighted whole samples. In SSE
// registers the limits are a maximum and a minimum: with the test of NaN, GCC took the tests of
// each conversion out of line and aligned the joins, and the padding lay on every pixel's path.
template <Sample T>
T saturateTruncatedSum(double value) {
  if constexpr (std::is_same_v<T, int32_t> && !kOnX87<double>) {
    return static_cast<T>(std::min(std::max(value, double{kLowest<T>}), double{kHighest<T>}));
  } else {
    return saturateTruncated<T>(value);
  }
}

// Floats take the values as they are; integer ones come from sums of whole samples.
template <Sample T>
Triple<T> truncatedSamples(Triple<double> values) {
  return {saturateTruncatedSum<T>(values[0]), saturateTruncatedSum<T>(values[1]),
          saturateTruncatedSum<T>(values[2])};
}

// The weights that float samples use.
constexpr Matrix<float> singlePrecision(const Matrix<double>& matrix) {
  Matrix<float> rounded{};
  for (int i = 0; i < 9; ++i) rounded[i / 3][i % 3] = static_cast<float>(matrix[i / 3][i % 3]);
  return rounded;
}

}  // namespace zem
