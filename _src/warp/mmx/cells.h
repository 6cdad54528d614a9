// Bilinear sampling a stretch of pixels at a time: first where each lies between four source
// pixels, then the gathering of their samples, then the blends in vectors.
#pragma once

#include "../form.h"
#include "vector.h"
#include "vectorfloat.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zem::warp {

constexpr int kStretch = 64;     // a bit for each in 64 bits
constexpr int kWidestLanes = 8;  // of the vectors that read a stretch's entries

// Entries from `count` up to a whole number of vectors are valid too, but belong to no pixel.
template <class Fraction>
struct Cells {
  int count;
  bool allInside;
  ptrdiff_t right, down;  // bytes to the neighbours; 0 in a window that has none
  std::array<int32_t, kStretch>
      offset;  // bytes from the window's first pixel to the upper left one
  std::array<Fraction, kStretch> fx, fy;
  // Unless allInside, bit k is set where the source holds pixel k: where inside and outside
  // alternate at random, a branch per pixel and channel was mispredicted often enough to take half
  // of the time.
  uint64_t held = 0;

  // Calls store(k) for each pixel k that the source holds.
  template <class Store>
  void forEachHeld(Store store) const {
    if (allInside) {
      for (int k = 0, end = count; k < end; ++k) store(k);
    } else {
      for (uint64_t bits = held; bits != 0; bits &= bits - 1) store(std::countr_zero(bits));
    }
  }

  template <Sample T>
  void scatter(const T* results, const View dst) const {
    if (allInside && dst.pixelStep == sizeof(T)) {
      std::memcpy(dst.data, results, count * sizeof(T));
      return;
    }
    forEachHeld([&](int k) { *sampleAt<T>(dst, k, 0) = results[k]; });
  }
};

// An integer Fraction has kBits bits, and may reach 1.
template <class Fraction, int kBits, class Real>
void splitAxis(WindowAxis axis, const Real* positions, int count, int32_t* indices,
               Fraction* fractions) {
  const int lastCell = std::max(axis.last - 1, axis.first);
#ifdef _ZEM_XR2
  using simd::Floats;
  // Beyond 2^24 a float cannot hold the window's edges.
  if constexpr (std::is_same_v<Real, float>) {
    if (axis.last <= 1 << 24) {
      const Floats first = Floats::splat(axis.first), last = Floats::splat(axis.last),
                   highestCell = Floats::splat(lastCell);
      return simd::forEachBlock<Floats::kLanes>(count, [&](ptrdiff_t k, auto lanes) {
        const Floats x = min(max(Floats::load(positions + k, lanes), first), last);
        simd::convertLanes<false>(indices + k, min(x, highestCell), Floats::kLanes);
        const Floats fraction = x - Floats::load(indices + k);
        if constexpr (kBits == 0) {
          fraction.store(fractions + k);
        } else {
          simd::convertLanes<true>(fractions + k, fraction * Floats::splat(1 << kBits),
                                   Floats::kLanes);
        }
      });
    }
  }
#endif
  if constexpr (kBits > 0) {
    // One conversion for both: the position in steps of 2^-kBits, the cell its whole steps. A
    // fraction rounded up to 1 starts the next cell at 0, which blends to the same value. The
    // window starts at 0 or beyond, so that no position is negative. An index converted back to
    // the x87 to take the fraction waited for its store, at every position.
    for (int k = 0; k < count; ++k) {
      const int64_t steps = std::llrint(axis.limited(positions[k]) * (1 << kBits));
      const int index = std::min(static_cast<int>(steps >> kBits), lastCell);
      indices[k] = index;
      fractions[k] = static_cast<Fraction>(steps - (int64_t{index} << kBits));
    }
    return;
  }
  for (int k = 0; k < count; ++k) {
    const double x = axis.limited(positions[k]);
    indices[k] = std::min(truncatedWhole<int>(x), lastCell);
    fractions[k] = static_cast<Fraction>(x - indices[k]);
  }
}

// The source's bounds in the type of the positions, and whether they hold a position: without
// branches, which positions that leave the source at random would send the wrong way.
template <class Real>
struct HeldBounds {
  explicit HeldBounds(const Source& source)
      : lowX{static_cast<Real>(source.lowest.x)},
        highX{static_cast<Real>(source.highest.x)},
        lowY{static_cast<Real>(source.lowest.y)},
        highY{static_cast<Real>(source.highest.y)} {}

  bool holds(Real x, Real y) const {
    return (x >= lowX) & (x <= highX) & (y >= lowY) & (y <= highY);
  }

  Real lowX, highX, lowY, highY;
};

template <class Fraction, class Real>
void markInside(const Source& source, const Real* xs, const Real* ys, Cells<Fraction>& cells) {
  const HeldBounds<Real> bounds{source};
  std::array<uint8_t, kStretch> inside{};
  uint8_t all = 1;
  for (int k = 0, count = cells.count; k < count; ++k) {
    inside[k] = bounds.holds(xs[k], ys[k]);
    all &= inside[k];
  }
  cells.allInside = all != 0;
  if (cells.allInside) return;
  // Eight flags of 0 or 1 to eight bits: the product puts flag i at bit 56 + i, with no carries.
  constexpr uint64_t kGather = 0x0102040810204080;
  cells.held = 0;
  for (int k = 0; k < cells.count; k += 8) {
    uint64_t flags;
    std::memcpy(&flags, &inside[k], sizeof flags);
    cells.held |= flags * kGather >> 56 << k;
  }
}

// The run from its first to its last position that the source holds; false if it holds none. A
// checked warp's runs cross the source's edges, and where most of a run lies outside, its
// stretches were split and blended whole, only to store a few of their pixels.
template <class Real>
bool trimToHeld(const Source& source, Positions<Real>& positions, View& dst) {
  const HeldBounds<Real> bounds{source};
  const auto holds = [&](int k) { return bounds.holds(positions.x[k], positions.y[k]); };
  int first = 0, last = positions.count - 1;
  while (first <= last && !holds(first)) ++first;
  while (last > first && !holds(last)) --last;
  if (first > last) return false;
  positions = {positions.x + first, positions.y + first, last - first + 1};
  dst = dst.at(first, 0);
  return true;
}

// Calls blend(cells, the stretch's first destination pixel) along a run.
template <class Fraction, int kBits, Bounds kBounds, class Real, class Blend>
void forEachStretch(const Source& source, Positions<Real> positions, View dst, Blend blend) {
  const Box window = source.window;
  const auto pixelStep = static_cast<int>(source.view.pixelStep),
             rowStep = static_cast<int>(source.view.rowStep);
  // Of the entries past a stretch, only those that the vectors read need a value; a small image's
  // short rows are not worth clearing them all for.
  Cells<Fraction> cells;
  cells.allInside = true;
  cells.right = window.x1 > window.x0 ? pixelStep : 0;
  cells.down = window.y1 > window.y0 ? rowStep : 0;
  for (int start = 0; start < positions.count; start += cells.count) {
    const int count = cells.count = std::min(positions.count - start, kStretch);
    std::array<int32_t, kStretch> columns, rows;
    splitAxis<Fraction, kBits>(columnsOf(source), positions.x + start, count, columns.data(),
                               cells.fx.data());
    splitAxis<Fraction, kBits>(rowsOf(source), positions.y + start, count, rows.data(),
                               cells.fy.data());
    for (int k = 0; k < count; ++k)
      cells.offset[k] = (rows[k] - window.y0) * rowStep + (columns[k] - window.x0) * pixelStep;
    const int whole = std::min((count + kWidestLanes - 1) / kWidestLanes * kWidestLanes, kStretch);
    for (int k = count; k < whole; ++k) {
      cells.offset[k] = 0;
      cells.fx[k] = cells.fy[k] = 0;
    }
    if (kBounds == kChecked) markInside(source, positions.x + start, positions.y + start, cells);
    blend(cells, dst.at(start, 0));
  }
}

using Words = simd::Vec<int16_t>;
static_assert(Words::kLanes <= kWidestLanes && simd::Floats::kLanes <= kWidestLanes);

// The weights of a vector of fractions of kBits bits up to 1, made once for all the channels that
// they blend: blend() gives a + ((b - a) * fraction >> 16) for differences of 15 bits.
template <int kBits>
struct WordFractions {
  Words lowBits, upperHalf;

  WordFractions() = default;
  WordFractions(Words lowBits, Words upperHalf) : lowBits{lowBits}, upperHalf{upperHalf} {}

  explicit WordFractions(const int32_t* fractions) {
    using Ints = simd::Vec<int32_t>;
    // As a signed word, a fraction from a half on is 1 too small, so the difference is added back.
    const Ints low = Ints::load(fractions) << (16 - kBits),
               high = Ints::load(fractions + Ints::kLanes) << (16 - kBits);
    lowBits = simd::narrowSaturated<int16_t>(low << 16 >> 16, high << 16 >> 16);
    upperHalf = greater(simd::narrowSaturated<int16_t>(low >> 15, high >> 15), Words::zero());
  }

  Words blend(Words a, Words b) const {
    return a + multiplyHigh(b - a, lowBits) + ((b - a) & upperHalf);
  }

  // The weights of one of four lanes, in all of them.
  template <int kLane>
  WordFractions ofLane() const requires(Words::kLanes == 4) {
    const auto everyLane = [](Words a) {
      const auto pairs = (kLane < 2 ? interleaveLow(a, a) : interleaveHigh(a, a)).as<int32_t>();
      return (kLane % 2 == 0 ? interleaveLow(pairs, pairs) : interleaveHigh(pairs, pairs))
          .as<int16_t>();
    };
    return {everyLane(lowBits), everyLane(upperHalf)};
  }
};

// The channels of a stretch, each gathered as pairs of samples side by side, from the upper and
// from the lower row, while the stretch's offsets are at hand.
template <int kChannels>
struct StretchPairs {
  using Pairs = std::array<uint16_t, kStretch>;
  std::array<Pairs, kChannels> upper, lower;

  StretchPairs(const Cells<int32_t>& cells, const View& src) {
    // Only the lanes of the last vector past the stretch need a value: clearing the whole rows
    // took a tenth of the time of a stretch.
    const int whole = (cells.count + Words::kLanes - 1) / Words::kLanes * Words::kLanes;
    for (int c = 0; c < kChannels; ++c) {
      std::fill(upper[c].begin() + cells.count, upper[c].begin() + whole, uint16_t{0});
      std::fill(lower[c].begin() + cells.count, lower[c].begin() + whole, uint16_t{0});
    }
#ifdef _ZEM_XR2
    // The compiler takes the interleaving into vectors here; in scalar code it costs more than the
    // loads of single bytes.
    if (kChannels == 4 && cells.right == 4 && src.channelStep == 1) {
      gatherPixels(cells, src);
      return;
    }
#endif
    if (cells.right == 1) {
      gather(cells, src, [](const uint8_t* left) {
        return std::bit_cast<uint16_t>(*reinterpret_cast<const std::array<uint8_t, 2>*>(left));
      });
    } else {
      gather(cells, src,
             [right = cells.right](const uint8_t* left) { return *left | left[right] << 8; });
    }
  }

 private:
  template <class PairAt>
  void gather(const Cells<int32_t>& cells, const View& src, PairAt pairAt) {
    std::array<const uint8_t*, kChannels> first;
    for (int c = 0; c < kChannels; ++c) first[c] = src.channel(c).row<uint8_t>(0);
    for (int k = 0, count = cells.count; k < count; ++k) {
      const ptrdiff_t offset = cells.offset[k];
      for (int c = 0; c < kChannels; ++c) {
        upper[c][k] = pairAt(first[c] + offset);
        lower[c][k] = pairAt(first[c] + cells.down + offset);
      }
    }
  }

  // Four channels in pixel order: the two pixels of a pair in one load, their bytes interleaved
  // into the channels' pairs.
  void gatherPixels(const Cells<int32_t>& cells, const View& src) {
    static_assert(std::endian::native == std::endian::little);
    const uint8_t* first = src.row<uint8_t>(0);
    const auto pairsAt = [&](const uint8_t* left, int k, std::array<Pairs, kChannels>& to) {
      uint64_t bytes;
      std::memcpy(&bytes, left, sizeof bytes);
      // l0 l1 l2 l3 r0 r1 r2 r3 to l0 l1 r0 r1 l2 l3 r2 r3, and then to l0 r0 l1 r1 l2 r2 l3 r3.
      uint64_t swap = (bytes ^ bytes >> 16) & 0x00000000FFFF0000;
      bytes ^= swap ^ swap << 16;
      swap = (bytes ^ bytes >> 8) & 0x0000FF000000FF00;
      bytes ^= swap ^ swap << 8;
      for (int c = 0; c < kChannels; ++c) to[c][k] = static_cast<uint16_t>(bytes >> 16 * c);
    };
    for (int k = 0, count = cells.count; k < count; ++k) {
      const uint8_t* left = first + cells.offset[k];
      pairsAt(left, k, upper);
      pairsAt(left + cells.down, k, lower);
    }
  }
};

// Three or four channels in pixel order, in vectors of four lanes: the channels of a pixel side by
// side, three in the upper lanes, and its weights in every lane. A pair of pixels comes in with two
// loads, where gathering the channels' pairs byte by byte and putting the pixels together again
// took most of the time. Entries past `count` have valid offsets, from this stretch's start or
// from an earlier stretch.
template <class Blend, int kChannels>
void blendPixelLanes(const Cells<int32_t>& cells, const View& src, const View& dst) {
  using Bytes = simd::Vec<uint8_t>;
  using Weights = WordFractions<Blend::kFractionBits>;
  using Half = simd::Whole<Bytes::kLanes / 2>;
  const uint8_t* first = src.row<uint8_t>(0);
  // The samples of the left and of the right pixel, times 64. Four channels of both lie in one
  // vector's bytes; three are read as two overlapping halves.
  const auto sides = [zero = Bytes::zero()](const uint8_t* left) {
    const auto samples = [](const uint8_t* at) { return Bytes::load(at, Half{}); };
    if constexpr (kChannels == 4) {
      const Bytes pair = Bytes::load(left);
      return std::pair{interleaveLow(pair, zero).as<int16_t>() << 6,
                       interleaveHigh(pair, zero).as<int16_t>() << 6};
    } else {
      // l0 l1 l2 r0 and l2 r0 r1 r2: the right pixel ends in the upper three lanes.
      const auto words = [&](const uint8_t* at) {
        return Words{interleaveLow(samples(at), zero).bits};
      };
      return std::pair{Words{simd::raw::shiftUp<2>(words(left).bits)} << 6, words(left + 2) << 6};
    }
  };
  // Every pixel of the stretch is blended, four at a time with the weights at hand, and only the
  // held ones are stored.
  std::array<uint32_t, kStretch> pixels;
  const auto blendPixel = [&](int k, const Weights& fx, const Weights& fy) {
    const uint8_t* left = first + cells.offset[k];
    const auto [upperLeft, upperRight] = sides(left);
    const auto [lowerLeft, lowerRight] = sides(left + cells.down);
    const Words result =
        Blend::finish(fx.blend(upperLeft, upperRight), fx.blend(lowerLeft, lowerRight), fy);
    simd::narrowSaturated<uint8_t>(result, result)
        .store(reinterpret_cast<uint8_t*>(&pixels[k]), Half{});
  };
  for (int k = 0; k < cells.count; k += Words::kLanes) {
    const Weights fx{&cells.fx[k]}, fy{&cells.fy[k]};
    blendPixel(k, fx.template ofLane<0>(), fy.template ofLane<0>());
    blendPixel(k + 1, fx.template ofLane<1>(), fy.template ofLane<1>());
    blendPixel(k + 2, fx.template ofLane<2>(), fy.template ofLane<2>());
    blendPixel(k + 3, fx.template ofLane<3>(), fy.template ofLane<3>());
  }
  const auto store = [&](int k) {
    uint8_t* to = dst.data + k * dst.pixelStep;
    if constexpr (kChannels == 4) {
      std::memcpy(to, &pixels[k], 4);
    } else {
      std::memcpy(to, reinterpret_cast<const uint8_t*>(&pixels[k]) + 1, 3);
    }
  };
  if (!cells.allInside) return cells.forEachHeld(store);
  for (int k = 0; k < cells.count; ++k) store(k);
}

#ifdef __SSE2__
// A fraction of kBits bits up to 1 in every word of an SSE2 register, blended as WordFractions
// blends: a + ((b - a) * fraction >> 16) for differences of 15 bits.
template <int kBits>
struct LaneFraction {
  __m128i lowBits, upperHalf;

  explicit LaneFraction(int fraction) {
    const int scaled = fraction << (16 - kBits);
    lowBits = _mm_set1_epi16(static_cast<int16_t>(scaled));
    upperHalf = _mm_set1_epi16(static_cast<int16_t>(scaled >> 15 > 0 ? -1 : 0));
  }

  __m128i blend(__m128i a, __m128i b) const {
    const __m128i difference = _mm_sub_epi16(b, a);
    return _mm_add_epi16(_mm_add_epi16(a, _mm_mulhi_epi16(difference, lowBits)),
                         _mm_and_si128(difference, upperHalf));
  }
};
#endif

// One pixel in scalar integers, with the vectors' arithmetic, Blend::finishOne standing for
// Blend::finish: `from` holds each channel's sample at the window's first pixel, `fx` and `fy`
// are fractions of Blend::kFractionBits bits.
template <class Blend, int kChannels>
void blendOne(const std::array<const uint8_t*, kChannels>& from, ptrdiff_t offset, ptrdiff_t right,
              ptrdiff_t down, int fx, int fy, uint8_t* to, ptrdiff_t channelStep) {
  // The vectors' a + high half of (b - a) * fraction, for samples times 64.
  const int along = fx << (16 - Blend::kFractionBits);
  const auto alongRow = [along, right](const uint8_t* left) {
    const int a = left[0] << 6;
    return a + ((((left[right] << 6) - a) * along) >> 16);
  };
  // With fractions from 0 to 1, each blend lies between the two values that it blends, so the
  // result is a byte without saturating.
  for (int c = 0; c < kChannels; ++c) {
    const uint8_t* upper = from[c] + offset;
    to[c * channelStep] =
        static_cast<uint8_t>(Blend::finishOne(alongRow(upper), alongRow(upper + down), fy));
  }
}

template <int kChannels>
std::array<const uint8_t*, kChannels> channelsOf(const View& src) {
  std::array<const uint8_t*, kChannels> from;
  for (int c = 0; c < kChannels; ++c) from[c] = src.channel(c).row<uint8_t>(0);
  return from;
}

#ifdef __SSE2__
// One pixel of three or four byte channels in pixel order, `kPixelBytes` apart, with all of its
// channels in the words of one SSE2 register: the upper row's in the low half, the lower row's in
// the high one. The arithmetic of WordFractions and Blend::finish, which the scalar form took
// channel by channel in a chain of loads and products. Every build for x86-64 has SSE2.
template <class Blend, int kChannels, int kPixelBytes>
void blendOneInLanes(const uint8_t* upper, ptrdiff_t down, int fx, int fy, uint8_t* to) {
  static_assert(kChannels <= kPixelBytes && (kPixelBytes == 3 || kPixelBytes == 4));
  // The bytes of a pixel and of its right neighbour, four each, none read beyond the two.
  const auto pair = [](const uint8_t* left) -> int64_t {
    if constexpr (kPixelBytes == 4) {
      int64_t bytes;
      std::memcpy(&bytes, left, sizeof bytes);
      return bytes;
    } else {
      // l0 l1 l2 r0 and l2 r0 r1 r2.
      uint32_t first, second;
      std::memcpy(&first, left, sizeof first);
      std::memcpy(&second, left + 2, sizeof second);
      return static_cast<int64_t>((first & 0xFFFFFF) | uint64_t{second >> 8} << 32);
    }
  };
  const __m128i zero = _mm_setzero_si128(), rows = _mm_set_epi64x(pair(upper + down), pair(upper));
  // Samples times 64: the left pixel's, then the right one's, of one row.
  const __m128i upperRow = _mm_slli_epi16(_mm_unpacklo_epi8(rows, zero), 6),
                lowerRow = _mm_slli_epi16(_mm_unpackhi_epi8(rows, zero), 6);
  const __m128i along = LaneFraction<Blend::kFractionBits>{fx}.blend(
      _mm_unpacklo_epi64(upperRow, lowerRow), _mm_unpackhi_epi64(upperRow, lowerRow));
  const __m128i result = Blend::finishLanes(along, _mm_unpackhi_epi64(along, along), fy);
  const auto pixel = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(result, result)));
  std::memcpy(to, &pixel, kChannels);
}
#endif

// Calls blendAll(blendPixel), where blendPixel(offset, fx, fy, to) blends the pixel `offset` bytes
// from the window's first one into `to`: in SSE2 lanes where the layout allows, else in scalar
// integers. `right` and `down` are the steps to the neighbours, 0 where the window has none.
template <class Blend, int kChannels, class BlendAll>
void withPixelBlend(const View& src, ptrdiff_t right, ptrdiff_t down, const View& dst,
                    BlendAll blendAll) {
  const auto from = channelsOf<kChannels>(src);
#ifdef __SSE2__
  if constexpr (kChannels >= 3 && requires { &Blend::finishLanes; }) {
    if (src.channelStep == 1 && dst.channelStep == 1) {
      const auto inLanes = [&]<int kPixelBytes>(std::integral_constant<int, kPixelBytes>) {
        blendAll([&](ptrdiff_t offset, int fx, int fy, uint8_t* to) {
          blendOneInLanes<Blend, kChannels, kPixelBytes>(from[0] + offset, down, fx, fy, to);
        });
      };
      if (right == 4) return inLanes(std::integral_constant<int, 4>{});
      if constexpr (kChannels == 3) {
        if (right == 3) return inLanes(std::integral_constant<int, 3>{});
      }
    }
  }
#endif
  blendAll([&](ptrdiff_t offset, int fx, int fy, uint8_t* to) {
    blendOne<Blend, kChannels>(from, offset, right, down, fx, fy, to, dst.channelStep);
  });
}

// A stretch of a few pixels, as the last one of a long run may be.
template <class Blend, int kChannels>
void blendFew(const Cells<int32_t>& cells, const View& src, const View& dst) {
  withPixelBlend<Blend, kChannels>(src, cells.right, cells.down, dst, [&](auto blendPixel) {
    cells.forEachHeld([&](int k) {
      blendPixel(cells.offset[k], cells.fx[k], cells.fy[k], dst.data + k * dst.pixelStep);
    });
  });
}

// The longest stretch, and the longest run, that go without vectors: for a run as short as a small
// image's row, making the weights in vectors and clearing the MMX state took longer than the
// blends themselves.
constexpr int kFewPixels = 16;

// The channels of a stretch. Samples are blended along the rows with 6 fraction bits;
// Blend::finish blends the two rows. Not inlined, so that no MMX instruction can move ahead of x87
// work.
template <class Blend, int kChannels>
[[gnu::noinline]] void blendBytes(const Cells<int32_t>& cells, const View& src, const View& dst) {
  if (cells.count <= kFewPixels) return blendFew<Blend, kChannels>(cells, src, dst);
  if constexpr (kChannels >= 3 && Words::kLanes == 4 &&
                std::is_same_v<typename Blend::Weights, WordFractions<Blend::kFractionBits>>) {
    if (cells.right == kChannels && src.channelStep == 1 && dst.channelStep == 1 &&
        dst.pixelStep == kChannels) {
      return simd::runMmx([&] { blendPixelLanes<Blend, kChannels>(cells, src, dst); });
    }
  }
  const StretchPairs<kChannels> pairs{cells, src};
  std::array<std::array<uint8_t, kStretch>, kChannels> results;
  simd::runMmx([&] {
    // Each vector's weights serve all the channels.
    for (int k = 0; k < cells.count; k += Words::kLanes) {
      const WordFractions<Blend::kFractionBits> fx{&cells.fx[k]};
      const typename Blend::Weights fy{&cells.fy[k]};
      for (int c = 0; c < kChannels; ++c) {
        const auto alongRow = [&](const uint16_t* samples) {
          const auto sides = simd::Vec<uint16_t>::load(samples);
          return fx.blend((sides << 8 >> 2).as<int16_t>(), (sides >> 8 << 6).as<int16_t>());
        };
        simd::storeSaturated(&results[c][k], Blend::finish(alongRow(&pairs.upper[c][k]),
                                                           alongRow(&pairs.lower[c][k]), fy));
      }
    }
    if constexpr (kChannels == 4) {
      if (dst.channelStep == 1 && dst.pixelStep == 4) {
        // Whole pixels, a store each; where all are held, in a loop that the compiler can
        // vectorise.
        const auto store = [&](int k) {
          const uint32_t pixel = results[0][k] | results[1][k] << 8 | results[2][k] << 16 |
                                 uint32_t{results[3][k]} << 24;
          std::memcpy(dst.data + 4 * k, &pixel, sizeof pixel);
        };
        if (!cells.allInside) return cells.forEachHeld(store);
        for (int k = 0; k < cells.count; ++k) store(k);
        return;
      }
    }
    if (kChannels == 1 || cells.allInside) {
      for (int c = 0; c < kChannels; ++c) cells.scatter(results[c].data(), dst.channel(c));
    } else {
      // The list of held pixels is walked once for all channels.
      cells.forEachHeld([&](int k) {
        for (int c = 0; c < kChannels; ++c)
          *sampleAt<uint8_t>(dst.channel(c), k, 0) = results[c][k];
      });
    }
  });
}

// A run of a few pixels, found, checked and blended one by one, as forEachStretch and blendFew
// would: for a small image's row, the stretch's lists of cells and of held pixels cost more than
// the pixels' own work.
template <class Blend, Bounds kBounds, int kChannels, class Real>
void sampleFew(const Source& source, Positions<Real> positions, View dst) {
  const int count = positions.count;
  std::array<int32_t, kFewPixels> columns, rows, fx, fy;
  splitAxis<int32_t, Blend::kFractionBits>(columnsOf(source), positions.x, count, columns.data(),
                                           fx.data());
  splitAxis<int32_t, Blend::kFractionBits>(rowsOf(source), positions.y, count, rows.data(),
                                           fy.data());
  const Box window = source.window;
  const View& src = source.view;
  const ptrdiff_t right = window.x1 > window.x0 ? src.pixelStep : 0,
                  down = window.y1 > window.y0 ? src.rowStep : 0;
  const auto lowX = static_cast<Real>(source.lowest.x), highX = static_cast<Real>(source.highest.x);
  const auto lowY = static_cast<Real>(source.lowest.y), highY = static_cast<Real>(source.highest.y);
  withPixelBlend<Blend, kChannels>(src, right, down, dst, [&](auto blendPixel) {
    for (int k = 0; k < count; ++k) {
      if constexpr (kBounds == kChecked) {
        const Real x = positions.x[k], y = positions.y[k];
        if (!(x >= lowX && x <= highX && y >= lowY && y <= highY)) continue;
      }
      const ptrdiff_t offset = ptrdiff_t{rows[k] - window.y0} * src.rowStep +
                               ptrdiff_t{columns[k] - window.x0} * src.pixelStep;
      blendPixel(offset, fx[k], fy[k], dst.data + k * dst.pixelStep);
    }
  });
}

// The run comes by reference. Passed by value, its records were put together on the stack a field
// at a time and then copied in wider loads, each of which waited for the stores before it, twice
// a run.
template <class Blend, Bounds kBounds, class Real>
void sampleBytes(const Source& source, const Positions<Real>& run, const View& runDst) {
  Positions<Real> positions = run;
  View dst = runDst;
  if (kBounds == kChecked && !trimToHeld(source, positions, dst)) return;
  const auto blend = [&]<int kChannels>(std::integral_constant<int, kChannels>) {
    if (positions.count <= kFewPixels) {
      return sampleFew<Blend, kBounds, kChannels>(source, positions, dst);
    }
    forEachStretch<int32_t, Blend::kFractionBits, kBounds>(
        source, positions, dst, [&](const Cells<int32_t>& cells, const View& to) {
          blendBytes<Blend, kChannels>(cells, source.view, to);
        });
  };
  switch (source.channels) {
    case 1: return blend(std::integral_constant<int, 1>{});
    case 2: return blend(std::integral_constant<int, 2>{});
    case 3: return blend(std::integral_constant<int, 3>{});
    default: return blend(std::integral_constant<int, 4>{});
  }
}

}  // namespace zem::warp
