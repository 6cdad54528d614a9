// One row of a 3 x 3 or 5 x 5 convolution of bytes, in vectors of 16- or 32-bit sums.
#pragma once

#include "convslot.h"
#include "vector.h"
#include "vectorstores.h"

namespace zem::simd {

using ByteVector = Vec<uint8_t>;

// Two 16-bit taps in turn, for multiplyAddPairs.
inline Vec<int16_t> tapPair(int first, int second) {
  return interleaveLow(Vec<int16_t>::splat(static_cast<int16_t>(first)),
                       Vec<int16_t>::splat(static_cast<int16_t>(second)));
}

// The sums of a vector of bytes under kTaps taps. samples(k) loads the bytes under tap k.
template <Lane Sum, int kTaps>
class ByteSums;

template <int kTaps>
class ByteSums<int16_t, kTaps> {
 public:
  explicit ByteSums(const int* taps) {
    for (int k = 0; k < kTaps; ++k) taps_[k] = Vec<int16_t>::splat(static_cast<int16_t>(taps[k]));
  }

  // The lower and the upper half of the sums, shifted.
  template <class Samples>
  std::array<Vec<int16_t>, 2> words(Samples samples, int shift) const {
    Vec<int16_t> low = Vec<int16_t>::zero(), high = low;
#pragma GCC unroll 25
    for (int k = 0; k < kTaps; ++k) {
      const ByteVector bytes = samples(k);
      low = low + widenLow(bytes) * taps_[k];
      high = high + widenHigh(bytes) * taps_[k];
    }
    return {low >> std::min(shift, 15), high >> std::min(shift, 15)};
  }

 private:
  Vec<int16_t> taps_[kTaps];
};

template <int kTaps>
class ByteSums<int32_t, kTaps> {
 public:
  explicit ByteSums(const int* taps) {
    for (int k = 0; k < kTaps; k += 2)
      pairs_[k / 2] = tapPair(taps[k], k + 1 < kTaps ? taps[k + 1] : 0);
  }

  // The lower and the upper half of the sums, shifted and then saturated.
  template <class Samples>
  std::array<Vec<int16_t>, 2> words(Samples samples, int shift) const {
    Vec<int32_t> a = Vec<int32_t>::zero(), b = a, c = a, d = a;
#pragma GCC unroll 13
    for (int k = 0; k < kTaps; k += 2) {
      const ByteVector first = samples(k), second = samples(std::min(k + 1, kTaps - 1));
      const ByteVector low = interleaveLow(first, second), high = interleaveHigh(first, second);
      a = a + multiplyAddPairs(widenLow(low), pairs_[k / 2]);
      b = b + multiplyAddPairs(widenHigh(low), pairs_[k / 2]);
      c = c + multiplyAddPairs(widenLow(high), pairs_[k / 2]);
      d = d + multiplyAddPairs(widenHigh(high), pairs_[k / 2]);
    }
    return {narrowSaturated<int16_t>(a >> shift, b >> shift),
            narrowSaturated<int16_t>(c >> shift, d >> shift)};
  }

 private:
  Vec<int16_t> pairs_[(kTaps + 1) / 2];
};

// Stores the shifted sums, which fit Sum, as saturated bytes or as words. Where there is a mask,
// bytes are stored only if theirs is 255, and words in whole vectors unless all of theirs are 0.
// In the SSE build a masked byte store writes the chosen bytes alone, and no other byte even with
// its own value, so another writer may share the row.
template <Lane Sum, int kSide, int kPixelStep, Lane Out>
[[gnu::noinline, gnu::flatten]] void convolveBytes(const void* src, int srcStep, Out* dst, int len,
                                                   const int* taps, int shift,
                                                   const uint8_t* mask) {
  constexpr int kTaps = kSide * kSide, kLanes = ByteVector::kLanes;
  const auto under = [=](int k) {
    return rowBelow<uint8_t>(src, k / kSide, srcStep) + k % kSide * kPixelStep;
  };
  if (len < kLanes) {
    for (int i = 0; i < len; ++i) {
      if (mask && !mask[i]) continue;
      int sum = 0;
#pragma GCC unroll 25
      for (int k = 0; k < kTaps; ++k) sum += taps[k] * under(k)[i];
      dst[i] = saturate<Out>(sum >> shift);
    }
    return;
  }

  constexpr int kPrefetchAhead = 32;
  runMmx<true>([=] {
    const ByteSums<Sum, kTaps> sums{taps};
    forEachWholeBlock<kLanes>(len, [&](ptrdiff_t i) {
      if (mask && topBits(ByteVector::load(mask + i)) == 0) return;
      prefetchOnce(under(kTaps - kSide) + i, kPrefetchAhead);
      const auto words = sums.words([&](int k) { return ByteVector::load(under(k) + i); }, shift);
      if constexpr (sizeof(Out) == 1) {
        const ByteVector bytes = narrowSaturated<uint8_t>(words[0], words[1]);
        if (mask) {
          storeSelected(dst + i, bytes, ByteVector::load(mask + i), Whole<kLanes>{});
        } else {
          bytes.store(dst + i);
        }
      } else {
        words[0].store(dst + i);
        words[1].store(dst + i + kLanes / 2);
      }
    });
  });
  if (sizeof(Out) == 1 && mask) storeFence();
}

}  // namespace zem::simd
