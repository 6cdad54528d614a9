// The row and column passes of the maximum and minimum filters.
#include <cstring>

#include "rankrows.h"
#include "vectororder.h"

namespace zem {
namespace {

using namespace simd;
using std::max, std::min;

constexpr auto kMax = [](auto a, auto b) { return max(a, b); };
constexpr auto kMin = [](auto a, auto b) { return min(a, b); };

// The border strips of an image are too narrow to fill a vector.
template <Lane T, class Tap, class Pick>
void pickOneByOne(Tap tap, int taps, T* dst, int len, Pick pick) {
  for (int i = 0; i < len; ++i) {
    T best = tap(0)[i];
    for (int k = 1; k < taps; ++k) best = pick(best, tap(k)[i]);
    dst[i] = best;
  }
}

// dst[i] = the extreme of tap(k)[i] for k < taps.
template <Lane T, class Tap, class Pick>
void pickAmong(Tap tap, int taps, T* dst, int len, Pick pick) {
  constexpr int kLanes = Vec<T>::kLanes;
  // A window one sample long along a pass only copies, which the C runtime does in wider moves.
  if (taps == 1) return static_cast<void>(std::memcpy(dst, tap(0), size_t(len) * sizeof(T)));
  // Several vectors at once share the cost of the loop over the taps.
  constexpr int kBatch = 4;
  // Two 32-bit lanes have no maximum or minimum of their own: on a row of less than a batch, they
  // gain less on the scalar choice than the vectors' setting up and clearing cost.
  constexpr bool kFewLanes = sizeof(T) == 4 && kLanes <= 2;
  if (len < (kFewLanes ? kBatch * kLanes : kLanes)) return pickOneByOne(tap, taps, dst, len, pick);

  // With one comparison for each load, it does not pay to turn unsigned words into signed ones.
  using L = std::conditional_t<std::is_unsigned_v<T>, T, Ordered<T>>;
  runMmx([=] {
    const auto pickVectors = [&]<int kVectors>(ptrdiff_t i) {
      const auto load = [](const T* from) { return orderedAs<L>(Vec<T>::load(from)); };
      std::array<Carried<L>, kVectors> best;
      for (int v = 0; v < kVectors; ++v) best[v] = load(tap(0) + i + v * kLanes);
      int k = 1;
      if constexpr (raw::kCarriedInMemory) {
        // Two taps meet before the extremes in memory, which are then read and written once for
        // both; the extreme of any grouping is the same.
        for (; k + 1 < taps; k += 2) {
          const T* next = tap(k) + i;
          const T* after = tap(k + 1) + i;
          for (int v = 0; v < kVectors; ++v) {
            best[v] = pick(best[v].get(), pick(load(next + v * kLanes), load(after + v * kLanes)));
          }
        }
      }
      for (; k < taps; ++k) {
        const T* next = tap(k) + i;
        for (int v = 0; v < kVectors; ++v) {
          best[v] = pick(best[v].get(), load(next + v * kLanes));
        }
      }
      for (int v = 0; v < kVectors; ++v) orderedAs<T>(best[v].get()).store(dst + i + v * kLanes);
    };

    if (len >= kBatch * kLanes) {
      forEachOverlappingBlock<kBatch * kLanes>(
          len, [&](ptrdiff_t i, auto) { pickVectors.template operator()<kBatch>(i); });
    } else {
      forEachOverlappingBlock<kLanes>(
          len, [&](ptrdiff_t i, auto) { pickVectors.template operator()<1>(i); });
    }
  });
}

template <Lane T, class Pick>
[[gnu::flatten]] void pickAlongRow(const T* src, T* dst, int len, int windowEnd, int step,
                                   Pick pick) {
  pickAmong([=](ptrdiff_t k) { return src + k * step; }, windowEnd / step, dst, len, pick);
}

template <Lane T, class Pick>
[[gnu::flatten]] void pickDownColumns(const T* const* rows, T* dst, int len, int nRows, Pick pick) {
  pickAmong([=](int k) { return rows[k]; }, nRows, dst, len, pick);
}

}  // namespace

void zemMaxFilter_XR_8U_Row(const uint8_t* src, uint8_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMax);
}
void zemMaxFilter_XR_8S_Row(const int8_t* src, int8_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMax);
}
void zemMaxFilter_XR_16U_Row(const uint16_t* src, uint16_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMax);
}
void zemMaxFilter_XR_16S_Row(const int16_t* src, int16_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMax);
}
void zemMaxFilter_XR_32S_Row(const int32_t* src, int32_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMax);
}

void zemMaxFilter_XR_8U_Col(const uint8_t* const* rows, uint8_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMax);
}
void zemMaxFilter_XR_8S_Col(const int8_t* const* rows, int8_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMax);
}
void zemMaxFilter_XR_16U_Col(const uint16_t* const* rows, uint16_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMax);
}
void zemMaxFilter_XR_16S_Col(const int16_t* const* rows, int16_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMax);
}
void zemMaxFilter_XR_32S_Col(const int32_t* const* rows, int32_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMax);
}

void zemMinFilter_XR_8U_Row(const uint8_t* src, uint8_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMin);
}
void zemMinFilter_XR_8S_Row(const int8_t* src, int8_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMin);
}
void zemMinFilter_XR_16U_Row(const uint16_t* src, uint16_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMin);
}
void zemMinFilter_XR_16S_Row(const int16_t* src, int16_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMin);
}
void zemMinFilter_XR_32S_Row(const int32_t* src, int32_t* dst, int len, int windowEnd, int step) {
  pickAlongRow(src, dst, len, windowEnd, step, kMin);
}

void zemMinFilter_XR_8U_Col(const uint8_t* const* rows, uint8_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMin);
}
void zemMinFilter_XR_8S_Col(const int8_t* const* rows, int8_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMin);
}
void zemMinFilter_XR_16U_Col(const uint16_t* const* rows, uint16_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMin);
}
void zemMinFilter_XR_16S_Col(const int16_t* const* rows, int16_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMin);
}
void zemMinFilter_XR_32S_Col(const int32_t* const* rows, int32_t* dst, int len, int nRows) {
  pickDownColumns(rows, dst, len, nRows, kMin);
}

}  // namespace zem
