// Filling a convolution chain with the functions that work on float rows.
#include "chain.h"

namespace zem {
namespace {

// By depthSlot.
constexpr OwnSatRow* kSatRows[] = {owndSatRow1U,  owndSatRow8U,  owndSatRow8S, owndSatRow16U,
                                   owndSatRow16S, owndSatRow32S, nullptr};

// By combine method: how the first of several kernels is folded in, and how the others are.
constexpr struct {
  // Must overwrite acc, which may still hold the row before; `later` reads it and adds to it or
  // compares with it. The rows of the table are indexed by the combine method's value, so their
  // order must follow it.
  OwnCombineRow* first;
  OwnCombineRow* later;
} kFolds[] = {{ownddSet, ownddAdd},
              {ownddSqSet, ownddSqAdd},
              {ownddSqSet, ownddSqAdd},
              {ownddSet, ownddMax},
              {ownddSet, ownddMin}};

OwnLineKernel* lineKernelFor(int side, int pixelStep) {
  if (side == 3) return pixelStep == 1 ? ownCnv2DC1K332F : ownCnv2DC3K332F;
  return pixelStep == 1 ? ownCnv2DC1K532F : ownCnv2DC3K532F;
}

// The general kernel is set even beside a line kernel, but ownCnv2DString prefers the line kernel
// whenever there is one.
void chooseKernel(const OwnConvKernel& kernel, int pixelStep, OwnConvSlot& slot) {
  const SumRounding rounding = sumRoundingOf(slot, kernel.nRows, kernel.nCols, pixelStep);
  slot.zeroRow = owndZero;
  if (rounding == SumRounding::kOnce) slot.lineKernel = lineKernelFor(kernel.nCols, pixelStep);
  slot.genKernel = rounding == SumRounding::kEachTap ? ownCnv2DCxKx32F0 : ownCnv2DCxKx32F;
}

void chooseFold(const OwnConvChain& chain, int index, OwnConvSlot& slot) {
  const int method = chain.combineMethod;
  if (slot.nShiftR != 0) slot.shiftRow = ownddShiftSet;
  // A lone kernel's sums are already in acc, so these folds work in place. The root of a single
  // square is the absolute value, -3 giving 3, which is why ownddMod serves without a sqRoot. A
  // sum, maximum or minimum of one kernel needs no fold.
  if (chain.nKernels == 1) {
    slot.satRow = chain.satRow;
    if (method == ZEM_COMBINE_SUM_SQUARES) slot.combineRow = ownddSqSet;
    if (method == ZEM_COMBINE_SQRT_SUM_SQUARES) slot.combineRow = ownddMod;
  } else if (method == ZEM_COMBINE_SUM && slot.nShiftR != 0) {
    // One pass shifts and folds, and ownCnv2DString then passes over the shiftRow set above.
    slot.shiftCombine = index == 0 ? ownddShiftSet : ownddShiftAdd;
  } else {
    slot.combineRow = index == 0 ? kFolds[method].first : kFolds[method].later;
  }
}

}  // namespace

void chooseFloatRows(OwnConvChain& chain, int depth) {
  // Has to precede the loop, as chooseFold copies satRow into the slot of a lone kernel.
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
