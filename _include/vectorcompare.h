// Comparing rows in vectors, into rows of bits. Floats only in the SSE build.
#pragma once

#include "vectormap.h"

namespace zem::simd {

struct Less {
  template <class V>
  V operator()(V a, V b) const {
    return greater(b, a);
  }
};

struct Greater {
  template <class V>
  V operator()(V a, V b) const {
    return greater(a, b);
  }
};

struct Equal {
  template <class V>
  V operator()(V a, V b) const {
    return equal(a, b);
  }
};

// One side of a comparison: a row or, without samples, a constant.
template <Sample T>
struct RowSource {
  const T* samples;
  ptrdiff_t planeStep = 0;  // in bytes
  T constant{};

  RowSource at(ptrdiff_t index, int plane) const {
    if (!samples) return *this;
    return {viewOfPlanes<T>(samples + index, planeStep, 0).channel(plane).template row<T>(0)};
  }
};

// Rows are judged a stretch of pixels at a time. Within one, bit i of a byte is its sample i.
constexpr int kStretch = 512;
using Verdicts = std::array<uint8_t, 3 * kStretch / 8>;

// Clears the verdict of each of `count` samples for which the relation fails.
template <Sample T, class Holds>
void judgeSamples(Holds holds, RowSource<T> a, RowSource<T> b, int count, Verdicts& verdicts) {
  using V = typename VectorOf<T>::Type;
  // Enough vectors for a whole number of verdict bytes. Float vectors give a bit for each lane.
  constexpr bool kIntegerWords = sizeof(T) == 4 && std::is_integral_v<T>;
  constexpr int kGroup = sizeof(T) == 1 ? V::kLanes : (kIntegerWords ? 4 : 2) * V::kLanes;
  using Word = std::conditional_t<kGroup == 8, uint8_t, uint16_t>;
  runMmx([=, &verdicts] {
    const V constant = V::splat(b.constant);
    const auto judge = [&](ptrdiff_t i, auto lanes) {
      if constexpr (raw::kCarriedInMemory) {
        // A choice between two vectors would pass through general registers: the constant's
        // lanes are read from memory as a row's are, and the choice is of an address.
        const T* second = b.samples ? b.samples + i : reinterpret_cast<const T*>(&constant);
        return holds(V::load(a.samples + i, lanes), V::load(second, lanes));
      } else {
        return holds(V::load(a.samples + i, lanes),
                     b.samples ? V::load(b.samples + i, lanes) : constant);
      }
    };
    forEachBlock<kGroup>(count, [&](ptrdiff_t i, auto samples) {
      const auto half = [&](int first) {
        if constexpr (std::is_same_v<decltype(samples), int>) {
          return judge(i + std::min(first, samples), std::clamp(samples - first, 0, V::kLanes));
        } else {
          return judge(i + first, Whole<V::kLanes>{});
        }
      };
      Word word;
      std::memcpy(&word, &verdicts[i / 8], sizeof word);
      if constexpr (sizeof(T) == 1) {
        word &= topBits(half(0));
      } else if constexpr (sizeof(T) == 2) {
        word &= topBits(narrowSaturated<int8_t>({half(0).bits}, {half(V::kLanes).bits}));
      } else if constexpr (kIntegerWords) {
        const auto pair = [&](int first) {
          return narrowSaturated<int16_t>(half(first), half(first + V::kLanes));
        };
        word &= topBits(narrowSaturated<int8_t>(pair(0), pair(2 * V::kLanes)));
      } else {
        word &= topBits(half(0)) | topBits(half(V::kLanes)) << V::kLanes;
      }
      std::memcpy(&verdicts[i / 8], &word, sizeof word);
    });
  });
}

// A 1-bit row has its first pixel in the top bit of a byte, so this reverses each byte.
inline void storeVerdicts(Verdicts& verdicts, int count, BitRow dst, ConstBitRow mask) {
  const auto reverse = [](BitWord bits) {
    constexpr BitWord kEachByte = ~BitWord{0} / 0xFF;
    bits = (bits & kEachByte * 0x0F) << 4 | (bits >> 4 & kEachByte * 0x0F);
    bits = (bits & kEachByte * 0x33) << 2 | (bits >> 2 & kEachByte * 0x33);
    return (bits & kEachByte * 0x55) << 1 | (bits >> 1 & kEachByte * 0x55);
  };
  // Whole words, which the verdicts of a stretch leave room for: on a short row, a walk over bits
  // that handles any offset costs more than the comparisons.
  static_assert(kStretch / 8 % sizeof(BitWord) == 0 && kStretch / 8 <= sizeof(Verdicts));
  for (int at = 0; at < (count + 7) / 8; at += int{sizeof(BitWord)}) {
    BitWord bits;
    std::memcpy(&bits, &verdicts[at], sizeof bits);
    bits = reverse(bits);
    std::memcpy(&verdicts[at], &bits, sizeof bits);
  }
  copyBits(dst, ConstBitRow{verdicts.data()}, count, mask);
}

template <Sample T, class Holds>
void comparePlanes(Holds holds, RowSource<T> a, RowSource<T> b, int planes, int width, BitRow dst) {
  for (int x = 0, count; x < width; x += count) {
    count = std::min(width - x, kStretch);
    Verdicts verdicts;
    verdicts.fill(0xFF);
    for (int c = 0; c < planes; ++c) judgeSamples(holds, a.at(x, c), b.at(x, c), count, verdicts);
    storeVerdicts(verdicts, count, dst.at(x), {});
  }
}

// The verdicts of eight pixels from those of their 24 samples.
inline uint8_t joinTriples(const uint8_t* samples) {
  uint32_t bits = samples[0] | samples[1] << 8 | samples[2] << 16;
  bits &= bits >> 1 & bits >> 2 & 0x249249;
  bits = (bits | bits >> 2) & 0x0C30C3;
  bits = (bits | bits >> 4) & 0x00F00F;
  return static_cast<uint8_t>(bits | bits >> 8);
}

template <Sample T, class Holds>
void compareTriples(Holds holds, RowSource<T> a, RowSource<T> b, int width, BitRow dst,
                    ConstBitRow mask = {}) {
  for (int x = 0, count; x < width; x += count) {
    count = std::min(width - x, kStretch);
    Verdicts verdicts;
    verdicts.fill(0xFF);
    judgeSamples(holds, a.at(ptrdiff_t{3} * x, 0), b.at(ptrdiff_t{3} * x, 0), 3 * count, verdicts);
    for (ptrdiff_t i = 0; 8 * i < count; ++i) verdicts[i] = joinTriples(&verdicts[3 * i]);
    storeVerdicts(verdicts, count, dst.at(x), mask.bytes ? mask.at(x) : mask);
  }
}

}  // namespace zem::simd
