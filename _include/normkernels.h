// The kernels that add up the parts of a norm over one rectangle.
//
// *out1 receives the largest magnitude, the sum of magnitudes or the sum of squares of a - b (of a
// if b is null), and for a relative type *out2 the same of b. `mask` may be null; its first pixel
// is the top bit of its first byte, and maskStep counts bytes.
#pragma once

#include "zem/statistics.h"

extern "C" {

// Channels `first` to `end` - 1 of a against those `offset` further on in b. Strides and steps
// count samples.
using OwnNormPixels = void(const void* a, const void* b, const unsigned char* mask, int aStride,
                           int bStride, int end, int first, int offset, int width, int height,
                           int aStep, int bStep, int maskStep, int normType, double* out1,
                           double* out2);

// All planes, or the one of interest if every image has one. Steps count samples.
using OwnNormPlanes = void(const void* a, const void* b, const unsigned char* mask, int aStep,
                           int bStep, int maskStep, int aPlaneStep, int bPlaneStep, int planes,
                           int coiA, int coiB, int width, int height, int normType, double* out1,
                           double* out2);

OwnNormPixels NormPx_8U, NormPx_8S, NormPx_16U, NormPx_16S, NormPx_32S, NormPx_32F;
OwnNormPlanes NormPl_8U, NormPl_8S, NormPl_16U, NormPl_16S, NormPl_32S, NormPl_32F;

// One plane of bits, in the core routines. Steps count bytes.
void Norm_1U(const void* a, const void* b, const unsigned char* mask, int aStep, int bStep,
             int maskStep, int aBit, int bBit, int width, int height, int normType, double* out1,
             double* out2);

}  // extern "C"

namespace zem {

// In *out1, and nothing in *out2, for an unknown type or a relative one without b.
constexpr double kNormNotServed = -2.0;

constexpr bool isRelativeNorm(int normType) { return (normType & ZEM_NORM_RELATIVE) != 0; }
constexpr int plainNormOf(int normType) { return normType & ~ZEM_NORM_RELATIVE; }

constexpr bool isKnownNorm(int normType) {
  const int plain = plainNormOf(normType);
  return plain == ZEM_NORM_C || plain == ZEM_NORM_L1 || plain == ZEM_NORM_L2;
}

constexpr bool isServedNorm(int normType, bool twoImages) {
  return isKnownNorm(normType) && (twoImages || !isRelativeNorm(normType));
}

}  // namespace zem
