// The kernel records as the library sees them.
#pragma once

#include "zem/convolve.h"

// Either form of kernel. The values of a float kernel are floats.
using OwnConvKernel = ZemConvKernel;

extern "C" {

// A record with mirrored anchors and room for its values; null without memory.
OwnConvKernel* ownCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY, int nShiftR);

// Stores the caller's values, last first.
void ownSetKernVal(OwnConvKernel* kernel, const int* values);
void ownSetKernValChar(OwnConvKernel* kernel, const char* values);

// 1 if the size is empty or the anchor lies outside it. It reads no other field.
int ownBadKernel(const OwnConvKernel* kernel);

}  // extern "C"

namespace zem {

inline OwnConvKernel commonForm(const ZemConvKernel& kernel) { return kernel; }

inline OwnConvKernel commonForm(const ZemConvKernelFP& kernel) {
  int* words = reinterpret_cast<int*>(kernel.values);
  return {kernel.nCols, kernel.nRows, kernel.anchorX, kernel.anchorY, words, 0};
}

inline long long tapCount(const OwnConvKernel& kernel) { return 1LL * kernel.nCols * kernel.nRows; }

}  // namespace zem
