// 8-bit RGB to gray in vectors, exactly.
#include "../gray.h"

#include "vectorpixels.h"

namespace zem {
namespace {

using Bytes = simd::Vec<uint8_t>;
using Words = simd::Vec<uint16_t>;

// The true sums have 28 bits. But an estimate from 8-bit weights is the result or one below it, and
// the remainder that tells which fits 16 bits once the common factor of 64 is taken out.
simd::Vec<int16_t> grayOf(Words red, Words green, Words blue) {
  constexpr int kShared = 6;
  constexpr uint32_t kLow = (1 << kShared) - 1, kHalf = kGrayWhole / 2;
  constexpr uint16_t kDivisor = kGrayWhole >> kShared;
  const auto weigh = [&](auto part) {
    const auto factor = [&](uint32_t weight) { return Words::splat(uint16_t(part(weight))); };
    return red * factor(kGrayWeights[0]) + green * factor(kGrayWeights[1]) +
           blue * factor(kGrayWeights[2]) + factor(kHalf);
  };
  const Words estimate = weigh([](uint32_t w) { return (w << 8) / kGrayWhole; }) >> 8;
  const Words sum = weigh([](uint32_t w) { return w >> kShared; }) +
                    (weigh([](uint32_t w) { return w & kLow; }) >> kShared);
  const auto remainder = (sum - estimate * Words::splat(kDivisor)).as<int16_t>();
  return estimate.as<int16_t>() - greater(remainder, remainder.splat(kDivisor - 1));
}

Bytes grayOf(Bytes red, Bytes green, Bytes blue) {
  const auto low = [](Bytes a) { return widenLow(a).as<uint16_t>(); };
  const auto high = [](Bytes a) { return widenHigh(a).as<uint16_t>(); };
  return simd::narrowSaturated<uint8_t>(grayOf(low(red), low(green), low(blue)),
                                        grayOf(high(red), high(green), high(blue)));
}

constexpr int kGroup = 2 * Bytes::kLanes;

void grayPlanes(Triple<uint8_t*> rgb, uint8_t* dst, int width) {
  simd::runMmx([=] {
    for (ptrdiff_t x = 0; x < width; x += kGroup) {
      for (const ptrdiff_t i : {x, x + Bytes::kLanes}) {
        grayOf(Bytes::load(rgb[0] + i), Bytes::load(rgb[1] + i), Bytes::load(rgb[2] + i))
            .store(dst + i);
      }
    }
  });
}

using Ints = simd::Vec<int32_t>;
using Pairs = simd::Vec<int16_t>;

// Pixels in pixel order, each in a 32-bit lane with its colours in its first three bytes, are
// weighed in pairs of 16-bit products, with no channel taken apart. The weights are too wide for
// that, so each is 64 times its upper part plus its lowest six bits, which gives q, the exact sum
// over 64. Then (537 * (q >> 7) + 2^15) >> 16 is the result or one above it for any q below 2^22,
// and the remainder against 15625 = 1000000 / 64 tells which.
class PixelGray {
 public:
  // The colour in the first byte is red, or blue if `bgr`. The fourth byte does not count.
  explicit PixelGray(bool bgr) {
    const uint32_t first = kGrayWeights[bgr ? 2 : 0], third = kGrayWeights[bgr ? 0 : 2];
    const uint32_t green = kGrayWeights[1];
    upper_ = {pair(first >> kShared, third >> kShared), pair(green >> kShared, 0)};
    lower_ = {pair(first & kLow, third & kLow), pair(green & kLow, 0)};
  }

  Ints operator()(Bytes pixels) const {
    const auto words = pixels.as<uint16_t>();
    const Parts parts{(words & simd::Vec<uint16_t>::splat(0xFF)).as<int16_t>(),
                      (words >> 8).as<int16_t>()};
    const Ints q = weigh(parts, upper_) + ((weigh(parts, lower_) + Ints::splat(kHalf)) >> kShared);
    const Ints estimate =
        (simd::multiplyAddPairs((q >> 7).as<int16_t>(), pair(kStep, 0)) + Ints::splat(1 << 15)) >>
        16;
    const Ints remainder = q - simd::multiplyAddPairs(estimate.as<int16_t>(), pair(kDivisor, 0));
    return estimate + (remainder >> 31);
  }

 private:
  static constexpr int kShared = 6;
  static constexpr uint32_t kLow = (1 << kShared) - 1, kHalf = kGrayWhole / 2;
  static constexpr uint32_t kDivisor = kGrayWhole >> kShared, kStep = 537;

  // The first and third colours, then green and the fourth byte, as 16-bit lanes.
  struct Parts {
    Pairs outer;
    Pairs inner;
  };

  static Pairs pair(uint32_t low, uint32_t high) {
    return Ints::splat(static_cast<int32_t>(low | high << 16)).as<int16_t>();
  }

  static Ints weigh(const Parts& samples, const Parts& weights) {
    return simd::multiplyAddPairs(samples.outer, weights.outer) +
           simd::multiplyAddPairs(samples.inner, weights.inner);
  }

  Parts upper_;
  Parts lower_;
};

constexpr int kPerVector = Bytes::kLanes / 4;

// Four-byte pixels, whose colours may start one byte into them, with green the second.
void grayPixels(const uint8_t* first, bool bgr, uint8_t* dst, int width) {
  simd::runMmx([=] {
    const PixelGray gray{bgr};
    for (ptrdiff_t x = 0; x < width; x += Bytes::kLanes) {
      std::array<Ints, 4> quarters;
      for (int i = 0; i < 4; ++i) quarters[i] = gray(Bytes::load(first + 4 * (x + i * kPerVector)));
      simd::narrowSaturated<uint8_t>(simd::narrowSaturated<int16_t>(quarters[0], quarters[1]),
                                     simd::narrowSaturated<int16_t>(quarters[2], quarters[3]))
          .store(dst + x);
    }
  });
}

// In 128-bit lanes the weighing of channels costs so much less than that of pixels in pairs that
// taking three-byte pixels apart into channels pays.
void grayThreeBytePixels(Triple<uint8_t*> rgb, bool bgr, uint8_t* dst, int width) {
  simd::runMmx([=] {
    for (ptrdiff_t x = 0; x < width; x += kGroup) {
      auto group =
          simd::PixelGroup<uint8_t, 3>::fromPixels(rgb[1] - 1 + 3 * x, simd::Whole<kGroup>{});
      for (int half = 0; half < 2; ++half) {
        Bytes red = group.at(0, half), blue = group.at(2, half);
        if (bgr) std::swap(red, blue);
        grayOf(red, group.at(1, half), blue).store(dst + x + half * Bytes::kLanes);
      }
    }
  });
}

// Whole vectors of pixels whose loads stay within the row: four bytes from a pixel reach one byte
// into the next.
int vectorWidth(int width) { return std::max(width - 1, 0) / Bytes::kLanes * Bytes::kLanes; }

}  // namespace

int grayInVectors(const ColorBlock& block) {
  const ptrdiff_t stride = block.src.stride;
  const Triple<uint8_t*> first = block.src.row<uint8_t>(0);
  const bool rgbOrBgr = std::abs(first[2] - first[0]) == 2 && std::abs(first[1] - first[0]) == 1;
  if (block.dst.stride != 1 || (stride != 1 && (stride < 3 || stride > 4 || !rgbOrBgr))) return 0;

  // Three-byte pixels in 64-bit lanes stay plain: weighed in pairs they took 1.1 to 1.2 times as
  // long as the plain code on rows of 641 and 1023, taken apart into channels up to twice as long.
  if (stride == 3 && kPerVector == 2) return 0;

  const bool bgr = first[0] > first[2];
  const bool pairs = stride == 4;
  const int width = pairs ? vectorWidth(block.size.width) : block.size.width / kGroup * kGroup;
  // Rows too short for a vector would still enter and leave vector work, each of them.
  if (width == 0) return 0;
  for (int y = 0; y < block.size.height; ++y) {
    const Triple<uint8_t*> rgb = block.src.row<uint8_t>(y);
    uint8_t* const to = block.dst.row<uint8_t>(y)[0];
    if (stride == 1) {
      grayPlanes(rgb, to, width);
    } else if (stride == 4) {
      grayPixels(rgb[1] - 1, bgr, to, width);
    } else {
      grayThreeBytePixels(rgb, bgr, to, width);
    }
  }
  return width;
}

}  // namespace zem
