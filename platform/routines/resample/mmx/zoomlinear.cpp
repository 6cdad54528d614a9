// The linear zoom's line functions for 8-bit and 16-bit samples, in integer vectors.
#include "vector.h"
#include "vectorgather.h"
#include "zoomroutines.h"

namespace zem {
namespace {

using namespace simd;
using Words = Vec<int16_t>;
using Sums = Vec<int32_t>;

constexpr int kOne = 1 << OWN_ZOOM_WEIGHT_BITS;

// A row buffer holds a sample times 2 to this power.
template <Sample T>
constexpr int kBufferBits = sizeof(T) == 1 ? 6 : -1;

// Two samples in one integer, the first in its lower half.
template <class Pair, Sample T, class Stride>
Pair pairAt(const T* first, Stride stride) {
  if constexpr (std::is_integral_v<Stride>) {
    return static_cast<Pair>(first[0] | Pair{first[stride]} << 8 * sizeof(T));
  } else {
    Pair pair;
    std::memcpy(&pair, first, sizeof pair);
    return pair;
  }
}

// The sum of two products of 16-bit values, wrapped to 32 bits as the vectors' pairs are.
inline int32_t productPair(int a, int b, int c, int d) {
  return static_cast<int32_t>(int64_t{a} * b + int64_t{c} * d);
}

// A tail shorter than a vector, and a line shorter than this, go sample by sample in scalar
// integers with the vectors' arithmetic. A partial block was gathered, padded and loaded back from
// the stack, and on a short line each vector loaded samples that scalar stores had just written,
// before they could reach it: on rows of a small image that cost more than their pixels.
constexpr int kShortLine = 32;

// The row-buffer value of one column, whose pixel lies at `first`.
template <Sample T, class Stride>
int16_t blendedColumn(const T* first, Stride stride, const int16_t* pair) {
  constexpr int kShift = OWN_ZOOM_WEIGHT_BITS - kBufferBits<T>;
  const ptrdiff_t next = stride;
  if constexpr (sizeof(T) == 1) {
    return saturate<int16_t>(productPair(first[0], pair[0], first[next], pair[1]) >> kShift);
  } else {
    const int32_t sum = productPair(first[0] - 0x8000, pair[0], first[next] - 0x8000, pair[1]);
    return static_cast<int16_t>(saturate<int16_t>(sum >> kShift) + 0x8000 / 2);
  }
}

// A sample blended from two row-buffer values.
template <Sample T>
T blendedRow(int16_t upper, int16_t lower, int16_t weight) {
  constexpr int kShift = OWN_ZOOM_WEIGHT_BITS + kBufferBits<T>;
  return saturate<T>(productPair(upper, static_cast<int16_t>(kOne - weight), lower, weight) >>
                     kShift);
}

// The row-buffer values of a whole vector of columns.
template <Sample T, class Stride>
[[gnu::always_inline]] inline Words blendColumns(const T* src, Stride stride, const int* table,
                                                 const int16_t* weights) {
  constexpr Whole<Words::kLanes> lanes;
  using Pair = std::conditional_t<sizeof(T) == 1, uint16_t, uint32_t>;
  constexpr int kLanes = Words::kLanes, kShift = OWN_ZOOM_WEIGHT_BITS - kBufferBits<T>;
  const auto pairs =
      gatherLanes<Pair, kLanes>(lanes, [=](int i) { return pairAt<Pair>(src + table[i], stride); });
  const auto* samples = reinterpret_cast<const T*>(pairs.data());
  const Words lowWeights = Words::load(weights), highWeights = Words::load(weights + kLanes);
  if constexpr (sizeof(T) == 1) {
    const auto bytes = Vec<T>::load(samples);
    return narrowSaturated<int16_t>(multiplyAddPairs(widenLow(bytes), lowWeights) >> kShift,
                                    multiplyAddPairs(widenHigh(bytes), highWeights) >> kShift);
  } else {
    // The multiplication is signed, so the samples go through it less 32768.
    const Sums low = multiplyAddPairs(flipSign(Vec<T>::load(samples)), lowWeights);
    const Sums high = multiplyAddPairs(flipSign(Vec<T>::load(samples + kLanes)), highWeights);
    return narrowSaturated<int16_t>(low >> kShift, high >> kShift) + Words::splat(0x8000 / 2);
  }
}

template <Sample T, class Stride>
void blendAcross(const T* src, int width, int channels, Stride stride, const int* table,
                 const int16_t* weights, int16_t* out) {
  if (width * channels < kShortLine) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        out[x * channels + c] = blendedColumn(src + c + table[x], stride, weights + 2 * x);
      }
    }
    return;
  }
  runMmx([=] {
    for (int c = 0; c < channels; ++c) {
      storeBlocks<Words::kLanes>(
          out + c, width, 1, channels, [=](int16_t* to, ptrdiff_t x, auto lanes) {
            if constexpr (std::is_same_v<decltype(lanes), int>) {
              for (int i = 0; i < lanes; ++i) {
                to[i] = blendedColumn(src + c + table[x + i], stride, weights + 2 * (x + i));
              }
            } else {
              blendColumns(src + c, stride, table + x, weights + 2 * x).store(to, lanes);
            }
          });
    }
  });
}

template <Sample T>
void blendDown(T* dst, int width, int channels, int stride, int16_t weight, const int16_t* upper,
               const int16_t* lower) {
  constexpr int kShift = OWN_ZOOM_WEIGHT_BITS + kBufferBits<T>;
  if (width * channels < kShortLine) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        const int i = x * channels + c;
        dst[x * stride + c] = blendedRow<T>(upper[i], lower[i], weight);
      }
    }
    return;
  }
  runMmx([=] {
    const Words weights = interleaveLow(Words::splat(int16_t(kOne - weight)), Words::splat(weight));
    const auto store = [=](T* to, ptrdiff_t i, auto lanes) {
      if constexpr (std::is_same_v<decltype(lanes), int>) {
        for (int k = 0; k < lanes; ++k) to[k] = blendedRow<T>(upper[i + k], lower[i + k], weight);
      } else {
        const Words a = Words::load(upper + i), b = Words::load(lower + i);
        const Sums low = multiplyAddPairs(interleaveLow(a, b), weights) >> kShift;
        const Sums high = multiplyAddPairs(interleaveHigh(a, b), weights) >> kShift;
        if constexpr (sizeof(T) == 1) {
          storeSaturated(to, narrowSaturated<int16_t>(low, high), lanes);
        } else {
          narrowSaturated<T>(low, high).store(to, lanes);
        }
      }
    };
    storeBlocks<Words::kLanes>(dst, ptrdiff_t{width} * channels, channels, stride, store);
  });
}

}  // namespace
}  // namespace zem

using namespace zem;

void CalcP1_Lpl8(const uint8_t* src, int width, const int* table, const int16_t* weights,
                 int16_t* out) {
  blendAcross(src, width, 1, Whole<1>{}, table, weights, out);
}

void CalcP1_Lpix8(const uint8_t* src, int width, int channels, int srcChannels, const int* table,
                  const int16_t* weights, int16_t* out) {
  blendAcross(src, width, channels, srcChannels, table, weights, out);
}

void Calc_Lpl8(uint8_t* dst, int count, int16_t weight, const int16_t* upper,
               const int16_t* lower) {
  blendDown(dst, count, 1, 1, weight, upper, lower);
}

void Calc_Lpix8(uint8_t* dst, int width, int channels, int dstChannels, int16_t weight,
                const int16_t* upper, const int16_t* lower) {
  blendDown(dst, width, channels, dstChannels, weight, upper, lower);
}

void CalcP1_Lpl16(const uint16_t* src, int width, const int* table, const int16_t* weights,
                  int16_t* out) {
  blendAcross(src, width, 1, Whole<1>{}, table, weights, out);
}

void CalcP1_Lpix16(const uint16_t* src, int width, int channels, int srcChannels, const int* table,
                   const int16_t* weights, int16_t* out) {
  blendAcross(src, width, channels, srcChannels, table, weights, out);
}

void Calc_Lpl16(uint16_t* dst, int count, int16_t weight, const int16_t* upper,
                const int16_t* lower) {
  blendDown(dst, count, 1, 1, weight, upper, lower);
}

void Calc_Lpix16(uint16_t* dst, int width, int channels, int dstChannels, int16_t weight,
                 const int16_t* upper, const int16_t* lower) {
  blendDown(dst, width, channels, dstChannels, weight, upper, lower);
}
