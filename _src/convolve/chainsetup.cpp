// Filling a convolution chain with the functions that work on float rows.
#include "chain.h"

namespace zem {
namespace {

// By depthSlot.
constexpr OwnSatRow* kSatRows[] = {owndSatRow1U,  owndSatRow8U,  owndSatRow8S, owndSatRow16U,
                                   owndSatRow16S, owndSatRow32S, nullptr};

// By combine method: how the first of several kernels is folded in, and how the others are.
constexpr struct {
  OwnCombineRow* first;
  OwnCombineRow* later;
} kFolds[] = {{ownddSet, ownddAdd},
              {ownddSqSet, ownddSqAdd},
              {ownddSqSet, ownddSqAdd},
              {ownddSet, ownddMax},
              {ownddSet, ownddMin}};

// The shares of the taps, in percent, above which skipping pays.
constexpr int kMostlyZeros = 66;
constexpr int kSomeZeros = 10;
constexpr int kManyUnits = 25;

OwnLineKernel* lineKernelFor(const OwnConvKernel& kernel, int pixelStep) {
  if (kernel.nCols != kernel.nRows || (pixelStep != 1 && pixelStep != 3)) return nullptr;
  if (kernel.nCols == 3) return pixelStep == 1 ? ownCnv2DC1K332F : ownCnv2DC3K332F;
  if (kernel.nCols == 5) return pixelStep == 1 ? ownCnv2DC1K532F : ownCnv2DC3K532F;
  return nullptr;
}

// The choice shows in the last bits of large sums, since the kernels round at different points.
void chooseKernel(const OwnConvKernel& kernel, int pixelStep, OwnConvSlot& slot) {
  const auto exceeds = [&](int64_t taps, int percent) {
    return taps * 100 > tapCount(kernel) * percent;
  };
  const bool sparse =
      slot.iValues && (exceeds(slot.nZeros, kSomeZeros) || exceeds(slot.nUnits, kManyUnits));
  const bool empty = slot.iValues && exceeds(slot.nZeros, kMostlyZeros);
  slot.zeroRow = owndZero;
  slot.lineKernel = empty ? nullptr : lineKernelFor(kernel, pixelStep);
  slot.genKernel = sparse ? ownCnv2DCxKx32F0 : ownCnv2DCxKx32F;
}

void chooseFold(const OwnConvChain& chain, int index, OwnConvSlot& slot) {
  const int method = chain.combineMethod;
  if (slot.nShiftR != 0) slot.shiftRow = ownddShiftSet;
  if (chain.nKernels == 1) {
    slot.satRow = chain.satRow;
    if (method == ZEM_COMBINE_SUM_SQUARES) slot.combineRow = ownddSqSet;
    if (method == ZEM_COMBINE_SQRT_SUM_SQUARES) slot.combineRow = ownddMod;
  } else if (method == ZEM_COMBINE_SUM && slot.nShiftR != 0) {
    slot.shiftCombine = index == 0 ? ownddShiftSet : ownddShiftAdd;
  } else {
    slot.combineRow = index == 0 ? kFolds[method].first : kFolds[method].later;
  }
}

}  // namespace

void ownSetConvFun(OwnConvChain& chain, int depth) {
  chain.satRow = kSatRows[depthSlot(depth)];
  if (chain.nKernels > 1 && chain.combineMethod == ZEM_COMBINE_SQRT_SUM_SQUARES) {
    chain.sqRoot = owndSqRoot;
  }
  for (int i = 0; i < chain.nKernels; ++i) {
    chooseKernel(*chain.kernels[i], chain.pixelStep, chain.slots[i]);
    chooseFold(chain, i, chain.slots[i]);
  }
}

}  // namespace zem
