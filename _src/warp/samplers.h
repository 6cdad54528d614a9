// The samplers: each writes one destination pixel from one source position, in plain code. Any
// position is safe, since it is first limited to the source's window.
#pragma once

#include <numeric>
#include <tuple>

#ifdef __SSE2_MATH__
#include <emmintrin.h>
#endif

#include "cubic.h"
#include "jobs.h"

namespace zem::warp {

// The sample formats. Pixel also serves a single plane.
struct Bits {};

template <Sample T>
struct Pixel {
  using Type = T;
  static ptrdiff_t channelStride(const View&) { return 1; }
};

template <Sample T>
struct Plane {
  using Type = T;
  static ptrdiff_t channelStride(const View& view) {
    return view.channelStep / ptrdiff_t{sizeof(T)};
  }
};

// Where doubles are computed in SSE2 registers, two side by side give the same results as one.
#ifdef __SSE2_MATH__
#define ZEM_PAIRS_OF_DOUBLES 1
using Doubles = double __attribute__((vector_size(2 * sizeof(double))));
using IntPair = int32_t __attribute__((vector_size(2 * sizeof(int32_t))));
#endif

// How a position or a result that is not negative becomes an integer.
struct HalfUp {
  static int round(double x) { return truncatedWhole<int>(roundedTo<double>(x + 0.5)); }
#ifdef ZEM_PAIRS_OF_DOUBLES
  static IntPair roundPair(Doubles x) { return __builtin_convertvector(x + 0.5, IntPair); }
#endif
};

struct HalfToEven {
  static int round(double x) { return static_cast<int>(std::lrint(x)); }
#ifdef ZEM_PAIRS_OF_DOUBLES
  static IntPair roundPair(Doubles x) { return IntPair{round(x[0]), round(x[1])}; }
#endif
};

// One direction of the window. The indices that it gives count from the window's start.
struct WindowAxis {
  int first, last;

  struct Cell {
    int index;
    double fraction;
  };

  // NaN gives `first`.
  double limited(double x) const { return std::min(std::max<double>(first, x), double(last)); }

  template <class Rounding>
  int nearest(double x) const {
    return Rounding::round(limited(x)) - first;
  }

#ifdef ZEM_PAIRS_OF_DOUBLES
  // Two positions limited as by limited().
  Doubles limited(Doubles x) const {
    const Doubles low = {double(first), double(first)}, high = {double(last), double(last)};
    x = x > low ? x : low;
    return high < x ? high : x;
  }

  // The first of two samples for two positions, in the arithmetic of pair(). Gives false, and sets
  // nothing, where either lies on the window's last sample, which only pair() takes.
  bool pairs(Doubles x, IntPair& index, Doubles& fraction) const {
    x = limited(x);
    const IntPair whole = __builtin_convertvector(x + kNudge, IntPair);
    if (whole[0] >= last || whole[1] >= last) [[unlikely]]
      return false;
    index = whole - first;
    fraction = x - __builtin_convertvector(whole, Doubles);
    return true;
  }
#endif

  // The first of two samples. The last sample is reached from its neighbour.
  Cell pair(double x) const {
    x = limited(x);
    const int index = truncated(x + kNudge);
    if (index < last) [[likely]]
      return {index - first, x - index};
    return {std::max(last - first - 1, 0), 1};
  }

  // The first of four samples, and the distance from the second.
  Cell quadruple(double x) const {
    x = limited(x);
    const int index = std::max(std::min(truncated(x + kNudge) - 1, last - 3), first);
    return {index - first, x - 1 - index};
  }

 private:
  // A position that was computed a little below an integer counts as that integer.
  static constexpr double kNudge = 1e-7;

  static int truncated(double x) { return truncatedWhole<int>(roundedTo<double>(x)); }
};

inline WindowAxis columnsOf(const Source& source) { return {source.window.x0, source.window.x1}; }
inline WindowAxis rowsOf(const Source& source) { return {source.window.y0, source.window.y1}; }

inline constexpr auto kByteValues = [] {
  std::array<double, 256> values{};
  std::iota(values.begin(), values.end(), 0);
  return values;
}();

// The first channel of a pixel in a view of whole samples.
template <class T>
T* sampleAt(const View& view, ptrdiff_t x, ptrdiff_t y) {
  return reinterpret_cast<T*>(view.data + y * view.rowStep + x * view.pixelStep);
}

template <class Format, class Rounding = HalfUp>
struct Nearest {
  static void sample(const Source& source, double x, double y, const View& dst, int column) {
    using T = typename Format::Type;
    const T* in = sampleAt<T>(source.view, columnsOf(source).nearest<Rounding>(x),
                              rowsOf(source).nearest<Rounding>(y));
    T* out = sampleAt<T>(dst, column, 0);
    for (int c = 0; c < source.channels; ++c) {
      std::memcpy(out + c * Format::channelStride(dst), in + c * Format::channelStride(source.view),
                  sizeof(T));
    }
  }
};

template <class Rounding>
struct Nearest<Bits, Rounding> {
  static void sample(const Source& source, double x, double y, const View& dst, int column) {
    const View in =
        source.view.at(columnsOf(source).nearest<Rounding>(x), rowsOf(source).nearest<Rounding>(y));
    for (int c = 0; c < source.channels; ++c) {
      dst.channel(c).bits(0).set(column, in.channel(c).bits(0)[0]);
    }
  }
};

template <class Format, class Rounding = HalfUp>
struct Linear {
  using T = typename Format::Type;

  [[gnu::always_inline]] static void sample(const Source& source, double x, double y,
                                            const View& dst, int column) {
    const auto [ix, fx] = columnsOf(source).pair(x);
    const auto [iy, fy] = rowsOf(source).pair(y);
    // A window of one column or row is its own neighbour.
    const Square square{sampleAt<T>(source.view, ix, iy),
                        sampleAt<T>(source.view, ix, iy + (source.window.y1 > source.window.y0)),
                        source.window.x1 > source.window.x0 ? source.view.stride<T>() : 0, fx, fy};
    T* out = sampleAt<T>(dst, column, 0);
    if (source.channels == 1) {
      *out = square.at(0);
    } else if (std::is_same_v<Format, Pixel<T>> && source.channels == kMaxChannels) {
#ifdef ZEM_PAIRS_OF_DOUBLES
      if constexpr (sizeof(T) == 1) return square.blendInPairs(out);
#endif
#ifndef __SSE2_MATH__
      // x87 results reach memory one at a time: a vector of them, loaded from their copy on the
      // stack, would wait for the copy.
      if constexpr (std::is_floating_point_v<T>) {
        for (int c = 0; c < kMaxChannels; ++c) out[c] = square.at(c);
        return;
      }
#endif
      // All are read before any is written, which lets a compiler blend them side by side.
      std::array<T, kMaxChannels> pixel;
      for (int c = 0; c < kMaxChannels; ++c) pixel[c] = square.at(c);
      std::memcpy(out, &pixel, sizeof pixel);
    } else {
      for (int c = 0; c < source.channels; ++c)
        out[c * Format::channelStride(dst)] = square.at(c * Format::channelStride(source.view));
    }
  }

#ifdef ZEM_PAIRS_OF_DOUBLES
  // A run of one-channel or four-byte pixels, two positions at a time, with the results of
  // sample(), which still takes the positions at the window's far edges and an odd last one. Gives
  // false, and writes nothing, for any other pixels or for a window of one column or row.
  [[gnu::noinline]] static bool sampleRun(const Source source, const Positions<double> positions,
                                          const View dst) {
    if constexpr (!std::is_same_v<Format, Pixel<uint8_t>> || !std::is_same_v<Rounding, HalfUp>) {
      return false;
    } else {
      const View& src = source.view;
      if (!(source.window.x1 > source.window.x0) || !(source.window.y1 > source.window.y0))
        return false;
      if (source.channels == 1) {
        // One pixel alone was a chain of dependent steps from its position to its store.
        const ptrdiff_t right = src.stride<T>(), down = src.rowStep;
        forEachPair(source, positions, dst,
                    [&](int k, IntPair ix, IntPair iy, Doubles fx, Doubles fy) {
                      const T* first = sampleAt<T>(src, ix[0], iy[0]);
                      const T* second = sampleAt<T>(src, ix[1], iy[1]);
                      const auto values = [&](ptrdiff_t at) {
                        return Doubles{kByteValues[first[at]], kByteValues[second[at]]};
                      };
                      const Doubles top = blend(values(0), values(right), fx);
                      const Doubles bottom = blend(values(down), values(down + right), fx);
                      const IntPair results = Rounding::roundPair(blend(top, bottom, fy));
                      *sampleAt<T>(dst, k, 0) = static_cast<T>(results[0]);
                      *sampleAt<T>(dst, k + 1, 0) = static_cast<T>(results[1]);
                    });
        return true;
      }
      if (source.channels != kMaxChannels || src.pixelStep != kMaxChannels) return false;
      forEachPair(
          source, positions, dst, [&](int k, IntPair ix, IntPair iy, Doubles fx, Doubles fy) {
            for (int j = 0; j < 2; ++j) {
              blendAdjacent(sampleAt<T>(src, ix[j], iy[j]), src.rowStep, Doubles{fx[j], fx[j]},
                            Doubles{fy[j], fy[j]}, sampleAt<T>(dst, k + j, 0));
            }
          });
      return true;
    }
  }

  // Calls blendPair(k, ix, iy, fx, fy) for positions k and k + 1 of a run, in the arithmetic of
  // Square::at(), and sample() where either lies on the window's far edge, and for an odd last one.
  template <class BlendPair>
  static void forEachPair(const Source& source, const Positions<double> positions, const View& dst,
                          BlendPair blendPair) {
    const WindowAxis columns = columnsOf(source), rows = rowsOf(source);
    int k = 0;
    for (; k + 1 < positions.count; k += 2) {
      // The positions need not lie on 16 bytes.
      Doubles x, y;
      std::memcpy(&x, positions.x + k, sizeof x);
      std::memcpy(&y, positions.y + k, sizeof y);
      Doubles fx, fy;
      IntPair ix, iy;
      if (columns.pairs(x, ix, fx) && rows.pairs(y, iy, fy)) [[likely]] {
        blendPair(k, ix, iy, fx, fy);
      } else {
        sample(source, x[0], y[0], dst, k);
        sample(source, x[1], y[1], dst, k + 1);
      }
    }
    if (k < positions.count) sample(source, positions.x[k], positions.y[k], dst, k);
  }
#endif

 private:
  struct Square {
    const T *upper, *lower;
    ptrdiff_t right;
    double fx, fy;

    // Inlined where doubles are in SSE2 registers: where the compiler chose not to, as a change
    // elsewhere in a unit could make it do, a 16-bit warp in one channel ran 1.2 times slower. On
    // the x87 the compiler's choice was the faster one.
#ifdef __SSE2_MATH__
    [[gnu::always_inline]]
#endif
    T at(ptrdiff_t k) const {
      const double top = blend(toDouble(upper[k]), toDouble(upper[k + right]), fx);
      const double bottom = blend(toDouble(lower[k]), toDouble(lower[k + right]), fx);
      // A blend stays between its samples, but for a fraction a little below 0, which a position
      // just short of a pixel gives. Half up rounds that overshoot away; a rounding in the
      // caller's mode can take it past the type's range, and saturates.
      if constexpr (std::is_integral_v<T> && std::is_same_v<Rounding, HalfUp>)
        return static_cast<T>(Rounding::round(blend(top, bottom, fy)));
      if constexpr (std::is_integral_v<T>)
        return saturate<T>(Rounding::round(blend(top, bottom, fy)));
      return static_cast<T>(blend(top, bottom, fy));
    }

#ifdef ZEM_PAIRS_OF_DOUBLES
    // The four channels of a byte pixel, two at a time, in the same double arithmetic as at().
    void blendInPairs(T* out) const {
      const auto pair = [](const T* samples, int c) {
        return Doubles{kByteValues[samples[c]], kByteValues[samples[c + 1]]};
      };
      const Doubles x = {fx, fx}, y = {fy, fy};
      for (int c = 0; c < kMaxChannels; c += 2) {
        const Doubles top = blend(pair(upper, c), pair(upper + right, c), x);
        const Doubles bottom = blend(pair(lower, c), pair(lower + right, c), x);
        const auto values = Rounding::roundPair(blend(top, bottom, y));
        out[c] = static_cast<T>(values[0]);
        out[c + 1] = static_cast<T>(values[1]);
      }
    }
#endif
  };

#ifdef ZEM_PAIRS_OF_DOUBLES
  // The blends of blendInPairs() for a square whose right column follows its left one in memory:
  // each row is read at once and widened to doubles in vector registers.
  static void blendAdjacent(const T* upper, ptrdiff_t down, Doubles fx, Doubles fy, T* out) {
    const auto widened = [](const T* at) {
      const __m128i zero = _mm_setzero_si128();
      const __m128i words =
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
      const __m128i left = _mm_unpacklo_epi16(words, zero), right = _mm_unpackhi_epi16(words, zero);
      const auto upperHalf = [](__m128i lanes) { return _mm_shuffle_epi32(lanes, 0xee); };
      return std::array<Doubles, 4>{_mm_cvtepi32_pd(left), _mm_cvtepi32_pd(upperHalf(left)),
                                    _mm_cvtepi32_pd(right), _mm_cvtepi32_pd(upperHalf(right))};
    };
    const auto top = widened(upper), bottom = widened(upper + down);
    const auto rounded = [&](int c) {
      const Doubles value =
          blend(blend(top[c], top[c + 2], fx), blend(bottom[c], bottom[c + 2], fx), fy);
      return _mm_cvttpd_epi32(value + 0.5);
    };
    // The results lie in 0..255, so that packing saturates none.
    const __m128i ints = _mm_unpacklo_epi64(rounded(0), rounded(1));
    const __m128i words = _mm_packs_epi32(ints, ints);
    const int32_t pixel = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(out, &pixel, sizeof pixel);
  }
#endif

  template <class Value>
  static Value blend(Value a, Value b, Value fraction) {
    return a + fraction * (b - a);
  }

  // A look-up is faster than a conversion.
  static double toDouble(T sample) {
    if constexpr (sizeof(T) == 1) return kByteValues[sample];
    return sample;
  }
};

template <class Format>
struct Cubic {
  using T = typename Format::Type;

  static void sample(const Source& source, double x, double y, const View& dst, int column) {
    const auto [ix, fx] = columnsOf(source).quadruple(x);
    const auto [iy, fy] = rowsOf(source).quadruple(y);
    const View& src = source.view;
    const T* block = sampleAt<T>(src, ix, iy);
    T* out = sampleAt<T>(dst, column, 0);
    if constexpr (std::is_same_v<Format, Plane<T>>) {
      ofType(owndCalcCubic8Plane, owndCalcCubic16Plane, owndCalcCubic32FPlane)(
          block, samples(src.rowStep), samples(src.channelStep), out, samples(dst.channelStep),
          source.channels, roundedTo<float>(fx), roundedTo<float>(fy));
    } else {
      ofType(owndCalcCubic8Pixel, owndCalcCubic16Pixel, owndCalcCubic32FPixel)(
          block, samples(src.rowStep), samples(src.pixelStep), out, source.channels,
          roundedTo<float>(fx), roundedTo<float>(fy));
    }
  }

 private:
  static int samples(ptrdiff_t bytes) { return static_cast<int>(bytes / ptrdiff_t{sizeof(T)}); }
  static auto ofType(auto... bySize) { return std::get<sizeof(T) / 2>(std::tuple{bySize...}); }
};

}  // namespace zem::warp
