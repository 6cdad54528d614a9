// The sums of one kernel along one row of floats. Products are formed in doubles, which is exact.
#include "chain.h"

namespace zem {
namespace {

// Each output sample is the sum, over the kernel's taps, of a tap times a sample, with the rows of
// source srcStep apart. The fixed 3 x 3 and 5 x 5 entry points overwrite the work row with
// finished sums. The two entry points for other sizes add to what the work row holds, one tap or
// one pair of taps at a time, so that row has to be set before they run. All lengths count
// samples, not pixels.
template <int kSide, int kPixelStep>
void convolveSquare(const void* src, int srcStep, void* workRow, int len, const OwnConvSlot& slot) {
  double taps[kSide * kSide];
  std::copy_n(slot.fValues, kSide * kSide, taps);
  float* __restrict work = static_cast<float*>(workRow);
  for (ptrdiff_t i = 0; i < len; ++i) {
    double sum = -0.0;  // adds nothing, not even to -0
#pragma GCC unroll 25
    for (int k = 0; k < kSide * kSide; ++k) {
      // For side 3 and k = 5 this is row 1, column 2: sample i + 2 with one channel, i + 6 with
      // three.
      sum += taps[k] * rowBelow<float>(src, k / kSide, srcStep)[i + k % kSide * kPixelStep];
    }
    work[i] = static_cast<float>(sum);
  }
}

void addTap(float* work, int len, double tap, const float* samples) {
  for (int i = 0; i < len; ++i) work[i] = roundedTo<float>(tap * samples[i] + work[i]);
}

void addTapPair(float* work, int len, double upperTap, const float* upper, double lowerTap,
                const float* lower) {
  for (int i = 0; i < len; ++i) {
    // Rounds to a float once for the two taps, so regrouping the terms can change the last bit.
    work[i] = roundedTo<float>((upperTap * upper[i] + work[i]) + lowerTap * lower[i]);
  }
}

}  // namespace
}  // namespace zem

using namespace zem;

void ownCnv2DC1K332F(const void* src, int srcStep, void* work, int len, const OwnConvSlot* slot) {
  convolveSquare<3, 1>(src, srcStep, work, len, *slot);
}

void ownCnv2DC3K332F(const void* src, int srcStep, void* work, int len, const OwnConvSlot* slot) {
  convolveSquare<3, 3>(src, srcStep, work, len, *slot);
}

void ownCnv2DC1K532F(const void* src, int srcStep, void* work, int len, const OwnConvSlot* slot) {
  convolveSquare<5, 1>(src, srcStep, work, len, *slot);
}

void ownCnv2DC3K532F(const void* src, int srcStep, void* work, int len, const OwnConvSlot* slot) {
  convolveSquare<5, 3>(src, srcStep, work, len, *slot);
}

void ownCnv2DCxKx32F(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows, int nCols,
                     void* work, int len, int srcStep) {
  auto* sums = static_cast<float*>(work);
  // Five rows go as 0 with 1, 2 with 3, and row 4 alone.
  for (int row = 0; row < nRows; row += 2) {
    const float* taps = slot->fValues + ptrdiff_t{row} * nCols;
    for (ptrdiff_t j = 0; j < nCols; ++j) {
      const float* upper = rowBelow<float>(src, row, srcStep) + j * pixelStep;
      if (row + 1 < nRows) {
        addTapPair(sums, len, taps[j], upper, taps[nCols + j], rowBelow<float>(upper, 1, srcStep));
      } else {
        addTap(sums, len, taps[j], upper);
      }
    }
  }
}

void ownCnv2DCxKx32F0(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows, int nCols,
                      void* work, int len, int srcStep) {
  const float* tap = slot->fValues;
  for (int row = 0; row < nRows; ++row) {
    for (ptrdiff_t j = 0; j < nCols; ++j, ++tap) {
      // A zero tap adds nothing here even where its sample is infinite or NaN, which a product
      // would turn into NaN.
      if (*tap == 0) continue;
      addTap(static_cast<float*>(work), len, *tap,
             rowBelow<float>(src, row, srcStep) + j * pixelStep);
    }
  }
}
