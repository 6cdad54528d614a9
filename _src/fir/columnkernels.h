// The generic column kernels, of the column filter and of the separable filter's first pass. Those
// for whole pixels hand their samples to the linked build's one-channel kernels.
#pragma once

#include "dispatch.h"
#include "masks.h"
#include "sums.h"

namespace zem {

template <Sample T>
constexpr int kSlotOf = std::is_floating_point_v<T>
                            ? depthSlot(ZEM_DEPTH_32F)
                            : depthSlot(int{8 * sizeof(T)} |
                                        (std::is_signed_v<T> ? ZEM_DEPTH_SIGN : 0));

template <Sample T>
FirLineKernel oneChannelKernel(const FirLineKernel* table, const RCkernel& kernel) {
  return table[firIndex(kSlotOf<T>, kAlone, kC1, ColFirIdx[kSlotOf<T>](kernel.nTaps))];
}

// One channel: the only one, or with `Strided` one of several.
template <Sample T, bool Strided, int Taps = 0>
void ColFIR(const void* src, int srcOffset, int srcStep, int srcStride, void* dst, int dstOffset,
            int, const unsigned char* mask, int maskBit, int count, const RCkernel* rcKernel) {
  const FirRun<T, T> line{static_cast<const T*>(src) + srcOffset, srcStep,
                          static_cast<T*>(dst) + dstOffset, Strided ? srcStride : 1, count};
  forEachRun(viewOfMask(mask, maskBit, 0).first, count, [&](int x, int length) {
    if constexpr (std::is_integral_v<T>) {
      filterIntegers<Taps>(line.part(x, length), *rcKernel, rcKernel->shift);
    } else {
      constexpr SumOrder kOrder =
          Strided || Taps != 0 ? SumOrder::kAscending : SumOrder::kRoundedSteps;
      filterFloats<kOrder>(line.part(x, length), *rcKernel);
    }
  });
}

// Whole pixels, filtered as one run of samples by the one-channel kernel; of each pixel that the
// mask selects, all but the last `kUnstored` samples are stored. Where a vector kernel rounds its
// blocks of eight and the rest differently, a sample is thus rounded alike whatever the mask
// selects and whether an alpha channel is stored or not.
template <Sample T, int kUnstored>
void ColFIRPixels(const void* src, int srcOffset, int srcStep, int stride, void* dst, int dstOffset,
                  int, const unsigned char* mask, int maskBit, int count,
                  const RCkernel* rcKernel) {
  const FirLineKernel kernel = oneChannelKernel<T>(colLines, *rcKernel);
  const FirRun<T, T> pixels{static_cast<const T*>(src) + srcOffset, srcStep,
                            static_cast<T*>(dst) + dstOffset, stride, count};
  filterSelected(pixels, stride - kUnstored, viewOfMask(mask, maskBit, 0), [&](FirRun<T, T> run) {
    kernel(run.src, 0, srcStep, 1, run.dst, 0, 1, nullptr, 0, static_cast<int>(run.count),
           rcKernel);
  });
}

template <Sample T>
constexpr FirLineKernel ColFIRAllChannels = ColFIRPixels<T, 0>;
template <Sample T>
constexpr FirLineKernel ColFIRAllButAlpha = ColFIRPixels<T, 1>;

// As ColFIR, but with no mask, shift or saturation.
template <Sample T, bool Strided, int Taps = 0>
void nmsColFIR(const void* src, int srcOffset, int srcStep, int srcStride, void* dst, int dstOffset,
               int, const unsigned char*, int, int count, const RCkernel* rcKernel) {
  const FirRun<T, RawSum<T>> line{static_cast<const T*>(src) + srcOffset, srcStep,
                                  static_cast<RawSum<T>*>(dst) + dstOffset, Strided ? srcStride : 1,
                                  count};
  if constexpr (std::is_integral_v<T>) {
    filterIntegers<Taps>(line, *rcKernel, 0);
  } else {
    // The sums after the last whole group of eight are kept as floats.
    const int tail = Strided || Taps != 0 ? 0 : count % 8;
    filterFloats<SumOrder::kAscending>(line.part(0, count - tail), *rcKernel);
    if (tail > 0) filterFloats<SumOrder::kRoundedSteps>(line.part(count - tail, tail), *rcKernel);
  }
}

template <Sample T>
void nmsColFIRAllChannels(const void* src, int srcOffset, int srcStep, int stride, void* dst,
                          int dstOffset, int, const unsigned char*, int, int count,
                          const RCkernel* rcKernel) {
  oneChannelKernel<T>(sepColLines, *rcKernel)(src, srcOffset, srcStep, 1, dst, dstOffset, 1,
                                              nullptr, 0, count * stride, rcKernel);
}

// The generic entries of colFirEntry and of sepColEntry for one sample type.
template <Sample T>
constexpr FirKernelSet kColumnFilter{ColFIR<T, false, 3>,
                                     ColFIR<T, false>,
                                     ColFIR<T, false>,
                                     anyLayout(ColFIR<T, true>),
                                     anyLayout(ColFIRAllButAlpha<T>),
                                     anyLayout(ColFIRAllChannels<T>)};
template <Sample T>
constexpr FirKernelSet kColumnPass{nmsColFIR<T, false, 3>,
                                   nmsColFIR<T, false>,
                                   nmsColFIR<T, false>,
                                   anyLayout(nmsColFIR<T, true>),
                                   anyLayout(nmsColFIRAllChannels<T>),
                                   anyLayout(nmsColFIRAllChannels<T>)};

}  // namespace zem
