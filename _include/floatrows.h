// The core routines that convert rows between integer samples and floats.
#pragma once

#include "samples.h"

extern "C" {

// The bits of their flag words.
enum {
  OWN_CONVERT_SATURATE = 128,   // always done
  OWN_CONVERT_UNSIGNED = 2048,  // samples of 8 or 16 bits are unsigned
  OWN_CONVERT_TRUNCATE = 4096,  // heeded by ownCvrtFtoI alone
};

void owniSet(int value, int* dst, int n);

// dst[i] = src[i * stride] for i below count.
void ownbIntToFloat(const void* src, float* dst, int stride, int count, int bits, int flags);

// dst[i * pixelStride] = src[i] for i below count: rounded to nearest, ties to even, and saturated.
// NaN gives 0.
void ownbFloatToInt(const float* src, void* dst, int pixelStride, int count, int bits, int flags);

// dst[i] = src[i] for every step-th i below count, rounded likewise or toward zero. The largest
// 32-bit result is 2147483520, the largest float that fits.
void ownCvrtFtoI(const float* src, void* dst, int count, int step, int bits, int flags);

}  // extern "C"

namespace zem {

// The flag word for the samples of an integer depth.
constexpr int conversionFlags(int depth, bool truncate = true) {
  return OWN_CONVERT_SATURATE | (isSigned(depth) ? 0 : OWN_CONVERT_UNSIGNED) |
         (truncate ? OWN_CONVERT_TRUNCATE : 0);
}

}  // namespace zem
