// The rank-filter kernels that the core routines of the MMX and SSE builds offer. None touches a
// sample outside its rows, and no destination overlaps a source.
#pragma once

#include "samples.h"

namespace zem {

// For every i below len, dst[i] = the rank-th smallest, from 1, of rows[r][i + k] for r < nRows and
// k = 0, step, ... below windowEnd. `work` has room for the samples of one window.
template <Sample T>
using MedianRow = void(const T* const* rows, T* dst, int step, int len, int nRows, int windowEnd,
                       int rank, int32_t* work);

// For every i below len, dst[i] = the extreme of src[i + k] for k = 0, step, ... below windowEnd.
template <Sample T>
using ExtremeRow = void(const T* src, T* dst, int len, int windowEnd, int step);

// For every i below len, dst[i] = the extreme of rows[r][i] for r < nRows.
template <Sample T>
using ExtremeColumn = void(const T* const* rows, T* dst, int len, int nRows);

// Filters width x height pixels with a window whose shape is in the kernel's name, as rows x
// columns. `src` is the first sample of the first window, and the steps are in bytes.
using ShapeKernel = void(const void* src, int srcStep, void* dst, int dstStep, int width,
                         int height, int channels);

extern "C" {

MedianRow<uint8_t> zemMedianFilter_XR_8U;
MedianRow<int8_t> zemMedianFilter_XR_8S;
MedianRow<uint16_t> zemMedianFilter_XR_16U;
MedianRow<int16_t> zemMedianFilter_XR_16S;
MedianRow<int32_t> zemMedianFilter_XR_32S;

ExtremeRow<uint8_t> zemMaxFilter_XR_8U_Row, zemMinFilter_XR_8U_Row;
ExtremeRow<int8_t> zemMaxFilter_XR_8S_Row, zemMinFilter_XR_8S_Row;
ExtremeRow<uint16_t> zemMaxFilter_XR_16U_Row, zemMinFilter_XR_16U_Row;
ExtremeRow<int16_t> zemMaxFilter_XR_16S_Row, zemMinFilter_XR_16S_Row;
ExtremeRow<int32_t> zemMaxFilter_XR_32S_Row, zemMinFilter_XR_32S_Row;

ExtremeColumn<uint8_t> zemMaxFilter_XR_8U_Col, zemMinFilter_XR_8U_Col;
ExtremeColumn<int8_t> zemMaxFilter_XR_8S_Col, zemMinFilter_XR_8S_Col;
ExtremeColumn<uint16_t> zemMaxFilter_XR_16U_Col, zemMinFilter_XR_16U_Col;
ExtremeColumn<int16_t> zemMaxFilter_XR_16S_Col, zemMinFilter_XR_16S_Col;
ExtremeColumn<int32_t> zemMaxFilter_XR_32S_Col, zemMinFilter_XR_32S_Col;

// The SSE build only. Pixels have 4 samples if `channels` is 4, and otherwise 3. A fourth is
// neither read nor written.
ShapeKernel ownzemColorMedian1x3Filter32F, ownzemColorMedian3x1Filter32F,
    ownzemColorMedian1x5Filter32F, ownzemColorMedian5x1Filter32F, ownzemColorMedian3x3Filter32F,
    ownzemColorMedian5x5Filter32F;

}  // extern "C"

}  // namespace zem
