// The kernels that add up the ten moments of a rectangle.
#pragma once

#include <array>

#include "masks.h"

extern "C" {

// Adds to `sums` the moments of a rectangle whose first pixel is (x0, y0). Steps are in bytes; the
// 1-bit kernels take the first pixel's bit number for pixelStep. Only the Mask kernels read the
// mask arguments.
using OwnMoments = void(int x0, int y0, const void* data, int rowStep, int pixelStep,
                        const unsigned char* maskRow, int maskStep, int maskBitX, int width,
                        int height, double* sums);

OwnMoments ownMoments1U, ownMoments8U, ownMoments8S, ownMoments16U, ownMoments16S, ownMoments32S,
    ownMoments32F;
OwnMoments ownMaskMoments1U, ownMaskMoments8U, ownMaskMoments8S, ownMaskMoments16U,
    ownMaskMoments16S, ownMaskMoments32S, ownMaskMoments32F;

// Only in the SSE build: for consecutive samples, whatever pixelStep is.
OwnMoments ownMomentsPlane8U, ownMomentsPlane8S, ownMomentsPlane16U, ownMomentsPlane16S,
    ownMomentsPlane32S, ownMomentsPlane32F;
OwnMoments ownMaskMomentsPlane8U, ownMaskMomentsPlane8S, ownMaskMomentsPlane16U,
    ownMaskMomentsPlane16S, ownMaskMomentsPlane32S, ownMaskMomentsPlane32F;

// Not in the SSE build. Adds the sums of 1, x, x^2 and x^3 over the set pixels among 32 that start
// at column x. `word` holds their four bytes as they lie in memory.
void ownMoments_1U32(int x, std::uint32_t word, double* s0, double* s1, double* s2, double* s3);

}  // extern "C"

namespace zem {

constexpr int kMaxMomentOrder = 3;

// m00, m10, m01, m20, m11, m02, m30, m21, m12, m03.
using MomentSums = std::array<double, 10>;

// The place of moment (m, n) among the sums.
constexpr int momentIndex(int m, int n) { return (m + n) * (m + n + 1) / 2 + n; }

// Adds row y, given as its sums of sample * x^m, to the ten sums.
template <std::floating_point Real>
void addRowMoments(const std::array<Real, kMaxMomentOrder + 1>& row, double y, double* sums) {
  Real power = 1;
  for (int n = 0; n <= kMaxMomentOrder; ++n, power *= y) {
    for (int m = 0; m + n <= kMaxMomentOrder; ++m) sums[momentIndex(m, n)] += power * row[m];
  }
}

// This build's kernel for an image's depth and layout.
OwnMoments* momentKernelFor(const ZemImage& image, bool masked);

}  // namespace zem
