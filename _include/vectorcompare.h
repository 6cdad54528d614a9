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

// Rows are judged a stretch of pixels at a time. Within one, bit i of a byte is its sample i. The
// verdicts are written and read a word or a vector at a time: a load of bytes just stored in
// smaller pieces waits for them to reach the cache. The word after the last that holds judged
// samples is 0, as pixels of three samples are read three bytes at a time.
constexpr int kStretch = 512;
using Verdicts = std::array<uint8_t, 3 * kStretch / 8 + 2 * sizeof(BitWord)>;

// interleaveLow | interleaveHigh: each lane of the result ORs a lane of one half of a or b with the
// lane half a vector further on.
template <Lane T>
[[gnu::always_inline]] inline Vec<T> orOfHalves(Vec<T> a, Vec<T> b) {
  return interleaveLow(a, b) | interleaveHigh(a, b);
}

// The second source of a judgement: a row, or the lanes of a constant.
template <Sample T>
struct RowLanes {
  const T* samples;

  template <class Lanes>
  [[gnu::always_inline]] auto operator()(ptrdiff_t i, Lanes lanes) const {
    return VectorOf<T>::Type::load(samples + i, lanes);
  }
};

template <Sample T>
struct ConstantLanes {
  using V = typename VectorOf<T>::Type;
  const V& constant;

  template <class Lanes>
  [[gnu::always_inline]] V operator()(ptrdiff_t, Lanes lanes) const {
    if constexpr (raw::kCarriedInMemory) {
      // Not kept in general registers: its lanes are read from memory as a row's are.
      return V::load(reinterpret_cast<const T*>(&constant), lanes);
    } else {
      return constant;
    }
  }
};

// The samples of one source judged against those of a second one, a group of samples at a time.
// Its members are inlined: a vector that crosses a call passes through general registers.
template <Sample T, class Holds, class Second>
struct Judgement {
  using V = typename VectorOf<T>::Type;
  static constexpr bool kIntegerWords = sizeof(T) == 4 && std::is_integral_v<T>;
  // Enough vectors for a whole number of verdict bytes. Float vectors give a bit for each lane.
  static constexpr int kGroup = sizeof(T) == 1 ? V::kLanes : (kIntegerWords ? 4 : 2) * V::kLanes;
  // Where topBits takes many instructions, eight groups meet first.
  static constexpr bool kGathers = std::is_integral_v<T> && !raw::kTopBitsInOne && kGroup == 8;

  Holds holds;
  const T* a;
  Second second;

  // The vector of the group from sample i that starts `first` samples into it. `samples` is as for
  // forEachBlock.
  template <class Samples>
  [[gnu::always_inline]] V judge(ptrdiff_t i, Samples samples, int first) const {
    if constexpr (std::is_same_v<Samples, int>) {
      const ptrdiff_t at = i + std::min(first, samples);
      const int lanes = std::clamp(samples - first, 0, V::kLanes);
      return holds(V::load(a + at, lanes), second(at, lanes));
    } else {
      return holds(V::load(a + i + first, Whole<V::kLanes>{}),
                   second(i + first, Whole<V::kLanes>{}));
    }
  }

  // For integers, a vector of bytes, all ones for each of the group's samples that holds; for
  // floats, its bits.
  template <class Samples>
  [[gnu::always_inline]] auto group(ptrdiff_t i, Samples samples) const {
    constexpr int kLanes = V::kLanes;
    if constexpr (sizeof(T) == 1) {
      return judge(i, samples, 0);
    } else if constexpr (sizeof(T) == 2) {
      return narrowSaturated<int8_t>({judge(i, samples, 0).bits}, {judge(i, samples, kLanes).bits});
    } else if constexpr (kIntegerWords) {
      return narrowSaturated<int8_t>(
          narrowSaturated<int16_t>(judge(i, samples, 0), judge(i, samples, kLanes)),
          narrowSaturated<int16_t>(judge(i, samples, 2 * kLanes), judge(i, samples, 3 * kLanes)));
    } else {
      return topBits(judge(i, samples, 0)) | topBits(judge(i, samples, kLanes)) << kLanes;
    }
  }

  template <class Samples>
  [[gnu::always_inline]] unsigned bitsOfGroup(ptrdiff_t i, Samples samples) const {
    if constexpr (std::is_integral_v<T>) {
      return topBits(group(i, samples));
    } else {
      return group(i, samples);
    }
  }

  // Group k from sample i, each byte with a bit of its own.
  [[gnu::always_inline]] Vec<uint8_t> ownBits(ptrdiff_t i, int k) const requires kGathers {
    static constexpr std::array<uint8_t, 8> kOwnBits{1, 2, 4, 8, 16, 32, 64, 128};
    return group(i + k * kGroup, Whole<kGroup>{}).template as<uint8_t>() &
           Vec<uint8_t>::load(kOwnBits.data());
  }

  // Groups k to k + 3, their bytes ORed in pairs twice: byte 4j + m holds the bits of half of
  // the bytes of group k + m, j the half.
  [[gnu::always_inline]] Vec<uint32_t> fourGroups(ptrdiff_t i, int k) const requires kGathers {
    const Vec<uint16_t> low = orOfHalves(ownBits(i, k), ownBits(i, k + 1)).template as<uint16_t>();
    const Vec<uint16_t> high =
        orOfHalves(ownBits(i, k + 2), ownBits(i, k + 3)).template as<uint16_t>();
    return orOfHalves(low, high).template as<uint32_t>();
  }

  // The bits of the eight groups from sample i on, byte k those of group k.
  [[gnu::always_inline]] Vec<uint8_t> bitsOfEightGroups(ptrdiff_t i) const requires kGathers {
    return orOfHalves(fourGroups(i, 0), fourGroups(i, 4)).template as<uint8_t>();
  }

  // Sets the verdict of each of `count` samples to whether the relation holds; with kAnd, clears
  // those for which it fails and leaves the others.
  template <bool kAnd>
  [[gnu::always_inline]] void judgeAll(int count, Verdicts& verdicts) const {
    ptrdiff_t i = 0;
    if constexpr (kGathers) {
      for (; i <= count - 8 * kGroup; i += 8 * kGroup) {
        auto bits = bitsOfEightGroups(i);
        if constexpr (kAnd) bits = bits & Vec<uint8_t>::load(&verdicts[i / 8]);
        bits.store(&verdicts[i / 8]);
      }
    }
    // The other groups a word of verdicts at a time.
    constexpr int kPerWord = kBitsPerWord / kGroup;
    const auto put = [&](ptrdiff_t at, BitWord word) {
      if constexpr (kAnd) {
        BitWord old;
        std::memcpy(&old, &verdicts[at / 8], sizeof old);
        word &= old;
      }
      std::memcpy(&verdicts[at / 8], &word, sizeof word);
    };
    for (; i <= count - kPerWord * kGroup; i += kPerWord * kGroup) {
      BitWord word = 0;
      for (int k = 0; k < kPerWord; ++k) {
        word |= BitWord{bitsOfGroup(i + k * kGroup, Whole<kGroup>{})} << k * kGroup;
      }
      put(i, word);
    }
    if (i < count) {
      BitWord word = 0;
      for (int k = 0; k < kPerWord; ++k) {
        const ptrdiff_t first = i + k * kGroup;
        if (first <= count - kGroup) {
          word |= BitWord{bitsOfGroup(first, Whole<kGroup>{})} << k * kGroup;
        } else if (first < count) {
          word |= BitWord{bitsOfGroup(first, static_cast<int>(count - first))} << k * kGroup;
        }
      }
      put(i, word);
    }
    if constexpr (!kAnd) {
      constexpr BitWord kZero = 0;
      std::memcpy(&verdicts[(count + kBitsPerWord - 1) / kBitsPerWord * sizeof(BitWord)], &kZero,
                  sizeof kZero);
    }
  }
};

// The verdicts of `count` samples of a row against a row, or against a constant. Within work that
// runMmx runs.
template <bool kAnd, Sample T, class Holds>
[[gnu::always_inline]] inline void judgeSamples(Holds holds, RowSource<T> a, RowSource<T> b,
                                                int count, Verdicts& verdicts) {
  using V = typename VectorOf<T>::Type;
  if (b.samples) {
    const Judgement<T, Holds, RowLanes<T>> judgement{holds, a.samples, {b.samples}};
    return judgement.template judgeAll<kAnd>(count, verdicts);
  }
  const V constant = V::splat(b.constant);
  const Judgement<T, Holds, ConstantLanes<T>> judgement{holds, a.samples, {constant}};
  judgement.template judgeAll<kAnd>(count, verdicts);
}

// A 1-bit row has its first pixel in the top bit of a byte, so the verdicts' bytes are reversed.
inline BitWord reversedBytes(BitWord bits) {
  constexpr BitWord kEachByte = ~BitWord{0} / 0xFF;
  bits = (bits & kEachByte * 0x0F) << 4 | (bits >> 4 & kEachByte * 0x0F);
  bits = (bits & kEachByte * 0x33) << 2 | (bits >> 2 & kEachByte * 0x33);
  return (bits & kEachByte * 0x55) << 1 | (bits >> 1 & kEachByte * 0x55);
}

// Whole words, which the verdicts of a stretch leave room for: on a short row, a walk over bits
// that handles any offset costs more than the comparisons.
static_assert(kStretch / 8 % sizeof(BitWord) == 0 && kStretch / 8 <= sizeof(Verdicts));

// Stores the verdicts of `count` pixels.
inline void storeVerdicts(Verdicts& verdicts, int count, BitRow dst, ConstBitRow mask) {
  for (int at = 0; at < (count + 7) / 8; at += int{sizeof(BitWord)}) {
    BitWord bits;
    std::memcpy(&bits, &verdicts[at], sizeof bits);
    bits = reversedBytes(bits);
    std::memcpy(&verdicts[at], &bits, sizeof bits);
  }
  copyBits(dst, ConstBitRow{verdicts.data()}, count, mask);
}

// A row, in work that runMmx runs. Of several planes, the first sets the verdicts of a stretch and
// the others clear those that fail; there is at least one.
template <Sample T, class Holds>
void judgePlanes(Holds holds, const RowSource<T>& a, const RowSource<T>& b, int planes, int width,
                 BitRow dst) {
  for (int x = 0, count; x < width; x += count) {
    count = std::min(width - x, kStretch);
    Verdicts verdicts;
    judgeSamples<false>(holds, a.at(x, 0), b.at(x, 0), count, verdicts);
    for (int c = 1; c < planes; ++c) {
      judgeSamples<true>(holds, a.at(x, c), b.at(x, c), count, verdicts);
    }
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

// Stores the verdicts of `count` pixels of three samples from those of their samples, which the
// verdicts of the pixels overwrite a word at a time.
inline void storeTripleVerdicts(Verdicts& verdicts, int count, BitRow dst, ConstBitRow mask) {
  for (int at = 0; at < (count + 7) / 8; at += int{sizeof(BitWord)}) {
    BitWord bits = 0;
    for (int k = 0; k < int{sizeof(BitWord)} && 8 * (at + k) < count; ++k) {
      bits |= BitWord{joinTriples(&verdicts[3 * (at + k)])} << 8 * k;
    }
    bits = reversedBytes(bits);
    std::memcpy(&verdicts[at], &bits, sizeof bits);
  }
  copyBits(dst, ConstBitRow{verdicts.data()}, count, mask);
}

// A row of pixels of three samples, in work that runMmx runs.
template <Sample T, class Holds>
void judgeTriples(Holds holds, const RowSource<T>& a, const RowSource<T>& b, int width, BitRow dst,
                  ConstBitRow mask = {}) {
  for (int x = 0, count; x < width; x += count) {
    count = std::min(width - x, kStretch);
    Verdicts verdicts;
    judgeSamples<false>(holds, a.at(ptrdiff_t{3} * x, 0), b.at(ptrdiff_t{3} * x, 0), 3 * count,
                        verdicts);
    storeTripleVerdicts(verdicts, count, dst.at(x), mask.bytes ? mask.at(x) : mask);
  }
}

// One row, in work of its own.
template <Sample T, class Holds>
void comparePlanes(Holds holds, RowSource<T> a, RowSource<T> b, int planes, int width, BitRow dst) {
  runMmx([=] { judgePlanes(holds, a, b, planes, width, dst); });
}

template <Sample T, class Holds>
void compareTriples(Holds holds, RowSource<T> a, RowSource<T> b, int width, BitRow dst,
                    ConstBitRow mask = {}) {
  runMmx([=] { judgeTriples(holds, a, b, width, dst, mask); });
}

}  // namespace zem::simd
