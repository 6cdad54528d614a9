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

#ifdef _ZEM_XR2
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
#else
  // Lanes of plain code cost their bit patterns a trip through memory; one sample at a time gives
  // the same results, step for step, in a loop that the compiler keeps in registers.
  // The lanes' selections, as masks of bits, so that the loop has no branches. On the x87 each
  // mask would take its value through memory and back, which costs more than a branch.
  static float choose(bool where, float then, float otherwise) {
    const uint32_t mask = 0U - uint32_t{where}, other = std::bit_cast<uint32_t>(otherwise);
    return std::bit_cast<float>(other ^ (mask & (std::bit_cast<uint32_t>(then) ^ other)));
  }

  template <Sample T>
  static T convertSample(float x, float low, float high, float added, float factor) {
    constexpr float kLow = kLowest<T>, kHigh = kHighest<T>;
    if constexpr (kOnX87<float>) {
      if (!(x >= low)) return kLowest<T>;
      if (x > high) return kHighest<T>;
      float value = roundedTo<float>(roundedTo<float>(x * factor) + added);
      // What storeRounded makes of the lane.
      if (value != value) return 0;
      value = value > kLow ? value : kLow;
      value = value < kHigh ? value : kHigh;
      return saturateRounded<T>(value);
    } else {
      const float product = roundedTo<float>(x * factor);
      float value = choose(x > high, kHigh, roundedTo<float>(product + added));
      value = choose(x >= low, value, kLow);
      // What storeRounded makes of the lane.
      value = choose(value == value, value, 0);
      value = choose(value > kLow, value, kLow);
      value = choose(value < kHigh, value, kHigh);
      return saturateRounded<T>(value);
    }
  }

  template <Sample T>
  void convert(const float* src, T* dst, int lanes) const {
    const float low = minVal.bits[0], high = maxVal.bits[0];
    const float added = offset.bits[0], factor = scale.bits[0];
    for (int i = 0; i < lanes; ++i) dst[i] = convertSample<T>(src[i], low, high, added, factor);
  }

  template <Sample T>
  void convertRun(const void* src, void* dst, ptrdiff_t count) const {
    const auto* from = static_cast<const float*>(src);
    auto* to = static_cast<T*>(dst);
    const float low = minVal.bits[0], high = maxVal.bits[0];
    const float added = offset.bits[0], factor = scale.bits[0];
    for (ptrdiff_t i = 0; i < count; ++i)
      to[i] = convertSample<T>(from[i], low, high, added, factor);
  }
#endif
};

}  // namespace zem::simd
