// The window sums of the generic FIR kernels, and the walk that stores only the outputs that a mask
// selects. Rows and columns differ only in the step from one sample of a window to the next. Only
// the real taps are summed: padding would turn an infinity beside the window into NaN.
#pragma once

#include <type_traits>

#include "guards.h"
#include "masks.h"
#include "zem/fir.h"

namespace zem {

// The stored form of the taps: reversed, and padded with zeros to `length` words.
inline void* storeTaps(const int* callerTaps, int n, int length) {
  Buffer<int> taps{length};
  if (!taps) return nullptr;
  std::fill(std::reverse_copy(callerTaps, callerTaps + n, taps.data()), taps.data() + length, 0);
  return taps.release();
}

// What the first pass of the separable filter leaves for the second.
template <Sample T>
using RawSum = std::conditional_t<std::is_integral_v<T>, int32_t, float>;

// `count` outputs and their windows, each `stride` samples after the last.
template <Sample Src, Sample Dst>
struct FirRun {
  const Src* src;
  ptrdiff_t tapStep;  // in bytes
  Dst* dst;
  ptrdiff_t stride;
  ptrdiff_t count;

  // Sample k of the first window.
  const Src* tap(ptrdiff_t k) const {
    return reinterpret_cast<const Src*>(reinterpret_cast<const char*>(src) + k * tapStep);
  }

  FirRun part(ptrdiff_t first, ptrdiff_t length) const {
    return {src + first * stride, tapStep, dst + first * stride, stride, length};
  }

  FirRun channel(int c) const { return {src + c, tapStep, dst + c, stride, count}; }

  // Every sample of the run's pixels, as one run without gaps.
  FirRun flattened() const { return {src, tapStep, dst, 1, count * stride}; }
};

// filter(run) takes runs without gaps. If only some pixels or channels are wanted, it writes to a
// work row, of which those are stored. Each run starts a multiple of eight samples after the first,
// so a kernel that works in blocks of eight rounds every output as it would without the mask.
template <Sample Src, Sample Dst, class Filter>
void filterSelected(FirRun<Src, Dst> pixels, int channels, MaskView mask, Filter filter) {
  if (!mask && channels == pixels.stride) return filter(pixels.flattened());
  constexpr ptrdiff_t kWorkPixels = 128;
  Dst work[kWorkPixels * kMaxChannels];
  for (ptrdiff_t x = 0; x < pixels.count; x += kWorkPixels) {
    const FirRun part = pixels.part(x, std::min(pixels.count - x, kWorkPixels));
    filter(FirRun<Src, Dst>{part.src, part.tapStep, work, 1, part.count * part.stride});
    storeRowMasked(part.dst, part.stride, work, part.stride, channels, static_cast<int>(part.count),
                   mask.at(x, 0).first);
  }
}

// ---- Integers. Sums are unsigned so that they wrap, and their order does not matter. ----

template <Sample Dst>
Dst finishSum(uint32_t sum, int shift) {
  return saturate<Dst>(static_cast<int32_t>(sum) >> (shift & 31));
}

// Any number of taps. Taking one tap at a time over a block of outputs lets the loops vectorise.
template <Sample Src, Sample Dst>
void sumIntegers(FirRun<Src, Dst> run, const uint32_t* taps, int nTaps, int shift) {
  constexpr ptrdiff_t kBlock = 256;
  uint32_t sums[kBlock];
  for (ptrdiff_t first = 0; first < run.count; first += kBlock) {
    const FirRun block = run.part(first, std::min(kBlock, run.count - first));
    std::fill_n(sums, block.count, 0);
    for (int k = 0; k < nTaps; ++k) {
      const Src* samples = block.tap(k);
      const uint32_t tap = taps[k];
      for (ptrdiff_t i = 0; i < block.count; ++i) sums[i] += tap * samples[i * run.stride];
    }
    for (ptrdiff_t i = 0; i < block.count; ++i) {
      block.dst[i * run.stride] = finishSum<Dst>(sums[i], shift);
    }
  }
}

// Exactly `Taps` taps, over a run without gaps.
template <int Taps, Sample Src, Sample Dst>
void sumFewIntegers(FirRun<Src, Dst> run, const uint32_t* storedTaps, int shift) {
  uint32_t taps[Taps];
  std::copy_n(storedTaps, Taps, taps);
  for (ptrdiff_t i = 0; i < run.count; ++i) {
    uint32_t sum = 0;
    for (int k = 0; k < Taps; ++k) sum += taps[k] * run.tap(k)[i];
    run.dst[i] = finishSum<Dst>(sum, shift);
  }
}

// `Taps` is the count that a one-channel kernel is built for, or 0 for any.
template <int Taps, Sample Src, Sample Dst>
void filterIntegers(FirRun<Src, Dst> run, const RCkernel& kernel, int shift) {
  const auto* taps = static_cast<const uint32_t*>(kernel.taps);
  if constexpr (Taps != 0) {
    if (kernel.nTaps == Taps) return sumFewIntegers<Taps>(run, taps, shift);
  }
  sumIntegers(run, taps, kernel.nTaps, shift);
}

// ---- Floats. Products are exact in extended precision, so only the additions can round. ----

enum class SumOrder {
  kAscending,
  kDescending,
  kInterleaved,   // two running sums that take the taps in turn
  kRoundedSteps,  // ascending, and rounded to float after each tap
};

// A float as a long double that the compiler does not know to be a float. Of a product of two known
// floats that is rounded to a float, it may make a float product, and where floats are summed in
// SSE registers that product rounds by the SSE unit's own mode, which the caller may have set apart
// from the x87's, and flushes tiny values if the caller asked that of SSE.
inline long double unknownFloat(float value) {
  const volatile long double opaque = value;
  return opaque;
}

template <SumOrder Order, class Product>
long double sumProducts(int n, Product product) {
  long double sum = 0;
  if constexpr (Order == SumOrder::kDescending) {
    for (int k = n - 1; k >= 0; --k) sum += product(k);
  } else if constexpr (Order == SumOrder::kInterleaved) {
    long double second = 0;
    if (n % 2 != 0) sum = product(0);
    for (int k = n % 2; k < n; k += 2) {
      sum += product(k);
      second += product(k + 1);
    }
    sum += second;
  } else {
    sum = product(0);
    for (int k = 1; k < n; ++k) sum += product(k);
  }
  return sum;
}

// Sums rounded to float after each tap. Each tap goes over a block of outputs in turn: a sum that
// is rounded by a store and read back after every tap would make each output wait for its own
// previous addition, where a block keeps many of them under way.
inline void filterRoundedSteps(FirRun<float, float> run, const RCkernel& kernel) {
  constexpr ptrdiff_t kBlock = 256;
  const auto* taps = static_cast<const float*>(kernel.taps);
  // In memory, so that every sum is rounded to float, whatever precision the registers keep.
  volatile float sums[kBlock];
  const long double firstTap = unknownFloat(taps[0]);
  for (ptrdiff_t first = 0; first < run.count; first += kBlock) {
    const FirRun block = run.part(first, std::min(kBlock, run.count - first));
    const auto product = [&](int k, ptrdiff_t i) {
      return static_cast<long double>(taps[k]) * block.tap(k)[i * run.stride];
    };
    for (ptrdiff_t i = 0; i < block.count; ++i) {
      sums[i] = static_cast<float>(firstTap * block.tap(0)[i * run.stride]);
    }
    for (int k = 1; k < kernel.nTaps; ++k) {
      for (ptrdiff_t i = 0; i < block.count; ++i) {
        sums[i] = static_cast<float>(sums[i] + product(k, i));
      }
    }
    for (ptrdiff_t i = 0; i < block.count; ++i) block.dst[i * run.stride] = sums[i];
  }
}

template <SumOrder Order>
void filterFloats(FirRun<float, float> run, const RCkernel& kernel) {
  if constexpr (Order == SumOrder::kRoundedSteps) {
    filterRoundedSteps(run, kernel);
  } else {
    const auto* taps = static_cast<const float*>(kernel.taps);
    // In ascending order the sum of a kernel of one tap is that tap's product alone.
    const long double firstTap = unknownFloat(taps[0]);
    // With SSE on i386, clang loaded the samples of one tap as vectors and moved them to the x87
    // one at a time through the stack, in 1.5 times the time of plain loads.
    const auto filter = [&](auto nTaps) {
#ifdef __clang__
#pragma clang loop vectorize(disable)
#endif
      for (ptrdiff_t i = 0; i < run.count; ++i) {
        run.dst[i * run.stride] = static_cast<float>(sumProducts<Order>(nTaps, [&](int k) {
          const long double tap = Order == SumOrder::kAscending && k == 0
                                      ? firstTap
                                      : static_cast<long double>(taps[k]);
          return tap * run.tap(k)[i * run.stride];
        }));
      }
    };
    // The common short kernels with their taps unrolled: a loop of two or four passes for each
    // sample ran up to 1.4 times slower or faster by where the linker happened to place it.
    switch (kernel.nTaps) {
      case 3: return filter(std::integral_constant<int, 3>{});
      case 5: return filter(std::integral_constant<int, 5>{});
      default: return filter(kernel.nTaps);
    }
  }
}

}  // namespace zem
