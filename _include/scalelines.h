// The row kernels of float scaling in the MMX and SSE builds: sample * scale + offset in single
// precision. buf[0] is the number of samples or pixels; buf[1] and buf[2] are their steps in bytes.
#pragma once

#include "vectorfloat.h"

extern "C" {

// A sample above maxVal gives the type's maximum, and one below minVal, or a NaN, its minimum.
using OwnScaleFromFloat = void(const void* src, void* dst, float minVal, float maxVal,
                               double offset, double scale, const int* buf);
using OwnScaleToFloat = void(const void* src, void* dst, double offset, double scale,
                             const int* buf);

// The second takes three neighbouring channels of each pixel.
OwnScaleFromFloat ownScaleFP32f8u, ownScaleFP32f8u3;

// Only in the SSE build.
OwnScaleFromFloat ownScaleFP32f8s, ownScaleFP32f16u, ownScaleFP32f16s;
OwnScaleToFloat ownScaleFP8u32f, ownScaleFP8s32f, ownScaleFP16u32f, ownScaleFP16s32f;

}  // extern "C"

namespace zem::simd {

struct FloatsToIntegers {
  Floats minVal, maxVal, offset, scale;

  FloatsToIntegers(float low, float high, double added, double factor)
      : minVal{Floats::splat(low)},
        maxVal{Floats::splat(high)},
        offset{Floats::splat(static_cast<float>(added))},
        scale{Floats::splat(static_cast<float>(factor))} {}

  template <Sample T, class Count>
  void convert(const float* src, T* dst, Count lanes) const {
    const Floats x = Floats::load(src, lanes);
    const Floats limited =
        select(greater(x, maxVal), Floats::splat(kHighest<T>), x * scale + offset);
    storeRounded(dst, select(greaterOrEqual(x, minVal), limited, Floats::splat(kLowest<T>)), lanes);
  }

  template <Sample T>
  void convertRun(const void* src, void* dst, ptrdiff_t count) const {
    forEachBlock<Floats::kLanes>(count, [=, *this](ptrdiff_t i, auto lanes) {
      this->convert(static_cast<const float*>(src) + i, static_cast<T*>(dst) + i, lanes);
    });
  }
};

}  // namespace zem::simd
