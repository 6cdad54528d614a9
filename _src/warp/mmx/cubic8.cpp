// Cubic interpolation of 8-bit samples with 14-bit weights from a table.
#include "../cubic.h"
#include "vector.h"
#include "x87control.h"
#include "zem/warp_simd.h"

using namespace zem;
using namespace zem::simd;

namespace {

// Interpolates one pixel from a 4x4 block of 8-bit samples, in integers once the position is
// known. The four entry points hold a FullPrecision, turn each coordinate into a table step of
// 1/512 pixel and describe the sample layout as steps; interpolate then weighs the four taps of
// each row, and after that the four rows. Positions count from the first tap, so those from 1 to 2
// lie between the middle two.
constexpr int kStepsPerPixel = 512;
constexpr int kLastStep = 3 * kStepsPerPixel;

struct WeightPair {
  int16_t first, second;
};

// The weights of the first two taps, by the distance from the first. Those of the other two are
// the same, mirrored.
constexpr auto owniCubTab = [] {
  const auto fixed = [](double weight) {
    return static_cast<int16_t>(weight * 16384 + (weight < 0 ? -0.5 : 0.5));
  };
  std::array<WeightPair, kLastStep + 2> table{};
  for (int k = 0; k <= kLastStep; ++k) {
    const double t = static_cast<double>(k) / kStepsPerPixel - 1;
    // Halfway between the middle taps, k = 768 and t = 0.5 give -1024 and 9216; with the mirrored
    // pair they add up to 16384, which stands for 1.
    table[k] = {fixed(-t * (t - 1) * (t - 2) / 6), fixed((t + 1) * (t - 1) * (t - 2) / 2)};
  }
  return table;
}();

// Not inlined, so that no MMX instruction can move ahead of a caller's x87 work.
[[gnu::noinline]] void interpolate(const uint8_t* block, uint8_t* dst, warp::CubicSteps steps,
                                   int channels, int x, int y) {
  runMmx([=] {
    const auto everyPair = [](WeightPair pair) {
      return Vec<int32_t>::splat(std::bit_cast<int32_t>(pair)).as<int16_t>();
    };
    // Both x and kLastStep - x index the table without a check, so x must lie in 0 to kLastStep;
    // stepOf sees to that.
    const Vec<int16_t> left = everyPair(owniCubTab[x]),
                       right = everyPair(owniCubTab[kLastStep - x]);
    const WeightPair above = owniCubTab[y], below = owniCubTab[kLastStep - y];
    for (int c = 0; c < channels; ++c) {
      std::array<int32_t, 4> leftPairs, rightPairs, rows;
      for (int j = 0; j < 4; ++j) {
        const uint8_t* s = block + c * steps.channel + j * steps.row;
        leftPairs[j] = s[0] | s[steps.column] << 16;
        // The outermost tap goes in the low half, because the mirrored entry holds the outermost
        // weight first.
        rightPairs[j] = s[3 * steps.column] | s[2 * steps.column] << 16;
      }
      for (int j = 0; j < 4; j += Vec<int32_t>::kLanes) {
        const auto weighted = [j](const auto& pairs, Vec<int16_t> weights) {
          return multiplyAddPairs(Vec<int32_t>::assemble(&pairs[j]).template as<int16_t>(),
                                  weights);
        };
        ((weighted(leftPairs, left) + weighted(rightPairs, right)) >> 8).store(&rows[j]);
      }
      // The shift by 8 left each row 6 fraction bits, so these products fit 32 bits and carry 20.
      // A flat 200 gives rows of 12800 and comes back as 200.
      const int sum = above.first * rows[0] + above.second * rows[1] + below.second * rows[2] +
                      below.first * rows[3];
      // Negative weights can overshoot: in four like rows, taps 0, 255, 255, 0 at x = 768 reach
      // 287, which is stored as 255.
      dst[c * steps.dstChannel] = saturate<uint8_t>((sum + (1 << 19)) >> 20);
    }
  });
}

int stepOf(double position) {
  return std::min<int>(saturateRounded<uint16_t>(position * kStepsPerPixel), kLastStep);
}

// Brings 16 fraction bits down to 9, rounding: 98304, which is 1.5, gives 768. The highest
// position, 196608, still gives 1536 after the rounding.
int stepOf(int position) { return (std::clamp(position, 0, 3 << 16) + 64) >> 7; }

}  // namespace

void ownidCalcCubic8Pixel(const uint8_t* block, int rowStep, int pixelStep, uint8_t* dst,
                          int channels, double x, double y) {
  const FullPrecision precision;
  interpolate(block, dst, {rowStep, pixelStep, 1, 1}, channels, stepOf(x), stepOf(y));
}

void ownidCalcCubic8Plane(const uint8_t* block, int rowStep, int planeStep, uint8_t* dst,
                          int dstPlaneStep, int channels, double x, double y) {
  const FullPrecision precision;
  interpolate(block, dst, {rowStep, 1, planeStep, dstPlaneStep}, channels, stepOf(x), stepOf(y));
}

void owniiCalcCubic8Pixel(const uint8_t* block, int rowStep, int pixelStep, uint8_t* dst,
                          int channels, int x, int y) {
  const FullPrecision precision;
  interpolate(block, dst, {rowStep, pixelStep, 1, 1}, channels, stepOf(x), stepOf(y));
}

void owniiCalcCubic8Plane(const uint8_t* block, int rowStep, int planeStep, uint8_t* dst,
                          int dstPlaneStep, int channels, int x, int y) {
  const FullPrecision precision;
  interpolate(block, dst, {rowStep, 1, planeStep, dstPlaneStep}, channels, stepOf(x), stepOf(y));
}
