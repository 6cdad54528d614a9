// How an image selects an entry of the FIR and correlation tables, and how a FIR table is laid out.
#pragma once

#include "views.h"
#include "x87control.h"
#include "zem/fir.h"

namespace zem {

enum ProcessingKind { kAlone, kAllButAlpha, kAllChannels };
enum ChannelLayout { kC1, kC3, kC4, kCx };
enum TapsClass { kThreeTaps, kFiveTaps, kAnyTaps };

inline bool IsPlanedImage(const ZemImage& image) { return isPlanar(image) || image.nChannels == 1; }

// The samples from one pixel to the next.
inline int NumberOfChannels(const ZemImage& image) {
  return IsPlanedImage(image) ? 1 : image.nChannels;
}

inline ProcessingKind KindOfProcessing(const ZemImage& image) {
  if (IsPlanedImage(image) || coiOf(image) != 0) return kAlone;
  return hasAlpha(image) ? kAllButAlpha : kAllChannels;
}

inline ChannelLayout KindOfImage(const ZemImage& image) {
  switch (NumberOfChannels(image)) {
    case 1: return kC1;
    case 3: return kC3;
    case 4: return kC4;
    default: return kCx;
  }
}

// How often a kernel runs over the same pixels: once for each processed plane.
inline int passCount(const ZemImage& image) {
  return IsPlanedImage(image) ? processedChannels(image) : 1;
}

// The image's mask. Here one without data counts as none.
inline const ZemImage* maskOf(const ZemImage& image) {
  return image.maskROI && image.maskROI->imageData ? image.maskROI : nullptr;
}

constexpr int firIndex(int slot, ProcessingKind kind, ChannelLayout layout, int tapsClass) {
  return slot * 36 + kind * 12 + layout * 3 + tapsClass;
}

// The kernels of one depth in one table.
struct FirKernelSet {
  struct ByLayout {
    FirLineKernel c3, c4, cx;
    FirLineKernel c3ThreeTaps = c3, c4ThreeTaps = c4;
  };

  FirLineKernel threeTaps, fiveTaps, anyTaps;  // of one-channel and plane-order images
  ByLayout alone{}, allButAlpha{}, allChannels{};
};

constexpr FirKernelSet bitKernels(FirLineKernel kernel) { return {kernel, kernel, kernel}; }
constexpr FirKernelSet::ByLayout anyLayout(FirLineKernel kernel) {
  return {kernel, kernel, kernel};
}

// The tables through which the drivers, and kernels that hand on their work, reach the kernels:
// those of fir.h, without the guard that the float kernels have there for callers outside the
// library.
extern const FirLineKernel rowLines[ZEM_FIR_ENTRIES], colLines[ZEM_FIR_ENTRIES],
    sepColLines[ZEM_FIR_ENTRIES], sepRowLines[ZEM_FIR_ENTRIES];

// A kernel for callers outside: its float sums are formed on the x87, which then computes with all
// 64 bits whatever precision the caller has set. The drivers hold that guard already.
template <FirLineKernel kKernel>
void guardedLine(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                 int dstOffset, int dstStride, const unsigned char* mask, int maskBit, int count,
                 const RCkernel* rcKernel) {
  const FullPrecision precision;
  kKernel(src, srcOffset, srcStep, srcStride, dst, dstOffset, dstStride, mask, maskBit, count,
          rcKernel);
}

// The guarded forms of a set whose members are all filled, as those of the float kernels are.
template <const FirKernelSet& kSet>
constexpr FirKernelSet kGuardedFloats{
    guardedLine<kSet.threeTaps>,
    guardedLine<kSet.fiveTaps>,
    guardedLine<kSet.anyTaps>,
    {guardedLine<kSet.alone.c3>, guardedLine<kSet.alone.c4>, guardedLine<kSet.alone.cx>,
     guardedLine<kSet.alone.c3ThreeTaps>, guardedLine<kSet.alone.c4ThreeTaps>},
    {guardedLine<kSet.allButAlpha.c3>, guardedLine<kSet.allButAlpha.c4>,
     guardedLine<kSet.allButAlpha.cx>, guardedLine<kSet.allButAlpha.c3ThreeTaps>,
     guardedLine<kSet.allButAlpha.c4ThreeTaps>},
    {guardedLine<kSet.allChannels.c3>, guardedLine<kSet.allChannels.c4>,
     guardedLine<kSet.allChannels.cx>, guardedLine<kSet.allChannels.c3ThreeTaps>,
     guardedLine<kSet.allChannels.c4ThreeTaps>}};

}  // namespace zem

// The 36 entries of a FirKernelSet in the order of firIndex. The tables are C arrays, which no
// function can initialise.
#define ZEM_FIR_CLASSES(kernel) kernel, kernel, kernel
#define ZEM_FIR_LAYOUTS(kind)                                                         \
  (kind).c3ThreeTaps, (kind).c3, (kind).c3, (kind).c4ThreeTaps, (kind).c4, (kind).c4, \
      ZEM_FIR_CLASSES((kind).cx)
#define ZEM_FIR_DEPTH(set)                                                                    \
  (set).threeTaps, (set).fiveTaps, (set).anyTaps, ZEM_FIR_LAYOUTS((set).alone),               \
      ZEM_FIR_CLASSES(nullptr), ZEM_FIR_LAYOUTS((set).allButAlpha), ZEM_FIR_CLASSES(nullptr), \
      ZEM_FIR_LAYOUTS((set).allChannels)
