// Integer FIR sums in vectors, two taps at a time. They equal the generic sums, since both wrap in
// 32 bits; taps beyond 16 bits, and short runs, take the generic code itself.
#pragma once

#include "../columnkernels.h"
#include "../rowkernels.h"
#include "simdfir.h"
#include "vector.h"

namespace zem {

using Words = simd::Vec<int16_t>;
using Ints = simd::Vec<int32_t>;

// The outputs that are summed side by side.
constexpr int kFirBlock = 2 * Words::kLanes;
using FirSums = std::array<Ints, 4>;

// The word taps of a record. Taps k and k + 1, for an even k, lie together.
struct WordTaps {
  const int32_t* plain;
  int n;
  int plainCount;
  int groupTaps;   // how many lie together before a gap
  int groupWords;  // from one such group to the next

  static WordTaps ofColumn(const RCkernel& kernel) {
    return {static_cast<const int32_t*>(kernel.taps), kernel.nTaps, roundedUp(kernel.nTaps, 2), 2,
            2};
  }

  static WordTaps ofRow(const RCkernel& kernel, int channels) {
    const int count = roundedUp(GetRowExtUsrLength(channels, kernel.nTaps), 2);
    return {static_cast<const int32_t*>(kernel.taps), kernel.nTaps, count, channels == 1 ? 4 : 2,
            channels == 1 ? 16 : 4 * roundedUp(channels, 2)};
  }

  bool areExact() const {
    return std::all_of(plain, plain + n,
                       [](int32_t tap) { return tap == static_cast<int16_t>(tap); });
  }
  int32_t bias() const { return plain[plainCount]; }

  Words pair(int k) const {
    const int word = groupTaps == 4 ? k / 4 * groupWords + k % 4 : k / 2 * groupWords;
    return Ints::splat(plain[plainCount + 2 + word / 2]).as<int16_t>();
  }
};

// Adds a * (first of the pair) + b * (second) for kFirBlock samples. 16U samples count from 32768.
template <Sample T>
void addPair(FirSums& sums, const T* a, const T* b, Words taps) {
  using V = simd::Vec<T>;
  const auto add = [&](int part, auto pairs) {
    sums[part] = sums[part] + multiplyAddPairs(pairs.template as<int16_t>(), taps);
  };
  if constexpr (sizeof(T) == 1) {
    const V low = interleaveLow(V::load(a), V::load(b)),
            high = interleaveHigh(V::load(a), V::load(b));
    add(0, widenLow(low));
    add(1, widenHigh(low));
    add(2, widenLow(high));
    add(3, widenHigh(high));
  } else {
    const auto load = [](const T* from) {
      return std::is_signed_v<T> ? V::load(from) : V{flipSign(V::load(from)).bits};
    };
    for (int half = 0; half < 2; ++half, a += V::kLanes, b += V::kLanes) {
      add(2 * half, interleaveLow(load(a), load(b)));
      add(2 * half + 1, interleaveHigh(load(a), load(b)));
    }
  }
}

template <Sample Dst>
void storeSums(Dst* dst, const FirSums& sums, int shift) {
  const auto narrowed = [&]<class T>(T, int first) {
    return simd::narrowSaturated<T>(sums[first] >> shift, sums[first + 1] >> shift);
  };
  if constexpr (sizeof(Dst) == 1) {
    simd::narrowSaturated<Dst>(narrowed(int16_t{}, 0), narrowed(int16_t{}, 2)).store(dst);
  } else if constexpr (sizeof(Dst) == 2) {
    narrowed(Dst{}, 0).store(dst);
    narrowed(Dst{}, 2).store(dst + Words::kLanes);
  } else {
    for (int part = 0; part < 4; ++part) sums[part].store(dst + part * Ints::kLanes);
  }
}

// Calls block(first) for a run of at least kFirBlock outputs. The last block overlaps the one
// before, which does no harm since no filter works in place.
template <class Block>
void forEachFirBlock(ptrdiff_t count, Block block) {
  simd::forEachWholeBlock<kFirBlock>(count, block);
}

// The most pairs of taps that a kernel holds, so that its loop over them unrolls. Where vectors are
// carried in memory, the sums of a loop that does not unroll would wait there too, tap by tap.
constexpr int kHeldPairs = simd::raw::kCarriedInMemory ? 8 : 4;

template <simd::Lane T>
simd::Carried<T> carriedOf(simd::Vec<T> value) {
  return simd::Carried<T>{value};
}

// Calls use(count, valueAt), where valueAt gives vectors. A kernel of at most kMost values is held
// beforehand: then count is a constant, so that loops over it unroll, and valueAt reads the held
// values. Each block reads them again, so where vectors are best carried in memory they are held
// as such.
template <int kMost, class Value, class Use>
void withHeld(int count, Value valueAt, Use use) {
  if constexpr (kMost == 0) {
    use(count, valueAt);
  } else if (count == kMost) {
    if constexpr (simd::raw::kCarriedInMemory) {
      using Held = decltype(carriedOf(valueAt(0)));
      [&]<size_t... k>(std::index_sequence<k...>) {
        const std::array<Held, kMost> held{Held{valueAt(static_cast<int>(k))}...};
        use(std::integral_constant<int, kMost>{}, [&](int i) { return held[i].get(); });
      }
      (std::make_index_sequence<kMost>{});
    } else {
      std::array<decltype(valueAt(0)), kMost> held;
      for (int k = 0; k < kMost; ++k) held[k] = valueAt(k);
      use(std::integral_constant<int, kMost>{}, [&](int k) { return held[k]; });
    }
  } else {
    withHeld<kMost - 1>(count, valueAt, use);
  }
}

template <Sample Src>
Ints startOfSums(const WordTaps& taps) {
  return Ints::splat(std::is_same_v<Src, uint16_t> ? taps.bias() : 0);
}

// For 16-bit samples whose taps are neighbours, one multiply-add takes two neighbouring taps of
// every second output, and no samples need to be interleaved. Pair p weights taps 2p and 2p + 1,
// but an odd last tap is the second of a pair that starts one sample before it.
template <Sample Src, Sample Dst, class Finish>
requires(sizeof(Src) == 2) void sumNeighbourBlocks(const FirRun<Src, Dst>& run,
                                                   const WordTaps& taps, Finish finish) {
  using V = simd::Vec<Src>;
  simd::runMmx<true>([=] {
    const auto load = [](const Src* from) {
      return (std::is_signed_v<Src> ? V::load(from) : V{flipSign(V::load(from)).bits})
          .template as<int16_t>();
    };
    const auto first = [&](int p) { return std::min(2 * p, taps.n - 2); };
    const auto pair = [&](int p) {
      const bool alone = 2 * p + 1 == taps.n;
      const auto low = static_cast<uint32_t>(alone ? 0 : taps.plain[2 * p]) & 0xFFFF;
      const auto high = static_cast<uint32_t>(taps.plain[alone ? 2 * p : 2 * p + 1]);
      return Ints::splat(static_cast<int32_t>(low | high << 16)).as<int16_t>();
    };
    withHeld<kHeldPairs>(taps.n - taps.n / 2, pair, [&](auto pairCount, auto pairAt) {
      forEachFirBlock(run.count, [&](ptrdiff_t i) {
        // The even outputs of each half of the block, then the odd ones.
        const Ints start = startOfSums<Src>(taps);
        FirSums parts{start, start, start, start};
        for (int p = 0; p < pairCount; ++p) {
          const Src* from = run.src + i + first(p);
          for (int part = 0; part < 4; ++part) {
            const Src* at = from + part % 2 * Words::kLanes + part / 2;
            parts[part] = parts[part] + multiplyAddPairs(load(at), pairAt(p));
          }
        }
        finish(i, FirSums{interleaveLow(parts[0], parts[2]), interleaveHigh(parts[0], parts[2]),
                          interleaveLow(parts[1], parts[3]), interleaveHigh(parts[1], parts[3])});
      });
    });
  });
}

// Calls finish(first, sums) for each block of a run. An odd last tap is paired with 0, and reads
// its own samples twice.
template <Sample Src, Sample Dst, class Finish>
void sumBlocks(const FirRun<Src, Dst>& run, const WordTaps& taps, Finish finish) {
  if constexpr (sizeof(Src) == 2) {
    if (run.tapStep == ptrdiff_t{sizeof(Src)} && taps.n >= 2) {
      return sumNeighbourBlocks(run, taps, finish);
    }
  }
  simd::runMmx<true>([=] {
    const auto pair = [&](int p) { return taps.pair(2 * p); };
    withHeld<kHeldPairs>(taps.n - taps.n / 2, pair, [&](auto pairCount, auto pairAt) {
      forEachFirBlock(run.count, [&](ptrdiff_t i) {
        const Ints start = startOfSums<Src>(taps);
        FirSums sums{start, start, start, start};
        for (int p = 0; p < pairCount; ++p) {
          addPair(sums, run.tap(2 * p) + i, run.tap(std::min(2 * p + 1, taps.n - 1)) + i,
                  pairAt(p));
        }
        finish(i, sums);
      });
    });
  });
}

// Whether every sum of these taps over 8-bit samples fits a word. Word products and sums wrap, so
// they then give it exactly.
template <Sample Src>
requires(sizeof(Src) == 1) bool sumsFitWords(const WordTaps& taps) {
  int64_t highest = 0, lowest = 0;
  for (int k = 0; k < taps.n; ++k) {
    const int64_t tap = taps.plain[k];
    highest += tap * (tap > 0 ? kHighest<Src> : kLowest<Src>);
    lowest += tap * (tap > 0 ? kLowest<Src> : kHighest<Src>);
  }
  return highest <= kHighest<int16_t> && lowest >= kLowest<int16_t>;
}

// The same sums as sumBlocks, for 8-bit samples whose sums fit words: a tap at a time, on all the
// samples of a vector.
template <Sample Src, Sample Dst, class Finish>
requires(sizeof(Src) == 1) void sumWordBlocks(const FirRun<Src, Dst>& run, const WordTaps& taps,
                                              Finish finish) {
  static_assert(kFirBlock == simd::Vec<Src>::kLanes);
  simd::runMmx<true>([=] {
    const auto sumWith = [&](auto tapCount, auto tapAt) {
      forEachFirBlock(run.count, [&](ptrdiff_t i) {
        Words low = Words::zero(), high = Words::zero();
        for (int k = 0; k < tapCount; ++k) {
          const auto samples = simd::Vec<Src>::load(run.tap(k) + i);
          low = low + widenLow(samples) * tapAt(k);
          high = high + widenHigh(samples) * tapAt(k);
        }
        finish(i, FirSums{widenLow(low), widenHigh(low), widenLow(high), widenHigh(high)});
      });
    };
    withHeld<2 * kHeldPairs>(
        taps.n, [&](int k) { return Words::splat(static_cast<int16_t>(taps.plain[k])); }, sumWith);
  });
}

template <Sample Src, Sample Dst>
[[gnu::noinline, gnu::flatten]] void filterWords(const FirRun<Src, Dst> run, const WordTaps taps,
                                                 int shift) {
  if (run.count < kFirBlock || !taps.areExact()) {
    return sumIntegers(run, reinterpret_cast<const uint32_t*>(taps.plain), taps.n, shift);
  }
  // By value, as every finish of the sums: the work of runMmx holds a copy, whose values stay in
  // registers, where a reference would be read again after each block's stores.
  const auto store = [dst = run.dst, shift = shift & 31](ptrdiff_t i, const FirSums& sums) {
    storeSums(dst + i, sums, shift);
  };
  if constexpr (sizeof(Src) == 1) {
    if (sumsFitWords<Src>(taps)) return sumWordBlocks(run, taps, store);
  }
  sumBlocks(run, taps, store);
}

// Lines of fewer samples than this take the generic build's kernel of the same slot, whose sums
// are the same: on a few dozen samples, what the vector kernels cost before their first block (the
// record of the line, the checks of the taps, the MMX work) outweighs the sums themselves. Those
// are the lines of small images and of the border bands.
constexpr int64_t kShortLine = 64;

template <FirLineKernel kGeneric, void (*kVector)(const FirLine&)>
void filterLine(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                int dstOffset, const unsigned char* mask, int maskBit, int count,
                const RCkernel* rcKernel) {
  if (int64_t{count} * srcStride < kShortLine) {
    return kGeneric(src, srcOffset, srcStep, srcStride, dst, dstOffset, srcStride, mask, maskBit,
                    count, rcKernel);
  }
  kVector({src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

template <Sample T, ProcessingKind kKind>
void filterRow(const FirLine& line) {
  const int stride = kKind == kAlone ? 1 : line.stride;
  filterSelected(line.run<T, T>(stride * ptrdiff_t{sizeof(T)}, stride),
                 stride - (kKind == kAllButAlpha), line.selected(), [&](FirRun<T, T> run) {
                   filterWords(run, WordTaps::ofRow(line.kernel, stride), line.kernel.shift);
                 });
}

// Raw 32-bit sums take neither a mask nor a shift.
template <Sample Src, Sample Dst>
void filterColumns(const FirLine& line) {
  constexpr bool kRaw = sizeof(Dst) == 4;
  filterSelected(line.run<Src, Dst>(line.srcStep, 1), 1, kRaw ? MaskView{} : line.selected(),
                 [&](FirRun<Src, Dst> run) {
                   filterWords(run, WordTaps::ofColumn(line.kernel), kRaw ? 0 : line.kernel.shift);
                 });
}

// Calls visit(i, a, b) with the two vectors of samples from i on, for at least Words::kLanes of
// them.
template <class Visit>
void forEachIntPair(const int32_t* samples, ptrdiff_t count, Visit visit) {
  const auto visitAt = [&](ptrdiff_t i) {
    visit(i, Ints::load(samples + i), Ints::load(samples + i + Ints::kLanes));
  };
  simd::forEachWholeBlock<Words::kLanes>(count, visitAt);
}

// False if some sample does not fit a word. It gives up after the first stretch of kFitStretch
// samples that holds one, so a row of wide sums costs little more than that stretch.
constexpr ptrdiff_t kFitStretch = 64;

inline bool narrowIfAllFit(const int32_t* samples, int16_t* words, ptrdiff_t count) {
  return simd::runMmx([=] {
    const Ints half = Ints::splat(0x8000);
    for (ptrdiff_t first = 0; first < count; first += kFitStretch) {
      simd::Carried<int32_t> seen{Ints::zero()};
      const ptrdiff_t end = std::min(first + kFitStretch, count);
      for (ptrdiff_t i = first; i < end; i += Words::kLanes) {
        const ptrdiff_t at = std::min(i, count - Words::kLanes);
        const Ints a = Ints::load(samples + at), b = Ints::load(samples + at + Ints::kLanes);
        simd::narrowSaturated<int16_t>(a, b).store(words + at);
        seen = seen.get() | (a + half) | (b + half);
      }
      if (!std::ranges::all_of((seen.get() >> 16).lanes(),
                               [](int32_t high) { return high == 0; })) {
        return false;
      }
    }
    return true;
  });
}

// The second pass of the separable filter, for a stretch of 32-bit samples. Where they all fit
// words, the word sums give them. Otherwise, with sample = 2^16 high + low, both signed words, the
// high words add only the low 16 bits of their own sum. That split costs a pass of its own, which
// the pairs of taps repay only beyond kFewRawTaps: fewer take the generic sums.
constexpr ptrdiff_t kRawStretch = 512;
constexpr ptrdiff_t kRawReach = 256;
constexpr int kFewRawTaps = 5;

// The word sums of `count` outputs over samples `step` apart, which wrap, so that their order
// changes nothing. A kernel of up to 2 * kHeldPairs taps unrolls, and its sums stay in registers
// from tap to tap; a longer one, where vectors are carried in memory, meets four products before
// they reach the sum. Called within MMX work.
inline void sumWordProducts(const int16_t* samples, ptrdiff_t step, const WordTaps& taps,
                            ptrdiff_t count, int16_t* sums) {
  const auto tapAt = [&](int k) { return Words::splat(static_cast<int16_t>(taps.plain[k])); };
  withHeld<2 * kHeldPairs>(taps.n, tapAt, [&](auto tapCount, auto heldTap) {
    simd::forEachWholeBlock<Words::kLanes>(count, [&](ptrdiff_t i) {
      const auto product = [&](int k) { return Words::load(samples + i + k * step) * heldTap(k); };
      if constexpr (std::is_same_v<decltype(tapCount), int>) {
        simd::Carried<int16_t> carried{Words::zero()};
        int k = 0;
        for (; k <= tapCount - 4; k += 4)
          carried =
              carried.get() + ((product(k) + product(k + 1)) + (product(k + 2) + product(k + 3)));
        for (; k < tapCount; ++k) carried = carried.get() + product(k);
        carried.get().store(sums + i);
      } else {
        Words sum = product(0);
        for (int k = 1; k < tapCount; ++k) sum = sum + product(k);
        sum.store(sums + i);
      }
    });
  });
}

template <Sample T, int Taps>
[[gnu::noinline]] void filterRawStretch(const FirRun<int32_t, T> run, const WordTaps taps,
                                        const RCkernel& kernel) {
  const int shift = kernel.shift;
  const ptrdiff_t step = run.tapStep / ptrdiff_t{sizeof(int32_t)};
  const ptrdiff_t samples = run.count + (taps.n - 1) * step;
  std::array<int16_t, kRawStretch + kRawReach> lows, highs;
  const FirRun<int16_t, T> lowRun{lows.data(), run.tapStep / 2, run.dst, 1, run.count};
  if (narrowIfAllFit(run.src, lows.data(), samples)) return filterWords(lowRun, taps, shift);
  if (taps.n <= kFewRawTaps) return filterIntegers<Taps>(run, kernel, shift);

  simd::runMmx<true>([&] {
    forEachIntPair(run.src, samples, [&](ptrdiff_t i, Ints a, Ints b) {
      simd::narrowSaturated<int16_t>(a << 16 >> 16, b << 16 >> 16).store(&lows[i]);
      const Ints half = Ints::splat(0x8000);
      simd::narrowSaturated<int16_t>((a + half) >> 16, (b + half) >> 16).store(&highs[i]);
    });
    std::array<int16_t, kRawStretch> highSums;
    sumWordProducts(highs.data(), step, taps, run.count, highSums.data());
    sumBlocks(lowRun, taps, [&](ptrdiff_t i, FirSums sums) {
      for (ptrdiff_t half = 0; half < 2; ++half) {
        const Words high = Words::load(&highSums[i + half * Words::kLanes]);
        sums[2 * half] = sums[2 * half] + interleaveLow(Words::zero(), high).as<int32_t>();
        sums[2 * half + 1] = sums[2 * half + 1] + interleaveHigh(Words::zero(), high).as<int32_t>();
      }
      storeSums(run.dst + i, sums, shift & 31);
    });
  });
}

// For one channel, or all channels of a pixel.
template <Sample T, int Taps>
void filterRawSums(const void* src, int srcOffset, int srcStep, int stride, void* dst,
                   int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                   const RCkernel* rcKernel) {
  if (int64_t{count} * stride < kShortLine) {
    constexpr FirLineKernel kGeneric[] = {RowFIR<int32_t, T, 1, kAlone, Taps>,
                                          RowFIR<int32_t, T, 0, kAllChannels>};
    return kGeneric[stride != 1](src, srcOffset, srcStep, stride, dst, dstOffset, stride, mask,
                                 maskBit, count, rcKernel);
  }
  const FirLine line{src,       srcOffset, srcStep, stride, dst,
                     dstOffset, mask,      maskBit, count,  *rcKernel};
  const WordTaps taps = WordTaps::ofRow(*rcKernel, stride);
  const bool inVectors = taps.areExact() && int64_t{taps.n} * stride <= kRawReach;
  filterSelected(line.run<int32_t, T>(stride * ptrdiff_t{sizeof(int32_t)}, stride), stride,
                 line.selected(), [&](FirRun<int32_t, T> run) {
                   for (ptrdiff_t i = 0; i < run.count; i += kRawStretch) {
                     const FirRun part = run.part(i, std::min(run.count - i, kRawStretch));
                     if (inVectors && part.count >= kFirBlock) {
                       filterRawStretch<T, Taps>(part, taps, *rcKernel);
                     } else {
                       filterIntegers<Taps>(part, *rcKernel, rcKernel->shift);
                     }
                   }
                 });
}

}  // namespace zem
