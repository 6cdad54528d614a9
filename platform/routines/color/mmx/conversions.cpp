// The rows of zemConvert in vectors.
#include "colorlines.h"
#include "vectorpixels.h"

namespace zem::simd {
namespace {

template <int kChannels, bool kToPlanes>
[[gnu::flatten]] void reorder(const uint8_t* src, uint8_t* dst, int planeStep, int width) {
  using Group = PixelGroup<uint8_t, kChannels>;
  runMmx<true>([=] {
    forEachBlock<Group::kPixels>(width, [=](ptrdiff_t x, auto count) {
      if constexpr (kToPlanes) {
        Group::fromPixels(src + kChannels * x, count).toPlanes(dst + x, planeStep, count);
      } else {
        Group::fromPlanes(src + x, planeStep, count).toPixels(dst + kChannels * x, count);
      }
    });
  });
}

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

void mmxCvrt16u8u(const uint16_t* src, uint8_t* dst, int count) {
  using Words = Vec<uint16_t>;
  constexpr int kLanes = Words::kLanes;
  // At most 255, and so a signed word that packs to its own byte.
  const auto limited = [](Words samples) {
    return (samples - subtractSaturated(samples, Words::splat(0xFF))).as<int16_t>();
  };
  runMmx([=] {
    // With vectors of 128 bits, two vectors of words a pass, stored as one of bytes, as in the
    // widening below: at one vector a pass the loop went no faster than generic code.
    ptrdiff_t i = 0;
    for (; kVectorBytes == 16 && i <= count - 2 * kLanes; i += 2 * kLanes) {
      narrowSaturated<uint8_t>(limited(Words::load(src + i)),
                               limited(Words::load(src + i + kLanes)))
          .store(dst + i);
    }
    forEachBlock<kLanes>(count - i, [=](ptrdiff_t j, auto lanes) {
      storeSaturated(dst + i + j, limited(Words::load(src + i + j, lanes)), lanes);
    });
  });
}

void mmxCvrt8u16u(const uint8_t* src, uint16_t* dst, int count) {
  using Bytes = Vec<uint8_t>;
  constexpr int kHalf = Bytes::kLanes / 2;
  runMmx([=] {
    // With vectors of 128 bits, a whole vector of bytes a pass, stored as two of words: a pass of
    // one load and one store is a loop so short that it runs at half the rate where it happens to
    // straddle a 64-byte line of the processor's cache of decoded instructions. With 64 bits the
    // single stores run faster.
    ptrdiff_t i = 0;
    for (; kVectorBytes == 16 && i <= count - Bytes::kLanes; i += Bytes::kLanes) {
      const Bytes bytes = Bytes::load(src + i);
      widenLow(bytes).template as<uint16_t>().store(dst + i);
      widenHigh(bytes).template as<uint16_t>().store(dst + i + kHalf);
    }
    forEachBlock<kHalf>(count - i, [=](ptrdiff_t j, auto lanes) {
      loadWidened(src + i + j, lanes).template as<uint16_t>().store(dst + i + j, lanes);
    });
  });
}

void mmxCvrtPixPln3(const uint8_t* src, uint8_t* dst, int planeStep, int width) {
  reorder<3, true>(src, dst, planeStep, width);
}

void mmxCvrtPlnPix3(const uint8_t* src, uint8_t* dst, int planeStep, int width) {
  reorder<3, false>(src, dst, planeStep, width);
}

void mmxCvrtPixPln4(const uint8_t* src, uint8_t* dst, int planeStep, int width) {
  reorder<4, true>(src, dst, planeStep, width);
}

void mmxCvrtPlnPix4(const uint8_t* src, uint8_t* dst, int planeStep, int width) {
  reorder<4, false>(src, dst, planeStep, width);
}
