// The linear zoom of 8-bit and 16-bit samples by the core routines' integer line functions.
#pragma once

#include "../zoomlines.h"
#include "zoomroutines.h"

namespace zem::resample {

// Binds four line functions for one sample type into the two stages that SeparableZoom is given.
// The first blends neighbouring source samples along a row into int16_t values, and the second
// blends two such rows into destination samples. In both, a test of the line's layout picks the
// plane function or the one that also takes channels and stride. zoomLinearInVectors chooses the
// sample type by the job's depth.
template <Sample T, auto kAcrossPlane, auto kAcrossPixels, auto kDownPlane, auto kDownPixels>
struct IntegerLinear {
  static constexpr int kInterpolation = ZEM_INTER_LINEAR;
  static constexpr int kOne = 1 << OWN_ZOOM_WEIGHT_BITS;
  using Pixel = T;
  using Value = int16_t;
  using ColumnWeight = std::array<int16_t, 2>;
  using RowWeight = int16_t;

  // The clamp includes both ends. A fraction of 1, which linearTap gives for the last pixel,
  // yields kOne, and columnWeight then makes the pair 0 and kOne.
  static int16_t rowWeight(double fraction, const PositionWholes& whole) {
    return static_cast<int16_t>(std::clamp(whole(fraction * kOne), 0, kOne));
  }
  static ColumnWeight columnWeight(double fraction, const PositionWholes& whole) {
    const int16_t weight = rowWeight(fraction, whole);
    return {static_cast<int16_t>(kOne - weight), weight};
  }

  static void across(const T* src, LineShape line, const int* offsets, const ColumnWeight* pairs,
                     int16_t* out) {
    // The pairs are passed as one flat run: those of column x lie at 2x and 2x + 1.
    const auto* weights = reinterpret_cast<const int16_t*>(pairs);
    if (line.stride == 1) return kAcrossPlane(src, line.width, offsets, weights, out);
    kAcrossPixels(src, line.width, line.channels, line.stride, offsets, weights, out);
  }

  static void down(T* dst, LineShape line, int16_t weight, std::array<const int16_t*, 2> rows) {
    // A row has a single weight, so packed channels need no telling apart: 10 pixels of 3 channels
    // go down as 30 samples.
    if (line.isPacked())
      return kDownPlane(dst, line.width * line.channels, weight, rows[0], rows[1]);
    kDownPixels(dst, line.width, line.channels, line.stride, weight, rows[0], rows[1]);
  }
};

// Zooms linearly: integers as above, and floats by FloatFamily.
template <class FloatFamily>
void zoomLinearInVectors(const ZoomJob& job) {
  using Bytes = IntegerLinear<uint8_t, CalcP1_Lpl8, CalcP1_Lpix8, Calc_Lpl8, Calc_Lpix8>;
  using Words = IntegerLinear<uint16_t, CalcP1_Lpl16, CalcP1_Lpix16, Calc_Lpl16, Calc_Lpix16>;
  switch (job.transfer.depth) {
    case ZEM_DEPTH_8U: return SeparableZoom<Bytes>::run(job);
    case ZEM_DEPTH_16U: return SeparableZoom<Words>::run(job);
    default: return SeparableZoom<FloatFamily>::run(job);
  }
}

}  // namespace zem::resample
