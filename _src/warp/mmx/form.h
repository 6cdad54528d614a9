// How the MMX build samples: ties round to even, and 8-bit samples are interpolated in fixed point.
#pragma once

#include "cells.h"
#include "zem/warp_simd.h"

namespace zem::warp {

// Fractions of 16 bits, and a rounded result.
struct RoundingBlend {
  static constexpr int kFractionBits = 16;
  using Weights = WordFractions<kFractionBits>;

  // The rows still carry 6 fraction bits here. Adding 32, half of 64, before the shift rounds to
  // the nearest whole, with halves going up.
  static Words finish(Words top, Words bottom, const Weights& fy) {
    return (fy.blend(top, bottom) + Words::splat(32)) >> 6;
  }
  // The same sum for one sample: rows of 640 and 704, meaning 10 and 11, with fy = 32768 blend to
  // 672 and finish as 11.
  static int finishOne(int top, int bottom, int fy) {
    return (top + (((bottom - top) * fy) >> 16) + 32) >> 6;
  }
#ifdef __SSE2__
  // Works in signed 16-bit lanes, which 8-bit samples leave room for: 255 * 64 + 32 is 16352.
  static __m128i finishLanes(__m128i top, __m128i bottom, int fy) {
    const __m128i blended = LaneFraction<kFractionBits>{fy}.blend(top, bottom);
    return _mm_srai_epi16(_mm_add_epi16(blended, _mm_set1_epi16(32)), 6);
  }
#endif
};

// Samples one destination pixel through the fixed-point table kernels, for every channel in one
// call.
template <class Format>
struct TableCubic {
  static void sample(const Source& source, double x, double y, const View& dst, int column) {
    const auto [ix, fx] = columnsOf(source).quadruple(x);
    const auto [iy, fy] = rowsOf(source).quadruple(y);
    const View& src = source.view;
    const uint8_t* block = sampleAt<uint8_t>(src, ix, iy);
    uint8_t* out = sampleAt<uint8_t>(dst, column, 0);
    if constexpr (std::is_same_v<Format, Plane<uint8_t>>) {
      // The kernel measures from the first column and row of the block, while fx and fy start at
      // the second, hence the added 1.
      ownidCalcCubic8Plane(block, src.rowStep, src.channelStep, out, dst.channelStep,
                           source.channels, fx + 1, fy + 1);
    } else {
      ownidCalcCubic8Pixel(block, src.rowStep, src.pixelStep, out, source.channels, fx + 1, fy + 1);
    }
  }
};

// Picks a sampler by overload: sample passes an empty Sampler object, whose type selects a
// sampleAs. Its own sample hides the inherited one, so the overloads must name PlainForm to get to
// the base.
struct MmxForm : PlainForm {
  template <class Sampler, Bounds kBounds, class Real>
  static void sample(const Source& source, Positions<Real> positions, View dst) {
    sampleAs<kBounds>(Sampler{}, source, positions, dst);
  }

 private:
  template <Bounds kBounds, class Format, class Real>
  static void sampleAs(Nearest<Format>, const Source& source, Positions<Real> positions, View dst) {
    PlainForm::sample<Nearest<Format, HalfToEven>, kBounds>(source, positions, dst);
  }

  template <Bounds kBounds, class Format, class Real>
  static void sampleAs(Linear<Format>, const Source& source, Positions<Real> positions, View dst) {
    // Single-byte samples take the integer blend; wider ones keep the plain path and change only
    // the rounding.
    if constexpr (sizeof(typename Format::Type) == 1) {
      sampleBytes<RoundingBlend, kBounds>(source, positions, dst);
    } else {
      PlainForm::sample<Linear<Format, HalfToEven>, kBounds>(source, positions, dst);
    }
  }

  template <Bounds kBounds, class Format, class Real>
  static void sampleAs(Cubic<Format>, const Source& source, Positions<Real> positions, View dst) {
    using Sampler =
        std::conditional_t<sizeof(typename Format::Type) == 1, TableCubic<Format>, Cubic<Format>>;
    // Only single-byte formats swap in the table; 16-bit and float cubic sampling stays as
    // PlainForm has it.
    PlainForm::sample<Sampler, kBounds>(source, positions, dst);
  }
};

}  // namespace zem::warp
