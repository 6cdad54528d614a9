// The convolution chain: for each kernel of a call, the functions that make its row of sums, shift
// it and fold it into the others. It is filled once and run once per destination row, so a build
// changes the arithmetic by filling it and feeding it differently. In plain code (plainchain.cpp)
// all its rows hold floats.
#pragma once

#include "convslot.h"
#include "kernelrecords.h"
#include "neighbourhood.h"

extern "C" {

struct OwnConvChain {
  const OwnConvKernel* const* kernels;
  int nKernels;
  int combineMethod;
  int pixelStep;  // the samples per pixel in the rows that the chain reads
  bool masked;    // whether line kernels may skip samples by their slot's maskRow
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

// `width` pixels of a mask row as the masked line kernels read them: `samplesPerPixel` bytes each,
// 0xFF where the bit is set and 0 elsewhere.
void expandMask(uint8_t* bytes, ConstBitRow mask, int width, int samplesPerPixel);

// A chain with the memory behind it.
class Chain : NonCopyable {
 public:
  // Takes valid kernels, which are float ones exactly if the depth is 32F. False without memory.
  [[nodiscard]] bool prepare(std::span<const OwnConvKernel> kernels, int combineMethod, int depth,
                             int pixelStep, bool masked);

  const OwnConvChain& record() const { return record_; }
  Window window() const;

 private:
  OwnConvChain record_{};
  const OwnConvKernel* kernels_[kMaxKernels]{};
  OwnConvSlot slots_[kMaxKernels]{};
  Buffer<float> floatTaps_[kMaxKernels];
};

// Gives a chain whose other fields are set the functions that work on float rows.
void chooseFloatRows(OwnConvChain& chain, int depth);

// ---- What each build defines ----

// Chooses the functions of a chain whose other fields are set.
void ownSetConvFun(OwnConvChain& chain, int depth);

// Runs a chain over a block. False without memory.
bool convolveBlock(const WindowBlock& block, const OwnConvChain& chain);

}  // namespace zem
