// The sums of an integer kernel of any size along one row, in one pass for each tap or two.
#include <atomic>
#include <functional>

#include "convbytes.h"
#include "convlines.h"
#include "vectorfloat.h"
#include "x87control.h"

namespace zem::simd {
namespace {

using Words = Vec<int16_t>;
using Ints = Vec<int32_t>;

// A kernel over rows of T.
template <Lane T>
struct Taps {
  const void* src;
  int srcStep;
  int pixelStep;
  int nRows;
  int nCols;
  const OwnConvSlot& slot;

  const T* samples(int row, ptrdiff_t column) const {
    return rowBelow<T>(src, row, srcStep) + column * pixelStep;
  }

  // Calls visit(tap, samples) for the taps that are not 0.
  template <class Visit>
  void forEach(Visit visit) const {
    const int* tap = slot.iValues;
    for (int row = 0; row < nRows; ++row) {
      for (int column = 0; column < nCols; ++column, ++tap) {
        if (*tap != 0) visit(*tap, samples(row, column));
      }
    }
  }
};

template <Lane T>
void addWordSums(const Taps<T>& taps, int16_t* work, int len) {
  // As in addIntSums below: a row shorter than a vector goes tap by tap in a plain loop.
  if (len < Words::kLanes) {
    return taps.forEach([=](int tap, const T* samples) {
      for (int i = 0; i < len; ++i) work[i] = static_cast<int16_t>(work[i] + tap * samples[i]);
    });
  }
  runMmx([=] {
    taps.forEach([=](int tap, const T* samples) {
      const Words factor = Words::splat(static_cast<int16_t>(tap));
      ptrdiff_t i = 0;
      for (; i <= len - Words::kLanes; i += Words::kLanes) {
        (Words::load(work + i) + loadWidened(samples + i) * factor).store(work + i);
      }
      for (; i < len; ++i) work[i] = static_cast<int16_t>(work[i] + tap * samples[i]);
    });
  });
}

// The multiplication is signed, so 16U samples are loaded less this.
template <Lane T>
constexpr int kOffset = std::is_same_v<T, uint16_t> ? 0x8000 : 0;

template <Lane T>
Words loadWords(const T* from) {
  if constexpr (sizeof(T) == 1) {
    return loadWidened(from);
  } else if constexpr (std::is_signed_v<T>) {
    return Words::load(from);
  } else {
    return flipSign(Vec<T>::load(from));
  }
}

template <Lane T>
void addTapPair(int32_t* work, int len, int tapA, const T* a, int tapB, const T* b) {
  const Words pair = tapPair(tapA, tapB);
  const Ints offset = Ints::splat((tapA + tapB) * kOffset<T>);
  const auto add = [&](int32_t* sums, Words samples) {
    (Ints::load(sums) + multiplyAddPairs(samples, pair) + offset).store(sums);
  };
  ptrdiff_t i = 0;
  for (; i <= len - Words::kLanes; i += Words::kLanes) {
    const Words first = loadWords(a + i), second = loadWords(b + i);
    add(work + i, interleaveLow(first, second));
    add(work + i + Ints::kLanes, interleaveHigh(first, second));
  }
  for (; i < len; ++i) work[i] += tapA * a[i] + tapB * b[i];
}

template <Lane T>
void addIntSums(const Taps<T>& taps, int32_t* work, int len) {
  // A row shorter than a vector takes each tap in a plain loop: the vectors of the taps, made
  // for every tap or pair and then left unused, and the calls for the pairs cost it more than its
  // sums. The sums are whole numbers within 32 bits, the same in any order.
  if (len < Words::kLanes) {
    return taps.forEach([=](int tap, const T* samples) {
      for (int i = 0; i < len; ++i) work[i] += tap * samples[i];
    });
  }
  runMmx([=] {
    int waitingTap = 0;
    const T* waiting = nullptr;
    taps.forEach([&](int tap, const T* samples) {
      if (waiting) addTapPair(work, len, waitingTap, waiting, tap, samples);
      waitingTap = tap;
      waiting = waiting ? nullptr : samples;
    });
    if (waiting) addTapPair(work, len, waitingTap, waiting, 0, waiting);
  });
}

// Whether the SSE conversions round as the x87 does, whose mode the casts follow. Both modes are
// the caller's, who may have set them apart.
bool convertsAsX87() {
#if defined(_ZEM_XR2) && !defined(__x86_64__)
  constexpr int kX87Mode = 10, kSseMode = 13;
  return ((x87::currentWord() >> kX87Mode) & 3) == ((_mm_getcsr() >> kSseMode) & 3);
#else
  return false;
#endif
}

// to[i] = the float of from[i], in the rounding mode in force, for i below count. The x87 stores
// one float at a time, and takes twice as long as the SSE build's conversions where they round
// alike.
template <Lane T, class Real>
void convertSamples(const T* from, Real* to, ptrdiff_t count, bool inVectors) {
#if defined(_ZEM_XR2) && defined(__x86_64__)
  // Floats widened to doubles in registers: the compilers take the upper two through the stack.
  if constexpr (std::is_same_v<Real, double>) {
    ptrdiff_t i = 0;
    for (; i <= count - Floats::kLanes; i += Floats::kLanes) {
      const __m128 floats = Floats::load(from + i).bits;
      _mm_storeu_pd(to + i, _mm_cvtps_pd(floats));
      _mm_storeu_pd(to + i + 2, _mm_cvtps_pd(_mm_movehl_ps(floats, floats)));
    }
    for (; i < count; ++i) to[i] = static_cast<float>(from[i]);
    return;
  }
#endif
  if constexpr (Floats::kInVectorRegister && std::is_same_v<Real, float>) {
    if (inVectors) {
      forEachBlock<Floats::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
        Floats::load(from + i, lanes).store(to + i, lanes);
      });
      return;
    }
  }
  for (ptrdiff_t i = 0; i < count; ++i) to[i] = static_cast<float>(from[i]);
}

// The samples of a window's rows as floats, each converted once for all the taps that read it.
// The rows of one rounding step are held together; kernels wider than a row of it go by columns.
struct FloatRows {
  static constexpr int kRows = 2, kSamples = 1024;
  float samples[kRows][kSamples];
};

// Calls add(tap, samples, lowerTap, lowerSamples) for each step of taps, in the order of their
// sums, with the samples from sample `first` on; lowerSamples is null for a step of one row.
template <Lane T, class Add>
void forEachStep(const Taps<T>& taps, int rowsAtOnce, ptrdiff_t first, int count, FloatRows& rows,
                 bool inVectors, Add add) {
  const int columnsAtOnce = std::max((FloatRows::kSamples - count) / taps.pixelStep + 1, 1);
  for (int top = 0; top < taps.nRows; top += rowsAtOnce) {
    const int bottom = std::min(top + rowsAtOnce, taps.nRows) - 1;
    const float* tops = taps.slot.fValues + ptrdiff_t{top} * taps.nCols;
    for (int left = 0; left < taps.nCols; left += columnsAtOnce) {
      const int right = std::min(left + columnsAtOnce, taps.nCols) - 1;
      const ptrdiff_t span = ptrdiff_t{right - left} * taps.pixelStep + count;
      for (int row = top; row <= bottom; ++row) {
        convertSamples(taps.samples(row, left) + first, rows.samples[row - top], span, inVectors);
      }
      for (int column = left; column <= right; ++column) {
        const ptrdiff_t at = ptrdiff_t{column - left} * taps.pixelStep;
        const bool pair = bottom > top;
        add(tops[column], rows.samples[0] + at, pair ? tops[taps.nCols + column] : 0.0,
            pair ? rows.samples[1] + at : nullptr);
      }
    }
  }
}

// The rows of a 3 x 3 or 5 x 5 window, each sample converted to a float once for all its taps.
// Where doubles are not on the x87 they are held as doubles, which spares a conversion per tap.
struct WindowRows {
  static constexpr int kRows = 5, kBatch = 256, kSamples = kBatch + 4 * 3;
  using Held = std::conditional_t<kOnX87<double>, float, double>;
  Held samples[kRows][kSamples];
};

struct HeldTap {
  double value;
  const WindowRows::Held* samples;
};

constexpr int kMostTapsAtOnce = 5;

// Adds kTaps taps, in their order, to each of `count` sums in one pass. The first pass takes the
// sums from the work row and the last one rounds them back into it.
template <int kTaps, bool kFirst, bool kLast>
void addTaps(const HeldTap* heldTaps, double* __restrict sums, float* __restrict work, int count) {
  double values[kTaps];
  const WindowRows::Held* samples[kTaps];
  for (int k = 0; k < kTaps; ++k) {
    values[k] = heldTaps[k].value;
    samples[k] = heldTaps[k].samples;
  }
  for (int i = 0; i < count; ++i) {
    double sum = kFirst ? work[i] : sums[i];
#pragma GCC unroll 5
    for (int k = 0; k < kTaps; ++k) sum += values[k] * samples[k][i];
    if constexpr (kLast) {
      // One tap at a time is how the x87 keeps the generic rounding: a double, then a float.
      work[i] = static_cast<float>(kTaps == 1 ? roundedTo<double>(sum) : sum);
    } else {
      sums[i] = sum;
    }
  }
}

template <int... kCounts>
void addTapsAtOnce(const HeldTap* heldTaps, int nTaps, bool first, bool last, double* sums,
                   float* work, int count, std::integer_sequence<int, kCounts...>) {
  const auto add = [&]<int kTaps>(std::integral_constant<int, kTaps>) {
    if (nTaps != kTaps) return;
    if (first && last) return addTaps<kTaps, true, true>(heldTaps, sums, work, count);
    if (first) return addTaps<kTaps, true, false>(heldTaps, sums, work, count);
    if (last) return addTaps<kTaps, false, true>(heldTaps, sums, work, count);
    addTaps<kTaps, false, false>(heldTaps, sums, work, count);
  };
  (add(std::integral_constant<int, kCounts + 1>{}), ...);
}

// terms[kFirst] + ... + terms[kFirst + kCount - 1], added by `add` in halves, whose shorter chains
// of additions keep more sums under way than one chain does.
template <int kFirst, int kCount, class Term, class Add = std::plus<>>
Term sumOf(const Term* terms, Add add = {}) {
  if constexpr (kCount == 1) {
    return terms[kFirst];
  } else {
    constexpr int kHalf = kCount / 2;
    return add(sumOf<kFirst, kHalf>(terms, add), sumOf<kFirst + kHalf, kCount - kHalf>(terms, add));
  }
}

// All taps of a 3 x 3 kernel in one pass, none of them 0: the rows lie at fixed distances. Longer
// chains of sums, such as 25 taps, leave too few sums under way at once, and go in steps.
template <int kSide, int kPixelStep>
void addSquare(const float* taps, const WindowRows& rows, float* __restrict work, int count) {
  double values[kSide * kSide];
  std::copy_n(taps, kSide * kSide, values);
  for (int i = 0; i < count; ++i) {
    double sum = work[i];
#pragma GCC unroll 25
    for (int k = 0; k < kSide * kSide; ++k) {
      sum += values[k] * rows.samples[k / kSide][i + k % kSide * kPixelStep];
    }
    work[i] = static_cast<float>(sum);
  }
}

#if defined(_ZEM_XR2) && defined(__x86_64__)
// A 3 x 3 kernel over rows of 32-bit samples, four sums at a time, two to a register, with each
// row's samples converted once and their doubles slid along in registers instead of stored. Each
// sum takes its taps in the order of addSquare. Returns how many sums it made; the samples it
// reads stay within the row's len sums and their margin.
template <int kPixelStep>
int addSquareSliding(const Taps<int32_t>& taps, float* __restrict work, int len) {
  constexpr int kSide = 3, kMargin = (kSide - 1) * kPixelStep;
  // The pairs of doubles that four sums read from a row, and the groups of four samples held.
  constexpr int kPairs = kPixelStep + 2, kGroups = (kPairs + 1) / 2, kHeld = 2 * kGroups;
  constexpr int kReach = 4 * kGroups;
  if (len + kMargin < kReach) return 0;
  __m128d values[kSide * kSide];
  for (int k = 0; k < kSide * kSide; ++k) values[k] = _mm_set1_pd(taps.slot.fValues[k]);
  const int32_t* rows[kSide];
  for (int row = 0; row < kSide; ++row) rows[row] = taps.samples(row, 0);
  __m128d held[kSide][kHeld];
  const auto convert = [&](int row, int group, ptrdiff_t at) {
    const __m128 floats =
        _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[row] + at)));
    held[row][2 * group] = _mm_cvtps_pd(floats);
    held[row][2 * group + 1] = _mm_cvtps_pd(_mm_movehl_ps(floats, floats));
  };
  for (int row = 0; row < kSide; ++row) {
    for (int group = 0; group < kGroups; ++group) convert(row, group, 4 * group);
  }
  // The doubles of samples `at` and `at` + 1 of a row, `at` counted from the first held.
  const auto pair = [&](int row, int at) {
    const __m128d low = held[row][at / 2];
    return at % 2 == 0 ? low : _mm_shuffle_pd(low, held[row][at / 2 + 1], 1);
  };
  int i = 0;
  for (;;) {
    __m128d sums[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i floats = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(work + i + 2 * half));
      sums[half] = _mm_cvtps_pd(_mm_castsi128_ps(floats));
    }
#pragma GCC unroll 9
    for (int k = 0; k < kSide * kSide; ++k) {
#pragma GCC unroll 2
      for (int half = 0; half < 2; ++half) {
        const __m128d samples = pair(k / kSide, 2 * half + k % kSide * kPixelStep);
        sums[half] = _mm_add_pd(sums[half], _mm_mul_pd(values[k], samples));
      }
    }
    _mm_storeu_ps(work + i, _mm_movelh_ps(_mm_cvtpd_ps(sums[0]), _mm_cvtpd_ps(sums[1])));
    i += 4;
    if (i + kReach > len + kMargin) return i;
    for (int row = 0; row < kSide; ++row) {
      for (int at = 0; at + 2 < kHeld; ++at) held[row][at] = held[row][at + 2];
      convert(row, kGroups - 1, i + 4 * (kGroups - 1));
    }
  }
}
#endif

using SquareSums = void (*)(const float*, const WindowRows&, float*, int);

SquareSums squareSumsFor(int side, int pixelStep) {
  if (side != 3) return nullptr;
  return pixelStep == 1 ? addSquare<3, 1> : addSquare<3, 3>;
}

// Whether no product or sum of these taps can lose a bit in a double: taps and samples are whole
// numbers, and so are their sums, exact up to 2^53, in any order and at any precision. On the x87,
// where adding the sizes of the float taps costs a short row a good part of its sums, they are
// added as integers: a tap up to 2^24 is its own float, and a sum of such taps is exact until far
// beyond the bound. A larger tap, whose float may differ from it, has the floats added.
template <Lane T>
bool sumsAreExact(const Taps<T>& taps) {
  constexpr double kExactSums = 0x1p53;
  constexpr double kLargestSample =
      std::max(-static_cast<double>(kLowest<T>), static_cast<double>(kHighest<T>) + 1);
  const int nTaps = taps.nRows * taps.nCols;
  if constexpr (kOnX87<double>) {
    constexpr int64_t kMostTaps = static_cast<int64_t>(kExactSums / kLargestSample);
    constexpr int64_t kLargestFloatTap = int64_t{1} << 24;
    int64_t sumOfTaps = 0;
    bool small = true;
    for (int k = 0; k < nTaps && small; ++k) {
      const int64_t size = std::abs(int64_t{taps.slot.iValues[k]});
      small = size <= kLargestFloatTap;
      sumOfTaps += size;
    }
    if (small) return sumOfTaps <= kMostTaps;
  }
  double sumOfTaps = 0;
  for (int k = 0; k < nTaps; ++k) sumOfTaps += std::abs(static_cast<double>(taps.slot.fValues[k]));
  return sumOfTaps * kLargestSample <= kExactSums;
}

// Whether the sums of these taps come out as the generic kernels' wherever they are made: always
// in doubles, which round as the generic ones do; on the x87, which holds more, where they are
// exact.
template <Lane T>
bool holdsSumsExactly(const Taps<T>& taps) {
  return !kOnX87<double> || sumsAreExact(taps);
}

// The sums of a kernel that rounds them to a float once, at the end: the taps in row order, zeros
// left out, each product and partial sum a double. On the x87 a sum goes through memory after each
// tap, unless its sums are exact.
template <Lane T>
void addSumsRoundedOnce(const Taps<T>& taps, float* work, int len) {
  const int nTaps = taps.nRows * taps.nCols;
  const bool exact = holdsSumsExactly(taps);
  const int atOnce = exact ? kMostTapsAtOnce : 1;

  WindowRows rows;
  HeldTap heldTaps[WindowRows::kRows * WindowRows::kRows];
  int nHeld = 0;
  for (int row = 0; row < taps.nRows; ++row) {
    for (int column = 0; column < taps.nCols; ++column) {
      const float tap = taps.slot.fValues[row * taps.nCols + column];
      if (tap != 0) heldTaps[nHeld++] = {tap, rows.samples[row] + column * taps.pixelStep};
    }
  }
  const ptrdiff_t margin = ptrdiff_t{taps.nCols - 1} * taps.pixelStep;
  const SquareSums square =
      exact && nHeld == nTaps ? squareSumsFor(taps.nCols, taps.pixelStep) : nullptr;
  double sums[WindowRows::kBatch];
  const bool inVectors = convertsAsX87();
  int done = 0;
#if defined(_ZEM_XR2) && defined(__x86_64__)
  if constexpr (std::is_same_v<T, int32_t>) {
    if (square) {
      done = taps.pixelStep == 1 ? addSquareSliding<1>(taps, work, len)
                                 : addSquareSliding<3>(taps, work, len);
    }
  }
#endif
  for (int first = done, count; first < len; first += count) {
    count = std::min(len - first, WindowRows::kBatch);
    for (int row = 0; row < taps.nRows; ++row) {
      convertSamples(taps.samples(row, 0) + first, rows.samples[row], count + margin, inVectors);
    }
    if (square) {
      square(taps.slot.fValues, rows, work + first, count);
      continue;
    }
    for (int k = 0; k < nHeld; k += atOnce) {
      addTapsAtOnce(heldTaps + k, std::min(atOnce, nHeld - k), k == 0, k + atOnce >= nHeld, sums,
                    work + first, count, std::make_integer_sequence<int, kMostTapsAtOnce>{});
    }
  }
}

// The sums of `count` samples from sample `first` on, added to work, where they are rounded to a
// float after each step of taps. Every product and sum is that of the generic kernels over rows of
// floats. A float goes straight into memory, whose store rounds it once on the x87 too: a roundedTo
// on the way, with a store and load of its own, made these rows slower there than the generic ones.
template <Lane T>
void addRealSums(const Taps<T>& taps, SumRounding rounding, ptrdiff_t first, float* work, int count,
                 FloatRows& rows) {
  const auto plus = [](double sum, double tap, float sample) { return sum + tap * sample; };
  const auto addTap = [&](double tap, const float* samples) {
    for (int i = 0; i < count; ++i) work[i] = static_cast<float>(plus(work[i], tap, samples[i]));
  };
  // Where each tap is rounded the generic kernels leave out the zeros, which could change at most
  // the sign of a zero sum.
  const bool skipsZeros = rounding == SumRounding::kEachTap;
  const auto addStep = [&](double upperTap, const float* upper, double lowerTap,
                           const float* lower) {
    if (!lower) {
      if (upperTap != 0 || !skipsZeros) addTap(upperTap, upper);
      return;
    }
    if (upperTap == 0) return addTap(lowerTap, lower);
    for (int i = 0; i < count; ++i) {
      const double upperSum = roundedTo<double>(plus(work[i], upperTap, upper[i]));
      work[i] = static_cast<float>(plus(upperSum, lowerTap, lower[i]));
    }
  };
  const int rowsAtOnce = rounding == SumRounding::kEachPair ? 2 : 1;
  forEachStep(taps, rowsAtOnce, first, count, rows, convertsAsX87(), addStep);
}

#if defined(_ZEM_XR2) && defined(__x86_64__)
// Calls add(tap, row, lowerTap, lowerRow, column) for each step of taps, in the order of
// addRealSums, lowerRow being -1 for a step of one row; gives false, with no call, for kernels of
// more than mostSteps steps.
template <class Add>
bool forEachTapStep(const Taps<int32_t>& taps, SumRounding rounding, int mostSteps, Add add) {
  const bool skipsZeros = rounding == SumRounding::kEachTap;
  const int rowsAtOnce = rounding == SumRounding::kEachPair ? 2 : 1;
  if ((taps.nRows + rowsAtOnce - 1) / rowsAtOnce * taps.nCols > mostSteps) return false;
  for (int top = 0; top < taps.nRows; top += rowsAtOnce) {
    const float* values = taps.slot.fValues + ptrdiff_t{top} * taps.nCols;
    for (int column = 0; column < taps.nCols; ++column) {
      const float tap = values[column];
      if (top + 1 < taps.nRows && rowsAtOnce == 2) {
        const float lowerTap = values[taps.nCols + column];
        if (tap == 0) {
          add(lowerTap, top + 1, 0, -1, column);
        } else {
          add(tap, top, lowerTap, top + 1, column);
        }
      } else if (tap != 0 || !skipsZeros) {
        add(tap, top, 0, -1, column);
      }
    }
  }
  return true;
}

// Runs the steps of a kernel over `count` sums of work, 2 * kRegisters at a time, two to a
// register: each sum comes from work, is rounded to a float before each step but the first, as
// addRealSums rounds it in the work row, and goes back as a float. addStep(sums, k, i) adds step k
// to the sums from work[i]. Returns where the blocks end; the rest is the caller's.
template <int kRegisters, class AddStep>
[[gnu::always_inline]] inline int addStepsInBlocks(float* __restrict work, int count, int nSteps,
                                                   AddStep addStep) {
  int i = 0;
  for (; i <= count - 2 * kRegisters; i += 2 * kRegisters) {
    __m128d sums[kRegisters];
#pragma GCC unroll 8
    for (int r = 0; r < kRegisters; ++r) {
      sums[r] = _mm_cvtps_pd(
          _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(work + i + 2 * r))));
    }
    for (int k = 0; k < nSteps; ++k) {
      if (k > 0) {
#pragma GCC unroll 8
        for (int r = 0; r < kRegisters; ++r) sums[r] = _mm_cvtps_pd(_mm_cvtpd_ps(sums[r]));
      }
      addStep(sums, k, i);
    }
#pragma GCC unroll 8
    for (int r = 0; r < kRegisters; ++r) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(work + i + 2 * r),
                       _mm_castps_si128(_mm_cvtpd_ps(sums[r])));
    }
  }
  return i;
}

// A kernel of one column over rows of 32-bit samples, all its steps of taps in one pass, eight
// sums at a time, two to a register: each sum is rounded to a float after each step in a
// register, as addRealSums rounds it in the work row, with the taps in its order and each sample
// converted as there. Returns false, with nothing done, for kernels of more steps than it holds.
bool addColumnSteps(const Taps<int32_t>& taps, SumRounding rounding, float* __restrict work,
                    int len) {
  constexpr int kMostSteps = 8;
  // The sum of a step is sum + tap * samples, then + lowerTap * lowerSamples where there are.
  struct Step {
    double tap, lowerTap;
    const int32_t *samples, *lowerSamples;
  };
  Step steps[kMostSteps];
  int nSteps = 0;
  const bool fits =
      forEachTapStep(taps, rounding, kMostSteps,
                     [&](double tap, int row, double lowerTap, int lowerRow, int column) {
                       steps[nSteps++] = {tap, lowerTap, taps.samples(row, column),
                                          lowerRow < 0 ? nullptr : taps.samples(lowerRow, column)};
                     });
  if (!fits) return false;
  const auto doubles = [](const int32_t* from, __m128d& low, __m128d& high) {
    const __m128 floats = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    low = _mm_cvtps_pd(floats);
    high = _mm_cvtps_pd(_mm_movehl_ps(floats, floats));
  };
  // Eight sums at a time, in four registers whose chains of steps run side by side. A sum is
  // rounded to a float after each step and widened again in its own register.
  constexpr int kRegisters = 4;
  __m128d stepTaps[kMostSteps][2];
  for (int k = 0; k < nSteps; ++k) {
    stepTaps[k][0] = _mm_set1_pd(steps[k].tap);
    stepTaps[k][1] = _mm_set1_pd(steps[k].lowerTap);
  }
  const auto addRow = [&](__m128d* sums, const int32_t* from, __m128d tap) {
#pragma GCC unroll 2
    for (int group = 0; group < kRegisters / 2; ++group) {
      __m128d low, high;
      doubles(from + 4 * group, low, high);
      sums[2 * group] = _mm_add_pd(sums[2 * group], _mm_mul_pd(tap, low));
      sums[2 * group + 1] = _mm_add_pd(sums[2 * group + 1], _mm_mul_pd(tap, high));
    }
  };
  int i = addStepsInBlocks<kRegisters>(work, len, nSteps, [&](__m128d* sums, int k, int at) {
    addRow(sums, steps[k].samples + at, stepTaps[k][0]);
    if (steps[k].lowerSamples) addRow(sums, steps[k].lowerSamples + at, stepTaps[k][1]);
  });
  for (; i < len; ++i) {
    float sum = work[i];
    for (int k = 0; k < nSteps; ++k) {
      const Step& step = steps[k];
      double stepSum = sum + step.tap * static_cast<float>(step.samples[i]);
      if (step.lowerSamples) stepSum += step.lowerTap * static_cast<float>(step.lowerSamples[i]);
      sum = static_cast<float>(stepSum);
    }
    work[i] = sum;
  }
  return true;
}
// addColumnSteps for kernels of several columns, whose taps read each sample of a row several
// times: the rows of a batch of sums are converted to doubles once, and the steps read them from
// there, each pair of doubles as two that lie within one store of the conversion, which the
// processor hands on before it reaches the cache. Sixteen sums at a time keep enough chains of
// roundings under way. Returns false, with nothing done, for kernels larger than it holds and
// for short rows.
bool addHeldSteps(const Taps<int32_t>& taps, SumRounding rounding, float* __restrict work,
                  int len) {
  constexpr int kMostRows = 5, kMostMargin = 24, kMostSteps = 32, kBatch = 256;
  constexpr int kStep = kBatch + kMostMargin;
  struct Step {
    __m128d tap, lowerTap;
    const double *samples, *lowerSamples;
  };
  constexpr int kRegisters = 8, kAtOnce = 2 * kRegisters;
  const int margin = (taps.nCols - 1) * taps.pixelStep;
  // Rows of a few blocks are left to addRealSums, whose plain loops serve them better.
  if (len < 2 * kAtOnce || taps.nRows > kMostRows || margin > kMostMargin) return false;
  alignas(16) double rows[kMostRows][kStep];
  Step steps[kMostSteps];
  int nSteps = 0;
  const bool fits =
      forEachTapStep(taps, rounding, kMostSteps,
                     [&](double tap, int row, double lowerTap, int lowerRow, int column) {
                       const ptrdiff_t at = ptrdiff_t{column} * taps.pixelStep;
                       steps[nSteps++] = {_mm_set1_pd(tap), _mm_set1_pd(lowerTap), rows[row] + at,
                                          lowerRow < 0 ? nullptr : rows[lowerRow] + at};
                     });
  if (!fits) return false;
  const auto pairAt = [](const double* at) { return _mm_loadh_pd(_mm_load_sd(at), at + 1); };
  const auto addRow = [&](__m128d* sums, const double* from, __m128d tap) {
#pragma GCC unroll 8
    for (int r = 0; r < kRegisters; ++r) {
      sums[r] = _mm_add_pd(sums[r], _mm_mul_pd(tap, pairAt(from + 2 * r)));
    }
  };
  for (int first = 0, count; first < len; first += count) {
    count = std::min(len - first, kBatch);
    for (int row = 0; row < taps.nRows; ++row) {
      convertSamples(taps.samples(row, 0) + first, rows[row], count + margin, false);
    }
    float* sumsAt = work + first;
    int i = addStepsInBlocks<kRegisters>(sumsAt, count, nSteps, [&](__m128d* sums, int k, int at) {
      addRow(sums, steps[k].samples + at, steps[k].tap);
      if (steps[k].lowerSamples) addRow(sums, steps[k].lowerSamples + at, steps[k].lowerTap);
    });
    for (; i < count; ++i) {
      float sum = sumsAt[i];
      for (int k = 0; k < nSteps; ++k) {
        const Step& step = steps[k];
        double stepSum = sum + _mm_cvtsd_f64(step.tap) * step.samples[i];
        if (step.lowerSamples) stepSum += _mm_cvtsd_f64(step.lowerTap) * step.lowerSamples[i];
        sum = static_cast<float>(stepSum);
      }
      sumsAt[i] = sum;
    }
  }
  return true;
}

#endif

// The sums of a row below which a square kernel of 32-bit samples takes addShortSquare.
constexpr int kShortSquare = 128;

// A square kernel over a short row of 32-bit samples, whose sums are rounded once: each row that
// it reads converted to floats once, and each sum made from those floats widened, its taps in row
// order, as the generic line kernel makes it from its converted rows. A zero tap adds a zero,
// which changes at most the sign of a zero sum, and so no integer result. On the x87 it serves
// only kernels whose sums a double holds exactly, which any order of taps and any precision of
// the registers make alike. Rows of one sample to a pixel are held as WindowRows holds them, as
// doubles off the x87, which spares the widening for each tap; with three to a pixel that was the
// slower. On short rows the setup of the other paths for each row (the held taps, the doubles of
// each row, or the registers of the sliding sums) took up to 1.3 times the generic kernel's time;
// on long ones the sliding sums, which convert each sample once for all the sums that read it, are
// faster.
template <int kSide, int kPixelStep>
void addShortSquare(const Taps<int32_t>& taps, float* __restrict work, int len) {
  constexpr int kMargin = (kSide - 1) * kPixelStep, kStep = kShortSquare + kMargin;
  double values[kSide * kSide];
  std::copy_n(taps.slot.fValues, kSide * kSide, values);
  using Held = std::conditional_t<kPixelStep == 1, WindowRows::Held, float>;
  Held rows[kSide * kStep];
  const bool inVectors = convertsAsX87();
  for (int row = 0; row < kSide; ++row) {
    convertSamples(taps.samples(row, 0), rows + row * kStep, len + kMargin, inVectors);
  }
  if constexpr (kOnX87<double>) {
    // The x87 holds these sums exactly: each sum's products, of the float taps as they stand, are
    // added in halves and then to the work row, which the chain has cleared. The fence keeps the
    // compiler from carrying samples from one sum to the next in registers, of which the x87 has
    // too few for them and the taps.
    const float* floatTaps = taps.slot.fValues;
    for (ptrdiff_t i = 0; i < len; ++i) {
      std::atomic_signal_fence(std::memory_order_seq_cst);
      double products[kSide * kSide];
#pragma GCC unroll 25
      for (int k = 0; k < kSide * kSide; ++k) {
        products[k] = double{floatTaps[k]} * rows[k / kSide * kStep + i + k % kSide * kPixelStep];
      }
      work[i] = static_cast<float>(work[i] + sumOf<0, kSide * kSide>(products));
    }
  } else {
    for (ptrdiff_t i = 0; i < len; ++i) {
      double sum = work[i];
#pragma GCC unroll 25
      for (int k = 0; k < kSide * kSide; ++k) {
        sum += values[k] * rows[k / kSide * kStep + i + k % kSide * kPixelStep];
      }
      work[i] = static_cast<float>(sum);
    }
  }
}

#if defined(_ZEM_XR2) && defined(__x86_64__)
// addShortSquare with two neighbouring sums to a register, every row that it reads held as
// doubles. Each lane adds the same products as the scalar loop, in its order; where the sums are
// exact, the products are added in a tree, whose shorter chains of additions keep more sums under
// way, and then to the work row. The chain clears that row before this kernel adds to it, and a
// sum of whole numbers that a double holds exactly is the same in any order.
template <int kSide, int kPixelStep, bool kExact>
void addShortSquarePairs(const Taps<int32_t>& taps, float* __restrict work, int len) {
  constexpr int kMargin = (kSide - 1) * kPixelStep, kStep = kShortSquare + kMargin;
  __m128d values[kSide * kSide];
  for (int k = 0; k < kSide * kSide; ++k) values[k] = _mm_set1_pd(taps.slot.fValues[k]);
  alignas(16) double rows[kSide * kStep];
  for (int row = 0; row < kSide; ++row) {
    convertSamples(taps.samples(row, 0), rows + row * kStep, len + kMargin, false);
  }
  // The doubles of two samples, read from the row as it was stored, a pair to a store: a read
  // across two stores that have not yet reached the cache waits for them.
  const auto pairAt = [&](int k, ptrdiff_t i) {
    const double* at = rows + k / kSide * kStep + i + k % kSide * kPixelStep;
    if (k % kSide * kPixelStep % 2 == 0) return _mm_load_pd(at);
    return _mm_loadh_pd(_mm_load_sd(at), at + 1);
  };
  ptrdiff_t i = 0;
  for (; i + 2 <= len; i += 2) {
    auto* pair = reinterpret_cast<__m128i*>(work + i);
    __m128d terms[kSide * kSide + 1];
    terms[0] = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(pair)));
#pragma GCC unroll 25
    for (int k = 0; k < kSide * kSide; ++k) {
      terms[k + 1] = _mm_mul_pd(values[k], pairAt(k, i));
    }
    __m128d sums = terms[0];
    if constexpr (kExact) {
      const auto add = [](__m128d a, __m128d b) { return _mm_add_pd(a, b); };
      sums = _mm_add_pd(sums, sumOf<1, kSide * kSide>(terms, add));
    } else {
#pragma GCC unroll 25
      for (int k = 1; k <= kSide * kSide; ++k) sums = _mm_add_pd(sums, terms[k]);
    }
    _mm_storel_epi64(pair, _mm_castps_si128(_mm_cvtpd_ps(sums)));
  }
  if (i < len) {
    double sum = work[i];
#pragma GCC unroll 25
    for (int k = 0; k < kSide * kSide; ++k) {
      sum += _mm_cvtsd_f64(values[k]) * rows[k / kSide * kStep + i + k % kSide * kPixelStep];
    }
    work[i] = static_cast<float>(sum);
  }
}
#endif

// addShortSquare for these taps over a row of `len` sums, or null.
using ShortSquare = void (*)(const Taps<int32_t>&, float*, int);

ShortSquare shortSquareFor(const Taps<int32_t>& taps, int len) {
  // By 5 x 5, and by three samples to a pixel.
  constexpr ShortSquare kSquares[2][2] = {{addShortSquare<3, 1>, addShortSquare<3, 3>},
                                          {addShortSquare<5, 1>, addShortSquare<5, 3>}};
  // On the x87 the 25 sums of a 5 x 5 kernel in registers took longer than the steps of the
  // longer paths.
  if (len >= kShortSquare || (kOnX87<double> && taps.nCols == 5) ||
      sumRoundingOf(taps.slot, taps.nRows, taps.nCols, taps.pixelStep) != SumRounding::kOnce ||
      !holdsSumsExactly(taps)) {
    return nullptr;
  }
  const bool large = taps.nCols == 5;
#if defined(_ZEM_XR2) && defined(__x86_64__)
  // By 5 x 5, and by exact sums.
  constexpr ShortSquare kPairs[2][2] = {
      {addShortSquarePairs<3, 3, false>, addShortSquarePairs<3, 3, true>},
      {addShortSquarePairs<5, 3, false>, addShortSquarePairs<5, 3, true>}};
  if (taps.pixelStep == 3) return kPairs[large][sumsAreExact(taps)];
#endif
  return kSquares[large][taps.pixelStep == 3];
}

// Plain code: the products need doubles, which neither instruction set has.
template <Lane T>
void addFloatSums(const Taps<T>& taps, float* work, int len) {
  constexpr int kBatch = 512;
  static_assert(kBatch <= FloatRows::kSamples);
  const SumRounding rounding = sumRoundingOf(taps.slot, taps.nRows, taps.nCols, taps.pixelStep);
  if (rounding == SumRounding::kOnce) return addSumsRoundedOnce(taps, work, len);
#if defined(_ZEM_XR2) && defined(__x86_64__)
  if constexpr (std::is_same_v<T, int32_t>) {
    if (taps.nCols == 1 ? addColumnSteps(taps, rounding, work, len)
                        : addHeldSteps(taps, rounding, work, len)) {
      return;
    }
  }
#endif
  FloatRows rows;
  for (int first = 0, count; first < len; first += count) {
    count = std::min(len - first, kBatch);
    addRealSums(taps, rounding, first, work + first, count, rows);
  }
}

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

void owniwConvolve8UXR(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                       int nCols, void* work, int len, int srcStep) {
  addWordSums(Taps<uint8_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
              static_cast<int16_t*>(work), len);
}

void owniwConvolve8SXR(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                       int nCols, void* work, int len, int srcStep) {
  addWordSums(Taps<int8_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
              static_cast<int16_t*>(work), len);
}

void owniiConvolve8UXR(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                       int nCols, void* work, int len, int srcStep) {
  addIntSums(Taps<uint8_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
             static_cast<int32_t*>(work), len);
}

void owniiConvolve8SXR(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                       int nCols, void* work, int len, int srcStep) {
  addIntSums(Taps<int8_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
             static_cast<int32_t*>(work), len);
}

void owniiConvolve16UXR(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                        int nCols, void* work, int len, int srcStep) {
  addIntSums(Taps<uint16_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
             static_cast<int32_t*>(work), len);
}

void owniiConvolve16SXR(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                        int nCols, void* work, int len, int srcStep) {
  addIntSums(Taps<int16_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
             static_cast<int32_t*>(work), len);
}

void ownidConvolve8Uasm(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                        int nCols, void* work, int len, int srcStep) {
  addFloatSums(Taps<uint8_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
               static_cast<float*>(work), len);
}

void ownidConvolve8Sasm(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                        int nCols, void* work, int len, int srcStep) {
  addFloatSums(Taps<int8_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
               static_cast<float*>(work), len);
}

void ownidConvolve16Uasm(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                         int nCols, void* work, int len, int srcStep) {
  addFloatSums(Taps<uint16_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
               static_cast<float*>(work), len);
}

void ownidConvolve16Sasm(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                         int nCols, void* work, int len, int srcStep) {
  addFloatSums(Taps<int16_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
               static_cast<float*>(work), len);
}

void ownidConvolve32Sasm(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                         int nCols, void* work, int len, int srcStep) {
  const Taps<int32_t> taps{src, srcStep, pixelStep, nRows, nCols, *slot};
  // Before the frame of addFloatSums, whose rows cost a short row more than a trifle.
  if (const ShortSquare square = shortSquareFor(taps, len)) {
    return square(taps, static_cast<float*>(work), len);
  }
  addFloatSums(taps, static_cast<float*>(work), len);
}
