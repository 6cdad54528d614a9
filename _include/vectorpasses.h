// The passes of the fixed filters in vectors, for any sample type. Their arguments are those of
// fixedpasses.h.
#pragma once

#include <cstring>

#include "fixedpasses.h"
#include "vector.h"
#include "vectorfloat.h"
#include "vectorstores.h"
#include "views.h"
#include "x87control.h"

namespace zem::simd {

#ifdef _ZEM_XR2
template <bool kRoundedByX87 = false>
using PassLanes = Floats;
using PassFloats = Floats;
#else
// The plain float lanes, with the same results, for the passes of the MMX build: there the
// compiler leaves each operation of Floats, and the clamp before a conversion, as a call for each
// block, which costs more than the block. Forcing those inline everywhere slows other work.
// With kRoundedByX87 the x87 already rounds each result to a float (see SinglePrecision), and no
// store need do it.
template <bool kRoundedByX87 = false>
struct PassLanes {
  static constexpr int kLanes = Floats::kLanes;
  Floats::Lanes bits;

  static PassLanes splat(float value) { return {{value, value, value, value}}; }

  // A row's tail goes lane by lane, each lane put together in registers: through a copy of a
  // variable length, and a whole vector loaded back from it, as Floats::load and store take it,
  // each load waited for its stores, which cost short rows more than their sums.
  template <Sample T>
  static PassLanes load(const T* from, auto lanes) {
    if constexpr (std::is_same_v<decltype(lanes), int>) {
      const auto lane = [&](int i) {
        float value = 0;
        if (i >= lanes) return value;
        if constexpr (std::is_floating_point_v<T>) {
          std::memcpy(&value, from + i, sizeof value);
        } else {
          value = roundedTo<float>(from[i]);
        }
        return value;
      };
      return {{lane(0), lane(1), lane(2), lane(3)}};
    } else {
      return {Floats::load(from, lanes).bits};
    }
  }

  void store(float* to, auto lanes) const {
    if constexpr (std::is_same_v<decltype(lanes), int>) {
      for (int i = 0; i < lanes; ++i) std::memcpy(to + i, &bits[i], sizeof(float));
    } else {
      Floats{bits}.store(to, lanes);
    }
  }
};

using PassFloats = PassLanes<>;

template <bool kRoundedByX87, class Op>
[[gnu::always_inline]] inline PassLanes<kRoundedByX87> mapPassLanes(PassLanes<kRoundedByX87> a,
                                                                    PassLanes<kRoundedByX87> b,
                                                                    Op op) {
  for (int i = 0; i < Floats::kLanes; ++i) {
    if constexpr (kRoundedByX87) {
      a.bits[i] = op(a.bits[i], b.bits[i]);
    } else {
      a.bits[i] = roundedTo<float>(op(a.bits[i], b.bits[i]));
    }
  }
  return a;
}

template <bool kRoundedByX87>
[[gnu::always_inline]] inline PassLanes<kRoundedByX87> operator+(PassLanes<kRoundedByX87> a,
                                                                 PassLanes<kRoundedByX87> b) {
  return mapPassLanes(a, b, [](float x, float y) { return x + y; });
}
template <bool kRoundedByX87>
[[gnu::always_inline]] inline PassLanes<kRoundedByX87> operator-(PassLanes<kRoundedByX87> a,
                                                                 PassLanes<kRoundedByX87> b) {
  return mapPassLanes(a, b, [](float x, float y) { return x - y; });
}
template <bool kRoundedByX87>
[[gnu::always_inline]] inline PassLanes<kRoundedByX87> operator*(PassLanes<kRoundedByX87> a,
                                                                 PassLanes<kRoundedByX87> b) {
  return mapPassLanes(a, b, [](float x, float y) { return x * y; });
}

// What inRangeOfSample and then a truncation make of `value`, from its bits: on the x87, whose
// comparisons of random results branch the wrong way half the time, in integers that select.
template <Sample T>
[[gnu::always_inline]] inline T truncatedInRangeOfSample(float value) {
  constexpr int kFraction = std::numeric_limits<float>::digits - 1;
  constexpr int kBias = std::numeric_limits<float>::max_exponent - 1;
  constexpr uint32_t kHidden = uint32_t{1} << kFraction;
  constexpr int kOne = kBias, kBeyond = kBias + 31;  // the exponent fields of 1 and 2^31
  constexpr int32_t kLow = kLowest<T>;
  constexpr int32_t kHigh =
      sizeof(T) == 4 ? static_cast<int32_t>(kHighestIntFloat) : int32_t{kHighest<T>};
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t fraction = bits & (kHidden - 1);
  const int exponent = static_cast<int>(bits >> kFraction & 0xFF);
  const uint32_t negative = bits >> 31;
  // The significand at the top of 32 bits, moved down to its units: below 1 nothing is left.
  const uint32_t top = (fraction | kHidden) << (31 - kFraction);
  const int shift = std::max(kBeyond - exponent, 0) & 31;
  const uint32_t magnitude = exponent >= kOne ? top >> shift : 0;
  int32_t number = static_cast<int32_t>((magnitude ^ (0U - negative)) + negative);
  // From 2^31 on, infinities among them, a value saturates; a NaN gives 0.
  number = exponent >= kBeyond ? (negative != 0 ? kLow : kHigh) : number;
  number = exponent == 0xFF && fraction != 0 ? 0 : number;
  return static_cast<T>(std::clamp(number, kLow, kHigh));
}

// What inRangeOfSample and then a conversion in the rounding mode in force make of a 32-bit
// `value`: the conversion as it is, whose result the value's bits then mend where it overflowed
// or was a NaN. The conversion ignores the x87's precision field.
template <Sample T>
[[gnu::always_inline]] inline T roundedInRangeOfSample(float value) {
  static_assert(std::is_same_v<T, int32_t>);
  constexpr uint32_t kSign = uint32_t{1} << 31;
  constexpr uint32_t kBeyond = std::bit_cast<uint32_t>(0x1p31F);
  constexpr uint32_t kInfinity = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t magnitude = bits & ~kSign;
  int32_t number = static_cast<int32_t>(std::lrint(value));
  // No float lies between kHighestIntFloat and 2^31.
  const int32_t limit = (bits & kSign) != 0 ? kLowest<T> : static_cast<int32_t>(kHighestIntFloat);
  number = magnitude >= kBeyond ? limit : number;
  return magnitude > kInfinity ? 0 : number;
}

// storeConverted, lane by lane: inRangeOf's clamp, and then its conversion.
template <bool kRound, Sample T, bool kRoundedByX87>
[[gnu::always_inline]] inline void storeConverted(T* to, PassLanes<kRoundedByX87> values,
                                                  int count) {
  if constexpr (std::is_floating_point_v<T>) {
    Floats{values.bits}.store(to, count);
  } else if constexpr (!kRound && kOnX87<float>) {
    for (int i = 0; i < count; ++i) to[i] = truncatedInRangeOfSample<T>(values.bits[i]);
  } else if constexpr (kOnX87<float>) {
    for (int i = 0; i < count; ++i) to[i] = roundedInRangeOfSample<T>(values.bits[i]);
  } else {
    for (float& value : values.bits) value = inRangeOfSample<T>(value);
    convertLanes<kRound>(to, Floats{values.bits}, count);
  }
}
#endif

// Runs a pass's walk with every call within it inlined, as runMmx<true> runs it where the vectors
// are MMX registers. Where they are not, runMmx runs the walk in line and flattens nothing, and the
// compiler left the step of a partial block, and each of its loads, as calls of their own: on small
// images, where every block of a row is partial, they cost more than the sums. The 5 x 5 passes
// take it, and their short rows skip the search for whole lines to stream; the other passes keep
// runMmx's walk, which on long rows ran up to 1.15 times faster.
template <class Walk>
[[gnu::noinline, gnu::flatten]] void runFlattened(const Walk& walk) {
  walk();
}

template <bool kFlattened, class Walk>
[[gnu::always_inline]] inline void runPassWalk(const Walk& walk) {
  if constexpr (raw::kInMmxRegisters || !kFlattened) {
    runMmx<true>(walk);
  } else {
    runFlattened(walk);
  }
}

// The sums of samples T: in integers of twice the width or, for 32 bits, in floats. kToImage is
// false where the outputs go to a work row that is read straight back.
template <Sample T, bool kToImage = true>
struct FilterLanes {
  using SampleType = T;

  static constexpr bool kInFloats = sizeof(T) == 4;
  using Work =
      std::conditional_t<kInFloats, float, std::conditional_t<sizeof(T) == 1, int16_t, int32_t>>;
#ifdef _ZEM_XR2
  static constexpr bool kRoundedByX87 = false;
#else
  // The sums of integer samples are whole numbers far inside a float's range of exponents: the
  // x87 rounds them to floats itself, under SinglePrecision.
  static constexpr bool kRoundedByX87 = kInFloats && std::is_integral_v<T> && kOnX87<float>;
#endif
  using Sums = std::conditional_t<kInFloats, PassLanes<kRoundedByX87>,
                                  Vec<std::conditional_t<sizeof(T) == 1, int16_t, int32_t>>>;

  // In the SSE build the 32-bit passes fetch their rows ahead, and the results in whole lines of
  // the cache pass by it, but for a work row: streamed, it would go out to memory and come back
  // from it to be read.
  static constexpr bool kHinted = kInFloats && kStreamingStores;
  static constexpr bool kStreams = kHinted && kToImage;

  // Calls step(i, lanes) for the outputs 0, t, 2t, ... below `count`. Inlined in each pass: passed
  // on the stack, the step's closure was stored in pieces and loaded whole, a load that waits for
  // every store before it, the streamed results of the last pass among them.
  template <bool kFlattened = false, class Step>
  [[gnu::always_inline, gnu::flatten]] static void forEach(int count, int t, Step step) {
    const SinglePrecision precision{kRoundedByX87};
    runPassWalk<kFlattened>([=] {
      if (t != 1) {
        for (ptrdiff_t i = 0; i < count; i += t) step(i, 1);
        return;
      }
      forEachBlock<Sums::kLanes>(count, step);
    });
  }

  // forEach for the outputs of the row `dst`, with step(i, lanes, streamed). Where the results
  // stream, a head of fewer than a block's outputs brings the blocks onto 16 bytes, and the blocks
  // of the row's whole cache lines, and only those, have streamed = std::true_type. A line that is
  // written both past the cache and through it (by the first or last outputs of this row, by the
  // next row, or by another piece of the image) costs a trip to memory each way, whatever the
  // width of the row; a row without a whole line streams nothing.
  template <bool kFlattened = false, class Step>
  [[gnu::always_inline, gnu::flatten]] static void forEachOutput(int count, int t, void* dst,
                                                                 Step step) {
    const auto cached = [step](ptrdiff_t i, auto lanes) { step(i, lanes, std::false_type{}); };
    if constexpr (!kStreams) {
      forEach<kFlattened>(count, t, cached);
    } else {
      runPassWalk<kFlattened>([=] {
        constexpr int kLanes = Sums::kLanes;
        if (t != 1) {
          for (ptrdiff_t i = 0; i < count; i += t) cached(i, 1);
          return;
        }
        // A row shorter than a line of the cache holds no whole line. The lanes of a block are
        // independent, so where its blocks begin changes no output.
        if (kFlattened && uintptr_t(count) * sizeof(T) < kLineBytes) {
          return forEachBlock<kLanes>(count, cached);
        }
        constexpr uintptr_t kBlockBytes = kLanes * sizeof(T);
        const auto address = reinterpret_cast<uintptr_t>(dst);
        const auto samplesTo = [&](uintptr_t at) {
          return static_cast<ptrdiff_t>(std::min<uintptr_t>((at - address) / sizeof(T), count));
        };
        // Samples off their own alignment never stream.
        ptrdiff_t head = 0, linesFrom = 0, linesTo = 0;
        if (address % sizeof(T) == 0) {
          const uintptr_t firstLine = (address + kLineBytes - 1) / kLineBytes * kLineBytes;
          const uintptr_t lastLine =
              (address + uintptr_t(count) * sizeof(T)) / kLineBytes * kLineBytes;
          head = samplesTo((address + kBlockBytes - 1) / kBlockBytes * kBlockBytes);
          linesFrom = samplesTo(firstLine);
          linesTo = lastLine > firstLine ? samplesTo(lastLine) : linesFrom;
        }
        if (head > 0) cached(0, static_cast<int>(head));
        ptrdiff_t i = head;
        for (; i + kLanes <= linesFrom; i += kLanes) cached(i, Whole<kLanes>{});
        for (; i + kLanes <= linesTo; i += kLanes) step(i, Whole<kLanes>{}, std::true_type{});
        forEachBlock<kLanes>(count - i, [&](ptrdiff_t j, auto lanes) { cached(i + j, lanes); });
      });
    }
  }

  // Fetches the bytes kAhead beyond sample i of a row, once for every 32 bytes that i moves on.
  template <int kAhead>
  static void prefetchAhead(const void* row, ptrdiff_t i) {
    constexpr uintptr_t kBlockBytes = Sums::kLanes * sizeof(T);
    const auto* at = static_cast<const uint8_t*>(row) + i * ptrdiff_t{sizeof(T)};
    if constexpr (kHinted) prefetchEverySpan<kAhead, kBlockBytes>(at);
  }

  static Sums samples(const void* row, ptrdiff_t i, auto lanes) {
    const T* from = static_cast<const T*>(row) + i;
    if constexpr (kInFloats) {
      return Sums::load(from, lanes);
    } else {
      return loadWidened(from, lanes);
    }
  }

  static Sums work(const void* row, ptrdiff_t i, auto lanes) {
    return Sums::load(static_cast<const Work*>(row) + i, lanes);
  }

  static void keep(Sums sums, void* row, ptrdiff_t i, auto lanes) {
    sums.store(static_cast<Work*>(row) + i, lanes);
  }

  // Stores sums / kDivisor as samples, rounded to nearest or toward zero, past the cache where
  // forEachOutput says so. An integer divisor is a power of two.
  template <int kDivisor = 1, bool kNearest = false, bool kStreamed = false>
  static void put(Sums sums, void* row, ptrdiff_t i, auto lanes,
                  std::bool_constant<kStreamed> = {}) {
    T* const to = static_cast<T*>(row) + i;
    if constexpr (kInFloats) {
      if constexpr (kDivisor != 1) sums = sums * Sums::splat(1.0F / kDivisor);
      if constexpr (kStreams && kStreamed) {
        if constexpr (std::is_floating_point_v<T>) {
          streamAligned(to, sums);
        } else {
          streamAligned<kNearest>(to, sums);
        }
      } else {
        storeConverted<kNearest>(to, sums, lanes);
      }
    } else {
      if constexpr (kDivisor != 1) {
        const Sums bias =
            kNearest ? Sums::splat(kDivisor / 2) : extension(sums) & Sums::splat(kDivisor - 1);
        sums = (sums + bias) >> std::countr_zero(unsigned{kDivisor});
      }
      storeSaturated(to, sums, lanes);
    }
  }
};

// The outputs of a pass as samples T in a work row that is read straight back, where T alone
// stands for a row of the image.
template <Sample T>
struct ReadBack {};

template <class Out>
struct OutputOf {
  using Lanes = FilterLanes<Out>;
};
template <Sample T>
struct OutputOf<ReadBack<T>> {
  using Lanes = FilterLanes<T, false>;
};

// The FilterLanes of the passes that write outputs Out.
template <class Out>
using OutputLanes = typename OutputOf<Out>::Lanes;

// The weighted sums are always inlined. Left to itself, the compiler makes a call of them for each
// block, even in flattened work, and the call costs more than the block: in the MMX build's 3 x 3
// passes several times their own work. There is no instruction that multiplies 32-bit lanes.
template <int kFactor, class V>
[[gnu::always_inline]] inline V times(V a) {
  if constexpr (kFactor == 1) {
    return a;
  } else if constexpr (kFactor == 2) {
    return a + a;
  } else if constexpr (!std::is_same_v<V, Vec<int32_t>>) {
    return a * V::splat(kFactor);
  } else if constexpr (kFactor % 2 == 0) {
    constexpr int kShift = std::countr_zero(unsigned{kFactor});
    return times<(kFactor >> kShift)>(a) << kShift;
  } else if constexpr (kFactor % 8 == 7) {
    return times<kFactor + 1>(a) - a;
  } else {
    return times<kFactor - 1>(a) + a;
  }
}

template <int kWeight, class V, class Term>
[[gnu::always_inline]] inline V plusWeighted(V sum, Term term, ptrdiff_t place) {
  if constexpr (kWeight > 0) return sum + times<kWeight>(term(place));
  if constexpr (kWeight < 0) return sum - times<-kWeight>(term(place));
  return sum;
}

// The sum of each weight times term(its place), from the first on. A term of weight 0 is not read.
template <int kFirst, int... kOthers>
[[gnu::always_inline]] inline auto weighted(auto term) {
  auto sum = times<kFirst>(term(0));
  ptrdiff_t place = 0;
  ((sum = plusWeighted<kOthers>(sum, term, ++place)), ...);
  return sum;
}

// ---- Columns first: the 3 x 3 filters and the high-pass ----

// How far ahead the column passes fetch their bottom row, and the split passes their row.
constexpr int kRowAhead = 80, kSplitAhead = 48;

// Fetches the start of the bottom row at once, and then 80 bytes ahead in it.
template <Sample T, int... kWeights>
void columnPass(const void* src, void* work, int n, int srcStep) {
  using L = FilterLanes<T>;
  const void* bottom = rowBelow(src, sizeof...(kWeights) - 1, srcStep);
  constexpr int kFirstLines = 3, kLine = 32;
  for (int line = 0; L::kHinted && line < kFirstLines; ++line) {
    prefetchToCache(bottom, line * kLine);
  }
  L::forEach(n, 1, [=](ptrdiff_t i, auto lanes) {
    L::template prefetchAhead<kRowAhead>(bottom, i);
    const auto sample = [=](ptrdiff_t k) {
      return L::samples(rowBelow(src, k, srcStep), i, lanes);
    };
    L::keep(weighted<kWeights...>(sample), work, i, lanes);
  });
}

// The third row less the first.
template <Sample T>
void differencePass(const void* src, void* work, int n, int srcStep) {
  columnPass<T, 1, 0, -1>(rowBelow(src, 2, srcStep), work, n, -srcStep);
}

// A divisor rounds to nearest.
template <class Out, int kDivisor, int... kWeights>
void rowPass(const void* work, void* dst, int len, int s, int t) {
  using L = OutputLanes<Out>;
  L::forEachOutput(len, t, dst, [=](ptrdiff_t i, auto lanes, auto streamed) {
    const auto column = [=](ptrdiff_t k) { return L::work(work, i + k * s, lanes); };
    L::template put<kDivisor, kDivisor != 1>(weighted<kWeights...>(column), dst, i, lanes,
                                             streamed);
  });
}

// Takes the sum of the window from a multiple of its centre. A divisor rounds toward zero.
template <class Out, int kCentre, int kDivisor, int... kWeights>
void centrePass(const void* centre, const void* work, void* dst, int len, int s, int t) {
  using L = OutputLanes<Out>;
  L::forEachOutput(len, t, dst, [=](ptrdiff_t i, auto lanes, auto streamed) {
    const auto column = [=](ptrdiff_t k) { return L::work(work, i + k * s, lanes); };
    L::template put<kDivisor>(
        times<kCentre>(L::samples(centre, i, lanes)) - weighted<kWeights...>(column), dst, i, lanes,
        streamed);
  });
}

template <class Out>
void hipassRow(const void* src, const void* sums, void* dst, int len, int s, int t, int srcStep) {
  using T = typename OutputLanes<Out>::SampleType;
  const T* centre = rowBelow<T>(src, 2, srcStep) + ptrdiff_t{2} * s;
  centrePass<Out, 25, 1, 1, 1, 1, 1, 1>(centre, sums, dst, len, s, t);
}

// Moves the sums of five rows one row down.
template <Sample T>
void hipassColumn(const void* src, void* sums, int n, int srcStep) {
  using L = FilterLanes<T>;
  const void* bottom = rowBelow(src, 5, srcStep);
  L::forEach(n, 1, [=](ptrdiff_t i, auto lanes) {
    L::template prefetchAhead<kRowAhead>(bottom, i);
    const auto rest = L::work(sums, i, lanes) - L::samples(src, i, lanes);
    L::keep(rest + L::samples(bottom, i, lanes), sums, i, lanes);
  });
}

// ---- Rows first: the 5 x 5 Laplacian and Gaussian ----

// The five samples of a symmetric row kernel as the sums of its outer pair, of its inner pair and
// the centre. The integer lanes of the passes wrap, so that in them any order of the additions
// gives the same bits; the float passes keep their order, which rounds.
template <class Lanes>
[[gnu::always_inline]] inline auto mirroredPairs(const std::array<Lanes, 5>& x) {
  return [pairs = std::array{x[0] + x[4], x[1] + x[3], x[2]}](ptrdiff_t k) { return pairs[k]; };
}

template <Sample T>
void laplacianRow(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  using L = FilterLanes<T>;
  const void* last = static_cast<const T*>(src) + ptrdiff_t{4} * s;
  L::template prefetchAhead<kSplitAhead>(last, 0);
  L::template forEach<true>(n, 1, [=](ptrdiff_t i, auto lanes) {
    L::template prefetchAhead<kSplitAhead>(last, i);
    const auto load = [=](ptrdiff_t k) { return L::samples(src, i + k * s, lanes); };
    const std::array x{load(0), load(1), load(2), load(3), load(4)};
    if constexpr (L::kInFloats) {
      const auto sample = [&](ptrdiff_t k) { return x[k]; };
      const auto centre = times<2>(times<6>(x[2]) + times<4>(x[2]));
      L::keep(weighted<1, 3, 4, 3, 1>(sample), outer, i, lanes);
      L::keep(weighted<3, 0, -6, 0, 3>(sample), inner, i, lanes);
      L::keep(times<6>(x[1]) - times<4>(x[0]) + centre + times<6>(x[3]) - times<4>(x[4]), middle, i,
              lanes);
    } else {
      const auto pair = mirroredPairs(x);
      L::keep(weighted<1, 3, 4>(pair), outer, i, lanes);
      L::keep(weighted<3, 0, -6>(pair), inner, i, lanes);
      L::keep(times<6>(pair(1)) + times<20>(pair(2)) - times<4>(pair(0)), middle, i, lanes);
    }
  });
}

template <class Out>
void laplacianColumn(std::array<const void*, 5> rows, void* dst, int len, int t) {
  using L = OutputLanes<Out>;
  L::template forEachOutput<true>(len, t, dst, [=](ptrdiff_t i, auto lanes, auto streamed) {
    const auto row = [&](ptrdiff_t k) { return L::work(rows[k], i, lanes); };
    L::put(row(2) - weighted<1, 1, 0, 1, 1>(row), dst, i, lanes, streamed);
  });
}

// Integer samples count from the lowest value, so that the sums of bytes fit unsigned words.
template <Sample T>
void gaussianRow(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  using L = FilterLanes<T>;
  const void* last = static_cast<const T*>(src) + ptrdiff_t{4} * s;
  L::template prefetchAhead<kSplitAhead>(last, 0);
  L::template forEach<true>(n, 1, [=](ptrdiff_t i, auto lanes) {
    L::template prefetchAhead<kSplitAhead>(last, i);
    const auto load = [=](ptrdiff_t k) {
      const auto samples = L::samples(src, i + k * s, lanes);
      return L::kInFloats ? samples : samples - samples.splat(kLowest<T>);
    };
    const std::array x{load(0), load(1), load(2), load(3), load(4)};
    if constexpr (L::kInFloats) {
      const auto sample = [&](ptrdiff_t k) { return x[k]; };
      L::keep(weighted<2, 7, 12, 7, 2>(sample), outer, i, lanes);
      L::keep(weighted<7, 31, 52, 31, 7>(sample), inner, i, lanes);
      L::keep(weighted<12, 52, 127, 52, 12>(sample), middle, i, lanes);
    } else {
      const auto pair = mirroredPairs(x);
      L::keep(weighted<2, 7, 12>(pair), outer, i, lanes);
      L::keep(weighted<7, 31, 52>(pair), inner, i, lanes);
      L::keep(weighted<12, 52, 127>(pair), middle, i, lanes);
    }
  });
}

constexpr int kGaussianDivisor = 571;

// A sum / 571 to nearest, from its low 16 bits and an estimate that is a little too small.
inline Vec<uint16_t> gaussianQuotient(Vec<uint16_t> sum, Vec<uint16_t> estimate) {
  using Words = Vec<uint16_t>;
  constexpr int kExtraBits = 9;
  const Words rest = sum + Words::splat(kGaussianDivisor / 2) - times<kGaussianDivisor>(estimate);
  const Words reciprocal = Words::splat((0x10000 << kExtraBits) / kGaussianDivisor + 1);
  return estimate + (multiplyHigh(rest, reciprocal) >> kExtraBits);
}

template <class Out>
void gaussianColumn(std::array<const void*, 5> rows, void* dst, int len, int t) {
  using L = OutputLanes<Out>;
  using T = typename L::SampleType;
  using Words = Vec<uint16_t>;
  L::template forEachOutput<true>(len, t, dst, [=](ptrdiff_t i, auto lanes, auto streamed) {
    const auto row = [&](ptrdiff_t k) { return L::work(rows[k], i, lanes); };
    const auto sum = weighted<1, 1, 1, 1, 1>(row);
    if constexpr (L::kInFloats) {
      L::template put<kGaussianDivisor, true>(sum, dst, i, lanes, streamed);
    } else if constexpr (sizeof(T) == 1) {
      // The sum has wrapped, but that of the quarters has not.
      const Words quarter =
          weighted<1, 1, 1, 1, 1>([&](ptrdiff_t k) { return Words{row(k).bits} >> 2; });
      const Words estimate = multiplyHigh(quarter, Words::splat(0x40000 / kGaussianDivisor));
      const Vec<int16_t> levels{gaussianQuotient({sum.bits}, estimate).bits};
      L::put(levels + levels.splat(kLowest<T>), dst, i, lanes);
    } else {
      // Only the lower word of each lane counts.
      constexpr int kAbove = 1024 - kGaussianDivisor;
      const Words part{(sum >> 10).bits};
      const Words estimate =
          part + multiplyHigh(part, Words::splat(0x10000 * kAbove / kGaussianDivisor));
      const Vec<int32_t> levels{gaussianQuotient({sum.bits}, estimate).bits};
      L::put((levels & levels.splat(0xFFFF)) + levels.splat(kLowest<T>), dst, i, lanes);
    }
  });
}

}  // namespace zem::simd
