// The row and column passes of the maximum and minimum filters.
#include <array>
#include <cstring>
#include <utility>

#include "rankrows.h"
#include "vectororder.h"

namespace zem {
namespace {

using namespace simd;
using std::max, std::min;

// The extreme so far comes first and the next tap second. Of lanes whose maximum is a saturating
// difference and a sum, the operand that both take is the extreme, which stays in a register,
// rather than the tap, which would be loaded again.
constexpr auto kMax = [](auto a, auto b) { return max(b, a); };
constexpr auto kMin = [](auto a, auto b) { return min(a, b); };

// The border strips of an image are too narrow to fill a vector. With kTaps, count is that and the
// taps are unrolled: a loop over a few taps for each sample costs more in its own setting up than
// in picks.
template <int kTaps, Lane T, class Taps, class Pick>
[[gnu::always_inline]] inline void pickOneByOne(const Taps& taps, int count, T* dst, int len,
                                                Pick pick) {
  for (int i = 0; i < len; ++i) {
    T best = taps[0][i];
    if constexpr (kTaps > 0) {
      [&]<int... k>(std::integer_sequence<int, k...>) {
        ((best = pick(best, taps[k + 1][i])), ...);
      }
      (std::make_integer_sequence<int, kTaps - 1>{});
    } else {
      for (int k = 1; k < count; ++k) best = pick(best, taps[k][i]);
    }
    dst[i] = best;
  }
}

// The extremes of kBatch vectors from dst + i on, each taken down its column of taps(k) + i for
// k < count; with kTaps, count is that and the taps are unrolled.
template <int kTaps, int kBatch, class L, Lane T, class Taps, class Pick>
[[gnu::always_inline]] inline void pickVectors(const Taps& taps, int count, T* dst, ptrdiff_t i,
                                               Pick pick) {
  constexpr int kLanes = Vec<T>::kLanes;
  const auto load = [](const T* from) { return orderedAs<L>(Vec<T>::load(from)); };
  // Unrolled taps carry no vector from one pass of a loop to the next.
  std::array<std::conditional_t<kTaps == 0, Carried<L>, Vec<L>>, kBatch> best;
  const auto get = [&](int v) -> Vec<L> {
    if constexpr (kTaps == 0) {
      return best[v].get();
    } else {
      return best[v];
    }
  };
  for (int v = 0; v < kBatch; ++v) best[v] = load(taps[0] + i + v * kLanes);
  const auto meet = [&](const T* next) {
    for (int v = 0; v < kBatch; ++v) best[v] = pick(get(v), load(next + i + v * kLanes));
  };
  if constexpr (kTaps > 0) {
    [&]<int... k>(std::integer_sequence<int, k...>) { (meet(taps[k + 1]), ...); }
    (std::make_integer_sequence<int, kTaps - 1>{});
  } else {
    int k = 1;
    if constexpr (raw::kCarriedInMemory) {
      // Two taps meet before the extremes in memory, which are then read and written once for
      // both; the extreme of any grouping is the same.
      for (; k + 1 < count; k += 2) {
        const T* next = taps[k] + i;
        const T* after = taps[k + 1] + i;
        for (int v = 0; v < kBatch; ++v) {
          best[v] = pick(get(v), pick(load(next + v * kLanes), load(after + v * kLanes)));
        }
      }
    }
    for (; k < count; ++k) meet(taps[k]);
  }
  for (int v = 0; v < kBatch; ++v) orderedAs<T>(get(v)).store(dst + i + v * kLanes);
}

// dst[i] = the extreme of taps[k][i] for k < count, on a row of at least one vector.
template <int kTaps, class L, Lane T, class Taps, class Pick>
[[gnu::always_inline]] inline void pickRow(const Taps& taps, int count, T* dst, int len,
                                           Pick pick) {
  constexpr int kLanes = Vec<T>::kLanes;
  // Several vectors at once share the cost of the loop.
  constexpr int kBatch = 4;
  if (len >= kBatch * kLanes) {
    forEachWholeBlock<kBatch * kLanes>(
        len, [&](ptrdiff_t i) { pickVectors<kTaps, kBatch, L>(taps, count, dst, i, pick); });
  } else {
    forEachWholeBlock<kLanes>(
        len, [&](ptrdiff_t i) { pickVectors<kTaps, 1, L>(taps, count, dst, i, pick); });
  }
}

// The taps of a window of kTaps, as pointers that stay in registers: a store of 8-bit results
// may alias any pointer in memory, which would then be read again for each block.
template <int kTaps, Lane T, class Tap>
std::array<const T*, kTaps> tapsOf(Tap tap) {
  std::array<const T*, kTaps> taps;
  for (int k = 0; k < kTaps; ++k) taps[k] = tap(k);
  return taps;
}

// Any number of taps, each found when it is needed.
template <class Tap>
struct TapsByCall {
  Tap tap;
  auto operator[](int k) const { return tap(k); }
};

// dst[i] = the extreme of tap(k)[i] for k < taps.
template <Lane T, class Tap, class Pick>
void pickAmong(Tap tap, int taps, T* dst, int len, Pick pick) {
  constexpr int kLanes = Vec<T>::kLanes;
  // A window one sample long along a pass only copies, which the C runtime does in wider moves.
  if (taps == 1) return static_cast<void>(std::memcpy(dst, tap(0), size_t(len) * sizeof(T)));
  // Two 32-bit lanes have no maximum or minimum of their own: on a row of less than a batch, they
  // gain less on the scalar choice than the vectors' setting up and clearing cost.
  constexpr bool kFewLanes = sizeof(T) == 4 && kLanes <= 2;
  const bool oneByOne = len < (kFewLanes ? 4 * kLanes : kLanes);

  // With one comparison for each load, it does not pay to turn unsigned words into signed ones.
  using L = std::conditional_t<std::is_unsigned_v<T>, T, Ordered<T>>;
  // The windows that users meet most have the loop over their taps unrolled. Beyond five taps the
  // pointers to them no longer fit the general registers of i386.
  const auto fixed = [&]<int kTaps>() {
    const std::array<const T*, kTaps> fixedTaps = tapsOf<kTaps, T>(tap);
    if (oneByOne) return pickOneByOne<kTaps>(fixedTaps, kTaps, dst, len, pick);
    runMmx<true>([=] { pickRow<kTaps, L>(fixedTaps, kTaps, dst, len, pick); });
  };
  switch (taps) {
    case 2: return fixed.template operator()<2>();
    case 3: return fixed.template operator()<3>();
    case 4: return fixed.template operator()<4>();
    case 5: return fixed.template operator()<5>();
    default:
      if (oneByOne) return pickOneByOne<0>(TapsByCall<Tap>{tap}, taps, dst, len, pick);
      runMmx<true>([=] { pickRow<0, L>(TapsByCall<Tap>{tap}, taps, dst, len, pick); });
  }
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
