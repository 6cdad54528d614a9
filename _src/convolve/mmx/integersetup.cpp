// Filling a convolution chain so that each kernel works in the narrowest rows that hold its sums.
#include "integerchain.h"

namespace zem {
namespace {

// The next two tables go by depthSlot and by flavor. 16-bit samples never have 16-bit sums, and 32S
// samples have only float ones.
constexpr OwnGeneralKernel* kGeneralKernels[][3] = {
    {owniwConvolve8UXR, owniiConvolve8UXR, ownidConvolve8Uasm},
    {owniwConvolve8UXR, owniiConvolve8UXR, ownidConvolve8Uasm},
    {owniwConvolve8SXR, owniiConvolve8SXR, ownidConvolve8Sasm},
    {nullptr, owniiConvolve16UXR, ownidConvolve16Uasm},
    {nullptr, owniiConvolve16SXR, ownidConvolve16Sasm},
    {nullptr, nullptr, ownidConvolve32Sasm}};

// The rows must keep the order of kGeneralKernels. The first two depths share their general
// kernels but not their saturation rows, which is why both tables list them apart.
constexpr OwnSatRow* kSatRows[][3] = {
    {ownwSatRow1UXR, owniSatRow1UXR, owndSatRow1U}, {ownwSatRow8UXR, owniSatRow8UXR, owndSatRow8U},
    {ownwSatRow8SXR, owniSatRow8SXR, owndSatRow8S}, {nullptr, owniSatRow16UXR, owndSatRow16U},
    {nullptr, owniSatRow16SXR, owndSatRow16S},      {nullptr, nullptr, owndSatRow32S}};

// By flavor: what is done to a work row in place.
constexpr struct {
  OwnUpdateRow* zero;
  OwnShiftRow* shift;
  OwnCombineRow *square, *magnitude;
} kInPlace[] = {{ownwZero, ownwwShiftSet, ownwwSqSet, ownwwMod},
                {owniZero, owniiShiftSet, owniiSqSet, owniiMod},
                {owndZero, ownddShiftSetasm, ownddSqSet, ownddMod}};

// The ways to fold one type of work row into one type of accumulator.
struct Folds {
  // The set forms overwrite the accumulator, so the first kernel needs no cleared row.
  OwnShiftRow *shiftSet, *shiftAdd;
  OwnCombineRow *set, *add, *squareSet, *squareAdd, *max, *min;
};

// Used only if every kernel has 16-bit sums. Two squares of -32768 make 2^31, one more than an int
// holds, so squareAdd saturates.
constexpr Folds kWordsIntoInts{ownwiShiftSet, ownwiShiftAdd, ownwiSet, ownwiAdd,
                               ownwiSqSet,    ownwiSqAdd,    ownwiMax, ownwiMin};

// By flavor.
constexpr Folds kIntoFloats[] = {
    {ownwdShiftSet, ownwdShiftAdd, ownwdSet, ownwdAdd, ownwdSqSet, ownwdSqAdd, ownwdMax, ownwdMin},
    {ownidShiftSet, ownidShiftAdd, ownidSet, ownidAdd, ownidSqSet, ownidSqAdd, ownidMax, ownidMin},
    {ownddShiftSetasm, ownddShiftAddasm, ownddSet, ownddAdd, ownddSqSet, ownddSqAdd, ownddMax,
     ownddMin}};

void chooseKernel(const OwnConvChain& chain, int depth, const OwnConvKernel& kernel,
                  OwnConvSlot& slot) {
  // By three channels, and by mask.
  constexpr OwnLineKernel* kLines[2][2] = {{owniwConv8UC1K3XR, owniwConv8UC1K3MXR},
                                           {owniwConv8UC3K3XR, owniwConv8UC3K3MXR}};
  slot.zeroRow = kInPlace[slot.flavor].zero;
  // Not checked for null, so the slot's flavor must already suit the depth.
  slot.genKernel = kGeneralKernels[depthSlot(depth)][slot.flavor];
  if (slot.nShiftR != 0) slot.shiftRow = kInPlace[slot.flavor].shift;
  // The table holds 3 x 3 kernels only; a 5 x 5 one keeps its general kernel here, though a row
  // driver may still run it.
  if (depth == ZEM_DEPTH_8U && slot.flavor == OWN_FLAVOR_INT16 && kernel.nCols == 3 &&
      isUnrolled(kernel.nRows, kernel.nCols, chain.pixelStep)) {
    slot.lineKernel = kLines[chain.pixelStep == 3][chain.masked];
  }
}

void finishLoneKernel(int method, int depth, OwnConvSlot& slot) {
  slot.satRow = kSatRows[depthSlot(depth)][slot.flavor];
  if (method == ZEM_COMBINE_SUM_SQUARES) slot.combineRow = kInPlace[slot.flavor].square;
  // The root of a single square is the magnitude: a sum of -7 gives 7 with no squaring that could
  // saturate.
  if (method == ZEM_COMBINE_SQRT_SUM_SQUARES) slot.combineRow = kInPlace[slot.flavor].magnitude;
}

void chooseFold(int method, bool first, const Folds& folds, OwnConvSlot& slot) {
  // Only a plain sum shifts and folds in one step; the other methods set combineRow and leave the
  // shift to the slot's shiftRow.
  if (method == ZEM_COMBINE_SUM && slot.nShiftR != 0) {
    slot.shiftCombine = first ? folds.shiftSet : folds.shiftAdd;
  } else if (method == ZEM_COMBINE_SUM) {
    slot.combineRow = first ? folds.set : folds.add;
  } else if (method == ZEM_COMBINE_MAX || method == ZEM_COMBINE_MIN) {
    // Starting from the first kernel's values rather than 0 keeps negative results: the maximum of
    // -5 and -3 is -3.
    slot.combineRow = first ? folds.set : method == ZEM_COMBINE_MAX ? folds.max : folds.min;
  } else {
    slot.combineRow = first ? folds.squareSet : folds.squareAdd;
  }
}

}  // namespace

void ownSetConvFun(OwnConvChain& chain, int depth) {
  if (depth == ZEM_DEPTH_32F) return chooseFloatKernels(chain);
  // The accumulator's type depends on all kernels, so this loop must finish before any fold is
  // chosen. One 16-bit and one 32-bit kernel share a float accumulator, each with the folds for
  // its own flavor.
  bool allWords = true;
  for (int i = 0; i < chain.nKernels; ++i) {
    chooseKernel(chain, depth, *chain.kernels[i], chain.slots[i]);
    allWords = allWords && chain.slots[i].flavor == OWN_FLAVOR_INT16;
  }
  const int method = chain.combineMethod;
  // A lone kernel has no accumulator: its saturation row reads the slot's own flavor, and the
  // chain's satRow and sqRoot are not set.
  if (chain.nKernels == 1) return finishLoneKernel(method, depth, chain.slots[0]);

  // This row and the root below read the accumulator, so both must follow allWords just as the
  // folds do.
  chain.satRow = kSatRows[depthSlot(depth)][allWords ? OWN_FLAVOR_INT32 : OWN_FLAVOR_FLOAT];
  if (method == ZEM_COMBINE_SQRT_SUM_SQUARES) chain.sqRoot = allWords ? owniSqRoot : owndSqRoot;
  for (int i = 0; i < chain.nKernels; ++i) {
    OwnConvSlot& slot = chain.slots[i];
    chooseFold(method, i == 0, allWords ? kWordsIntoInts : kIntoFloats[slot.flavor], slot);
  }
}

}  // namespace zem
