// The convolution chain: for each kernel of a call, the functions that make its row of sums, shift
// it and fold it into the others. It is filled once and run once per destination row, so a build
// changes the arithmetic by filling it differently (chainsetup.cpp) and feeding it (driver.cpp).
// Rows are untyped for that reason; in plain code they all hold floats. `len` counts samples.
#pragma once

#include "kernelrecords.h"
#include "neighbourhood.h"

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
  const int* iValues;  // null for a float kernel
  int productsFit;     // whether each tap times each sample fits 16 bits
  OwnUpdateRow* zeroRow;
  OwnLineKernel* lineKernel;  // takes the place of zeroRow and genKernel
  OwnGeneralKernel* genKernel;
  OwnSatRow* satRow;  // of a lone kernel
  OwnShiftRow* shiftRow;
  OwnShiftRow* shiftCombine;  // takes the place of shiftRow and combineRow
  OwnCombineRow* combineRow;
};

struct OwnConvChain {
  const OwnConvKernel* const* kernels;
  int nKernels;
  int combineMethod;
  int pixelStep;  // the samples per pixel in the rows that the chain reads
  OwnSatRow* satRow;
  OwnUpdateRow* sqRoot;
  OwnConvSlot* slots;
};

// The union of the kernels' windows. `right` and `bottom` include the destination pixel.
struct OwnKernelExtent {
  int left, top, right, bottom, spanX, spanY;
};

void ownKernelMax(const OwnConvKernel* const* kernels, int nKernels, OwnKernelExtent* extent);

// Sets the slot's flavor and productsFit for samples from lo to hi.
void owniSetFlavor(const OwnConvKernel* kernel, int lo, int hi, OwnConvSlot* slot);

// Makes one destination row. `src` is the sample under the first one, in rows whose samples have
// 1 << sampleShift bytes. Without `dst` the result stays in `acc`.
void ownCnv2DString(const void* src, int sampleShift, int pixelStep, int srcStep, int len,
                    void* work, void* acc, void* dst, const OwnConvChain* chain);

// ---- Float rows ----

OwnUpdateRow owndZero, owndSqRoot;
OwnCombineRow ownddSet, ownddAdd, ownddSqSet, ownddSqAdd, ownddMod, ownddMax, ownddMin;
OwnShiftRow ownddShiftSet, ownddShiftAdd;
OwnSatRow owndSatRow1U, owndSatRow8U, owndSatRow8S, owndSatRow16U, owndSatRow16S, owndSatRow32S;

// These round each sum to a float once.
OwnLineKernel ownCnv2DC1K332F, ownCnv2DC3K332F, ownCnv2DC1K532F, ownCnv2DC3K532F;

// The first rounds after each pair of taps, one above the other. The second, for integer kernels,
// rounds after each tap and skips those that are 0.
OwnGeneralKernel ownCnv2DCxKx32F, ownCnv2DCxKx32F0;

}  // extern "C"

namespace zem {

constexpr int kMaxKernels = 10;

// A chain with the memory behind it.
class Chain : NonCopyable {
 public:
  // Takes valid kernels, which are float ones exactly if the depth is 32F. False without memory.
  [[nodiscard]] bool prepare(std::span<const OwnConvKernel> kernels, int combineMethod, int depth,
                             int pixelStep);

  const OwnConvChain& record() const { return record_; }
  Window window() const;

 private:
  OwnConvChain record_{};
  const OwnConvKernel* kernels_[kMaxKernels]{};
  OwnConvSlot slots_[kMaxKernels]{};
  Buffer<float> floatTaps_[kMaxKernels];
};

// Chooses the functions of a chain whose other fields are set.
void ownSetConvFun(OwnConvChain& chain, int depth);

// Runs a chain over a block. False without memory.
bool convolveBlock(const WindowBlock& block, const OwnConvChain& chain);

}  // namespace zem
