// The SSE build's decimate-blur kernels. Each makes one piece of the result, channel by channel.
//
// xList and yList give each destination column's and row's first box, increasing from 0, and the
// weights give the position beyond it. yList ends at srcRows - 1, or before an entry that does not
// increase. Steps are in samples; a spacing is the plane step for a Plane kernel and the pixel step
// for a Pixel kernel. firstRows to sumLength, untiled and rowLimit are those of BoxPhases. A row
// buffer has dstCols entries, and `work` as many as `sums`. The sum of a box of integers must fit
// an int. Nothing needs to be aligned.
#pragma once

#include <cstdint>

namespace zem {

template <class T, class Sum = int>
using NearestBlurKernel = void(const int* xList, const int* yList, Sum* sums, const T* src, T* dst,
                               int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                               int srcChannel, int dstChannel, int channels, int firstRows,
                               int padLeft, int addOnlyRows, int sumEnd, int subtractFromRow,
                               int sumLength, int srcSpacing, int dstSpacing, float invArea,
                               int untiled, int rowLimit);

template <class T>
using LinearBlurKernel = void(const float* xWeights, const int* xList, const float* yWeights,
                              const int* yList, float* row0, float* row1, int* sums, const T* src,
                              T* dst, int dstCols, int xMask, int dstStep, int srcStep, int srcRows,
                              int srcChannel, int dstChannel, int channels, int firstRows,
                              int padLeft, int addOnlyRows, int sumEnd, int subtractFromRow,
                              int sumLength, int srcSpacing, int dstSpacing, float invArea,
                              int untiled, int rowLimit);

template <class T, class Sum = int>
using CubicBlurKernel = void(const float* xWeights, const int* xList, const float* yWeights,
                             const int* yList, float* row0, float* row1, float* row2, float* row3,
                             int* work, Sum* sums, const T* src, T* dst, int dstCols, int xMask,
                             int dstStep, int srcStep, int srcRows, int srcChannel, int dstChannel,
                             int channels, int firstRows, int padLeft, int addOnlyRows, int sumEnd,
                             int subtractFromRow, int sumLength, int srcSpacing, int dstSpacing,
                             float invArea, int untiled, int rowLimit);

}  // namespace zem

extern "C" {

zem::NearestBlurKernel<uint8_t> keDecimSs8NPlane, keDecimSs8NPixel;
zem::LinearBlurKernel<uint8_t> keDecimSs8LPlane, keDecimSs8LPixel;
zem::CubicBlurKernel<uint8_t> keownDecimSs8CPlane, keownDecimSs8CPixel;
zem::NearestBlurKernel<uint16_t> keDecimSs16NPlane, keDecimSs16NPixel;
zem::LinearBlurKernel<uint16_t> keDecimSs16LPlane, keDecimSs16LPixel;
zem::CubicBlurKernel<uint16_t> keownDecimSs16CPlane, keownDecimSs16CPixel;

// These are core routines. In place of dstCols the first takes the source columns that xList spans.
zem::NearestBlurKernel<float, float> keDecimSs32NPlane;
zem::CubicBlurKernel<float, float> keownDecimSs32CPlane, keownDecimSs32CPixel;

}  // extern "C"
