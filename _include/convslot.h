// One kernel of a convolution, as the line kernels of both layers see it. Rows are untyped, since
// what they hold depends on the build and the kernel. `len` counts samples.
#pragma once

#include "views.h"
#include "zem/types.h"

extern "C" {

// What holds every sum of a kernel.
enum { OWN_FLAVOR_INT16 = 0, OWN_FLAVOR_INT32 = 1, OWN_FLAVOR_FLOAT = 2 };

struct OwnConvSlot;

// `src` is the first cell of the first window. A line kernel sets the work row; a general one adds
// to it.
using OwnLineKernel = void(const void* src, int srcStep, void* work, int len,
                           const OwnConvSlot* slot);
using OwnGeneralKernel = void(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                              int nCols, void* work, int len, int srcStep);

// In these the two rows may be the same.
using OwnUpdateRow = void(void* row, int len);
using OwnCombineRow = void(void* acc, const void* src, int len);
using OwnShiftRow = void(void* acc, const void* src, int len, const OwnConvSlot* slot);
using OwnSatRow = void(const void* acc, void* dst, int len);

// A step whose function is null is left out.
struct OwnConvSlot {
  int flavor;
  int nZeros;  // taps that are 0
  int nUnits;  // taps that are 1 or -1
  int nShiftR;
  const float* fValues;
  const int* iValues;      // null for a float kernel
  int productsFit;         // whether each tap times each sample fits 16 bits
  const uint8_t* maskRow;  // for the masked line kernels: 0 or 255 for each sample
  OwnUpdateRow* zeroRow;
  OwnLineKernel* lineKernel;  // takes the place of zeroRow and genKernel
  OwnGeneralKernel* genKernel;
  OwnSatRow* satRow;  // of a lone kernel
  OwnShiftRow* shiftRow;
  OwnShiftRow* shiftCombine;  // takes the place of shiftRow and combineRow
  OwnCombineRow* combineRow;
};

// ---- Mask rows ----

// Pixels x to x + n - 1 of row y of a 1-bit mask, counted from the image's corner and cut at its
// right edge, as a byte each: 0xFF for a set bit and 0 for a clear one. The C3 and Cx forms repeat
// each byte for every sample of a pixel; a samplesPerPixel below 1 writes nothing.
void ownGetMask1U(const ZemImage* mask, int x, int y, int n, unsigned char* out);
void ownGetMask1UC3(const ZemImage* mask, int x, int y, int n, unsigned char* out);
void ownGetMask1UCx(const ZemImage* mask, int x, int y, int n, unsigned char* out,
                    int samplesPerPixel);

}  // extern "C"

namespace zem {

// 3 x 3 and 5 x 5 kernels have unrolled forms for pixels of one and of three samples.
constexpr bool isUnrolled(int nRows, int nCols, int pixelStep) {
  return nRows == nCols && (nRows == 3 || nRows == 5) && (pixelStep == 1 || pixelStep == 3);
}

// When a sum is rounded to a float, which shows in the last bits of large ones. A pair is two taps
// above each other.
enum class SumRounding { kOnce, kEachTap, kEachPair };

inline SumRounding sumRoundingOf(const OwnConvSlot& slot, int nRows, int nCols, int pixelStep) {
  // The shares of the taps, in percent, above which skipping pays.
  constexpr int kMostlyZeros = 66, kSomeZeros = 10, kManyUnits = 25;
  const auto exceeds = [&](int64_t taps, int percent) {
    return slot.iValues && taps * 100 > int64_t{nRows} * nCols * percent;
  };
  if (isUnrolled(nRows, nCols, pixelStep) && !exceeds(slot.nZeros, kMostlyZeros)) {
    return SumRounding::kOnce;
  }
  const bool sparse = exceeds(slot.nZeros, kSomeZeros) || exceeds(slot.nUnits, kManyUnits);
  return sparse ? SumRounding::kEachTap : SumRounding::kEachPair;
}

// Shifts count modulo 32.
inline int shiftOf(const OwnConvSlot& slot) { return slot.nShiftR & 31; }

}  // namespace zem
