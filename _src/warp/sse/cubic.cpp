// Cubic interpolation of 16-bit and float samples in single precision.
#include "../cubic.h"

#include "vectorfloat.h"

namespace zem::warp {
namespace {

using simd::Floats;
using simd::shuffle;

// The four weights, from the coefficients of 1, t, t^2 and t^3 in each. The powers are rounded
// one by one, which the x87 would not do for lanes that are all equal.
Floats weightsAt(float position) {
  const float square = roundedTo<float>(position * position);
  const Floats t = Floats::splat(position), t2 = Floats::splat(square),
               t3 = Floats::splat(roundedTo<float>(position * square));
  // These are the cubics through samples at -1, 0, 1 and 2. At t = 0 the weights are 0, 1, 0, 0,
  // and at 0.5 they are -1/16, 9/16, 9/16, -1/16. Near a window's edge the caller's fraction can
  // reach -1 or 2, where the outer sample alone counts.
  return (Floats::of(-1.0F / 6, 0.5F, -0.5F, 1.0F / 6) * t3 + Floats::of(0.5F, -1, 0.5F, 0) * t2) +
         (Floats::of(-1.0F / 3, -0.5F, 1, -1.0F / 6) * t + Floats::of(0, 1, 0, 0));
}

template <Sample T>
void interpolate(const T* block, T* dst, CubicSteps steps, int channels, float fx, float fy) {
  // The weights depend only on the position, so all channels share them.
  const Floats across = weightsAt(fx), down = weightsAt(fy);
  for (int c = 0; c < channels; ++c) {
    const auto weightedRow = [&](int j) {
      const T* s = block + c * steps.channel + j * steps.row;
      // Four samples can be loaded at once only where they are adjacent; otherwise they are
      // gathered one by one.
      return across * (steps.column == 1 ? Floats::load(s)
                                         : Floats::of(s[0], s[steps.column], s[2 * steps.column],
                                                      s[3 * steps.column]));
    };
    Floats p = weightedRow(0), q = weightedRow(1), r = weightedRow(2), s = weightedRow(3);
    // Afterwards each vector holds one column's products from the four rows, so adding the vectors
    // gives the four row sums in one.
    transpose(p, q, r, s);
    const Floats rows = down * ((p + q) + (r + s));
    // Swapping halves turns a, b, c, d into a + c and b + d; swapping neighbours then puts the
    // full sum in the one lane that is stored.
    const Floats halves = rows + shuffle<2, 3, 0, 1>(rows, rows);
    storeRounded(dst + c * steps.dstChannel, halves + shuffle<1, 0, 3, 2>(halves, halves), 1);
  }
}

}  // namespace

void owndCalcCubic16Pixel(const uint16_t* srcBlock, int blockRowStep, int blockPixelStep,
                          uint16_t* dst, int count, float fx, float fy) {
  // The steps are row, column, channel and destination channel. In pixel order the channels are
  // adjacent and the columns lie a pixel apart.
  interpolate(srcBlock, dst, {blockRowStep, blockPixelStep, 1, 1}, count, fx, fy);
}

void owndCalcCubic16Plane(const uint16_t* srcBlock, int blockRowStep, int blockPlaneStep,
                          uint16_t* dst, int dstPlaneStep, int count, float fx, float fy) {
  // Within a plane the columns are adjacent, so each row is loaded whole.
  interpolate(srcBlock, dst, {blockRowStep, 1, blockPlaneStep, dstPlaneStep}, count, fx, fy);
}

void owndCalcCubic32FPixel(const float* srcBlock, int blockRowStep, int blockPixelStep, float* dst,
                           int count, float fx, float fy) {
  interpolate(srcBlock, dst, {blockRowStep, blockPixelStep, 1, 1}, count, fx, fy);
}

void owndCalcCubic32FPlane(const float* srcBlock, int blockRowStep, int blockPlaneStep, float* dst,
                           int dstPlaneStep, int count, float fx, float fy) {
  interpolate(srcBlock, dst, {blockRowStep, 1, blockPlaneStep, dstPlaneStep}, count, fx, fy);
}

}  // namespace zem::warp
