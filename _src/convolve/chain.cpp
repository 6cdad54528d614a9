// What the convolution chain is in every build: its slots, its extent and its run over one row.
#include "chain.h"

namespace zem {
namespace {

// Picks the arithmetic from the extremes that samples of this depth can reach. The 32-bit depths
// return before owniSetFlavor, so their slots keep productsFit as it was. For 16-bit samples the
// max lets no flavor below OWN_FLAVOR_INT32 through, which relies on the numeric order of the
// flavors.
int flavorAt(int depth, const OwnConvKernel& kernel, OwnConvSlot& slot) {
  if (bitsPerSample(depth) == 32) return OWN_FLAVOR_FLOAT;
  owniSetFlavor(&kernel, saturateToDepth(kLowest<int>, depth),
                saturateToDepth(kHighest<int>, depth), &slot);
  return bitsPerSample(depth) == 16 ? std::max<int>(slot.flavor, OWN_FLAVOR_INT32) : slot.flavor;
}

// Needs a slot whose counts are still 0, since it adds to them, and room at floatTaps for every
// tap. Taps of 1, 0, -1 and 2 give nZeros 1 and nUnits 2.
void describeIntegerKernel(const OwnConvKernel& kernel, float* floatTaps, OwnConvSlot& slot) {
  slot.nShiftR = kernel.nShiftR;
  slot.iValues = kernel.values;
  slot.fValues = floatTaps;
  for (const int tap : std::span{kernel.values, static_cast<size_t>(tapCount(kernel))}) {
    slot.nZeros += tap == 0;
    slot.nUnits += tap == 1 || tap == -1;
    *floatTaps++ = static_cast<float>(tap);
  }
}

template <Sample T>
bool isStrictlyWithin(double lowest, double highest) {
  return lowest > kLowest<T> && highest < kHighest<T>;
}

}  // namespace

// Keeps pointers to the kernels, not copies, so they must outlive the chain. There may be at most
// kMaxKernels of them.
bool Chain::prepare(std::span<const OwnConvKernel> kernels, int combineMethod, int depth,
                    int pixelStep, bool masked) {
  for (size_t i = 0; i < kernels.size(); ++i) {
    const OwnConvKernel& kernel = kernels[i];
    kernels_[i] = &kernel;
    if (depth == ZEM_DEPTH_32F) {
      slots_[i].fValues = reinterpret_cast<const float*>(kernel.values);
    } else {
      if (!floatTaps_[i].allocate(kernel.nCols, kernel.nRows)) return false;
      describeIntegerKernel(kernel, floatTaps_[i].data(), slots_[i]);
    }
    slots_[i].flavor = flavorAt(depth, kernel, slots_[i]);
  }
  // The slots must be described by now, because the functions are chosen by their contents, such
  // as nShiftR. The two null fields are the chain's satRow and sqRoot.
  record_ = {kernels_, int(kernels.size()), combineMethod, pixelStep, masked, nullptr, nullptr,
             slots_};
  ownSetConvFun(record_, depth);
  return true;
}

Window Chain::window() const {
  OwnKernelExtent extent;
  ownKernelMax(kernels_, record_.nKernels, &extent);
  return {{extent.spanX, extent.spanY}, {extent.left, extent.top}};
}

}  // namespace zem

using namespace zem;

// Anchors may differ, so the span can exceed each kernel's width: two kernels 3 wide, anchored at
// 0 and 2, give left 2, right 3 and spanX 5.
void ownKernelMax(const OwnConvKernel* const* kernels, int nKernels, OwnKernelExtent* extent) {
  *extent = {};
  for (int i = 0; i < nKernels; ++i) {
    const OwnConvKernel& kernel = *kernels[i];
    extent->left = std::max(extent->left, kernel.anchorX);
    extent->top = std::max(extent->top, kernel.anchorY);
    extent->right = std::max(extent->right, kernel.nCols - kernel.anchorX);
    extent->bottom = std::max(extent->bottom, kernel.nRows - kernel.anchorY);
  }
  extent->spanX = saturate<int>(int64_t{extent->left} + extent->right);
  extent->spanY = saturate<int>(int64_t{extent->top} + extent->bottom);
}

// Bounds the window's sum by giving each tap the sample that drives its product furthest: for
// samples of 0 to 255, a tap of -2 gives -510 to 0. Where 0 lies within lo to hi, partial sums
// stay within the final bounds too, in whatever order the taps are added.
void owniSetFlavor(const OwnConvKernel* kernel, int lo, int hi, OwnConvSlot* slot) {
  bool tapsFit = true, productsFit = true;
  double sumMin = 0, sumMax = 0;
  for (const int tap : std::span{kernel->values, static_cast<size_t>(tapCount(*kernel))}) {
    const double least = double(tap) * (tap > 0 ? lo : hi);
    const double most = double(tap) * (tap > 0 ? hi : lo);
    tapsFit = tapsFit && std::in_range<int16_t>(tap);
    productsFit = productsFit && least >= kLowest<int16_t> && most <= kHighest<int16_t>;
    sumMin += least;
    sumMax += most;
  }
  slot->productsFit = productsFit;
  if (!tapsFit || !isStrictlyWithin<int32_t>(sumMin, sumMax)) {
    slot->flavor = OWN_FLAVOR_FLOAT;
  } else {
    // The bounds are strict: a lone tap of 256 on samples from -128 to 127 reaches -32768, which
    // still fits as a product but makes the flavor OWN_FLAVOR_INT32.
    const bool narrow = productsFit && isStrictlyWithin<int16_t>(sumMin, sumMax);
    slot->flavor = narrow ? OWN_FLAVOR_INT16 : OWN_FLAVOR_INT32;
  }
}

void ownCnv2DString(const void* src, int sampleShift, int pixelStep, int srcStep, int len,
                    void* work, void* acc, void* dst, const OwnConvChain* chain) {
  // A lone kernel needs only one row.
  const bool lone = chain->nKernels == 1;
  // The kernel then writes straight into acc, so a plain sum needs no combineRow to bring it
  // there.
  if (lone) work = acc;
  for (int i = 0; i < chain->nKernels; ++i) {
    const OwnConvKernel& kernel = *chain->kernels[i];
    const OwnConvSlot& slot = chain->slots[i];
    // Steps back from the sample under the destination to the window's first one, in bytes: with
    // three floats per pixel, each column of anchorX is 3 << 2 = 12 bytes.
    const uint8_t* start = static_cast<const uint8_t*>(src) - ptrdiff_t{kernel.anchorY} * srcStep -
                           ptrdiff_t{kernel.anchorX} * (pixelStep << sampleShift);
    if (slot.lineKernel) {
      slot.lineKernel(start, srcStep, work, len, &slot);
    } else {
      slot.zeroRow(work, len);
      slot.genKernel(start, pixelStep, &slot, kernel.nRows, kernel.nCols, work, len, srcStep);
    }
    if (slot.shiftCombine) {
      slot.shiftCombine(acc, work, len, &slot);
    } else {
      // The shift comes before the fold, so that squares and extremes are taken of shifted sums. A
      // null function means that its step is not needed.
      if (slot.shiftRow) slot.shiftRow(work, work, len, &slot);
      if (slot.combineRow) slot.combineRow(acc, work, len);
    }
  }
  if (chain->sqRoot) chain->sqRoot(acc, len);
  if (OwnSatRow* satRow = lone ? chain->slots[0].satRow : chain->satRow) satRow(acc, dst, len);
}
