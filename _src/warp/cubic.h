// Cubic interpolation in a block of 4 x 4 samples, by the Lagrange polynomials of the nodes -1, 0,
// 1 and 2. Steps count samples. (fx, fy) is measured from the block's second column and row.
#pragma once

#include <array>

#include "samples.h"

namespace zem::warp {

template <Sample T>
using CubicPixel = void(const T* srcBlock, int blockRowStep, int blockPixelStep, T* dst, int count,
                        float fx, float fy);
template <Sample T>
using CubicPlane = void(const T* srcBlock, int blockRowStep, int blockPlaneStep, T* dst,
                        int dstPlaneStep, int count, float fx, float fy);

extern "C" {
CubicPixel<uint8_t> owndCalcCubic8Pixel;
CubicPlane<uint8_t> owndCalcCubic8Plane;
CubicPixel<uint16_t> owndCalcCubic16Pixel;
CubicPlane<uint16_t> owndCalcCubic16Plane;
CubicPixel<float> owndCalcCubic32FPixel;
CubicPlane<float> owndCalcCubic32FPlane;
}

// An interpolated value as a sample: integers are rounded half up and saturated.
template <Sample T>
T toSample(double value) {
  if constexpr (std::is_floating_point_v<T>) return static_cast<T>(value);
  return saturateTruncated<T>(roundedTo<double>(value + 0.5));
}

// Written as products, which are exactly 0 or 1 at the nodes.
inline std::array<double, 4> cubicWeights(double t) {
  const double outer = (t + 1) * (t - 2), inner = t * (t - 1);
  return {inner * (2 - t) / 6, outer * (t - 1) / 2, outer * -t / 2, inner * (t + 1) / 6};
}

struct CubicSteps {
  ptrdiff_t row, column, channel, dstChannel;
};

template <Sample T>
void interpolateCubic(const T* block, T* dst, CubicSteps steps, int channels, float fx, float fy) {
  const auto wx = cubicWeights(fx), wy = cubicWeights(fy);
  for (int c = 0; c < channels; ++c) {
    const auto row = [&](int r) {
      const T* s = block + c * steps.channel + r * steps.row;
      return wx[0] * s[0] + wx[1] * s[steps.column] + wx[2] * s[2 * steps.column] +
             wx[3] * s[3 * steps.column];
    };
    dst[c * steps.dstChannel] =
        toSample<T>(wy[0] * row(0) + wy[1] * row(1) + wy[2] * row(2) + wy[3] * row(3));
  }
}

}  // namespace zem::warp
