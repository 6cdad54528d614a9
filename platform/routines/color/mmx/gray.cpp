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

// kStride is 1 for planes. Green is the second sample of a pixel.
template <int kStride>
[[gnu::flatten]] void grayRow(Triple<uint8_t*> rgb, uint8_t* dst, int width) {
  simd::runMmx([=] {
    for (ptrdiff_t x = 0; x < width; x += kGroup) {
      if constexpr (kStride == 1) {
        for (const ptrdiff_t i : {x, x + Bytes::kLanes}) {
          grayOf(Bytes::load(rgb[0] + i), Bytes::load(rgb[1] + i), Bytes::load(rgb[2] + i))
              .store(dst + i);
        }
      } else {
        auto group = simd::PixelGroup<uint8_t, kStride>::fromPixels(rgb[1] - 1 + kStride * x,
                                                                    simd::Whole<kGroup>{});
        for (int half = 0; half < 2; ++half) {
          Bytes red = group.at(0, half), blue = group.at(2, half);
          if (rgb[0] > rgb[2]) std::swap(red, blue);
          grayOf(red, group.at(1, half), blue).store(dst + x + half * Bytes::kLanes);
        }
      }
    }
  });
}

}  // namespace

int grayInVectors(const ColorBlock& block) {
  const ptrdiff_t stride = block.src.stride;
  const Triple<uint8_t*> first = block.src.row<uint8_t>(0);
  const bool rgbOrBgr = std::abs(first[2] - first[0]) == 2 && std::abs(first[1] - first[0]) == 1;
  if (block.dst.stride != 1 || (stride != 1 && (stride > 4 || !rgbOrBgr))) return 0;

  // The colours may start inside their pixel, so the last one is never loaded whole.
  const int width = (block.size.width - (stride == 4)) / kGroup * kGroup;
  const auto row = stride == 1 ? grayRow<1> : stride == 3 ? grayRow<3> : grayRow<4>;
  for (int y = 0; y < block.size.height; ++y) {
    row(block.src.row<uint8_t>(y), block.dst.row<uint8_t>(y)[0], width);
  }
  return width;
}

}  // namespace zem
