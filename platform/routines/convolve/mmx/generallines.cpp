// The sums of an integer kernel of any size along one row, in one pass for each tap or two.
#include "convbytes.h"
#include "convlines.h"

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

// Adds the taps to `count` sums, of which the first is that of sample `first`.
template <Lane T>
void addRealSums(const Taps<T>& taps, SumRounding rounding, ptrdiff_t first, double* sums,
                 int count) {
  const int rowsAtOnce = rounding == SumRounding::kEachPair ? 2 : 1;
  for (int top = 0; top < taps.nRows; top += rowsAtOnce) {
    const int bottom = std::min(top + rowsAtOnce, taps.nRows) - 1;
    for (int column = 0; column < taps.nCols; ++column) {
      for (int row = top; row <= bottom; ++row) {
        const double tap = taps.slot.fValues[ptrdiff_t{row} * taps.nCols + column];
        const T* samples = taps.samples(row, column) + first;
        const auto sumAt = [=](int i) { return sums[i] + tap * roundedTo<float>(samples[i]); };
        if (row == bottom && rounding != SumRounding::kOnce) {
          for (int i = 0; i < count; ++i) sums[i] = roundedTo<float>(sumAt(i));
        } else if (tap != 0) {
          for (int i = 0; i < count; ++i) sums[i] = sumAt(i);
        }
      }
    }
  }
}

// Plain code: the products need doubles, which neither instruction set has.
template <Lane T>
void addFloatSums(const Taps<T>& taps, float* work, int len) {
  constexpr int kBatch = 256;
  const SumRounding rounding = sumRoundingOf(taps.slot, taps.nRows, taps.nCols, taps.pixelStep);
  double sums[kBatch];
  for (int first = 0, count; first < len; first += count) {
    count = std::min(len - first, kBatch);
    std::copy_n(work + first, count, sums);
    addRealSums(taps, rounding, first, sums, count);
    for (int i = 0; i < count; ++i) work[first + i] = static_cast<float>(sums[i]);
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
  addFloatSums(Taps<int32_t>{src, srcStep, pixelStep, nRows, nCols, *slot},
               static_cast<float*>(work), len);
}
