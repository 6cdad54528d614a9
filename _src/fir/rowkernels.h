// The generic row kernels, of the row filter and of the separable filter's second pass.
#pragma once

#include "dispatch.h"
#include "masks.h"
#include "sums.h"

namespace zem {

// The order of a float kernel's additions. `Stride` is 0 for any but 1, 3 and 4.
template <int Stride, ProcessingKind Kind>
constexpr SumOrder kRowOrder = Stride < 3       ? SumOrder::kAscending
                               : Kind == kAlone ? SumOrder::kInterleaved
                                                : SumOrder::kDescending;

template <Sample Src, Sample Dst, int Stride, ProcessingKind Kind, int Taps = 0>
void RowFIR(const void* src, int srcOffset, int, int srcStride, void* dst, int dstOffset, int,
            const unsigned char* mask, int maskBit, int count, const RCkernel* rcKernel) {
  const int stride = Stride != 0 ? Stride : srcStride;
  const FirRun<Src, Dst> line{static_cast<const Src*>(src) + srcOffset,
                              stride * ptrdiff_t{sizeof(Src)}, static_cast<Dst*>(dst) + dstOffset,
                              stride, count};
  const auto filter = [&](FirRun<Src, Dst> run) {
    if constexpr (std::is_integral_v<Src>) {
      filterIntegers<Taps>(run, *rcKernel, rcKernel->shift);
    } else if (Stride == 1 && Taps == 0 && count % 2 != 0 && run.dst == line.dst) {
      // The first output of an odd count is summed like one channel of several.
      filterFloats<SumOrder::kInterleaved>(run.part(0, 1), *rcKernel);
      filterFloats<SumOrder::kAscending>(run.part(1, run.count - 1), *rcKernel);
    } else {
      filterFloats<kRowOrder<Stride, Kind>>(run, *rcKernel);
    }
  };
  forEachRun(viewOfMask(mask, maskBit, 0).first, count, [&](int x, int length) {
    const FirRun run = line.part(x, length);
    if (Kind == kAllChannels) return filter(run.flattened());
    for (int c = 0; c < (Kind == kAlone ? 1 : stride - 1); ++c) filter(run.channel(c));
  });
}

template <Sample Src, Sample Dst, ProcessingKind Kind>
constexpr FirKernelSet::ByLayout kRowLayouts{RowFIR<Src, Dst, 3, Kind>, RowFIR<Src, Dst, 4, Kind>,
                                             RowFIR<Src, Dst, 0, Kind>};

template <Sample Src, Sample Dst>
constexpr FirKernelSet kRowKernels{
    RowFIR<Src, Dst, 1, kAlone, 3>,      RowFIR<Src, Dst, 1, kAlone, 5>,
    RowFIR<Src, Dst, 1, kAlone>,         kRowLayouts<Src, Dst, kAlone>,
    kRowLayouts<Src, Dst, kAllButAlpha>, kRowLayouts<Src, Dst, kAllChannels>};

// The generic entries of rowFirEntry and of sepRowEntry for one sample type.
template <Sample T>
constexpr FirKernelSet kRowFilter = kRowKernels<T, T>;
template <Sample T>
constexpr FirKernelSet kRowPass = kRowKernels<RawSum<T>, T>;

}  // namespace zem
