// The masked 8-bit line kernels for a constant, as the SSE build has them. They write the selected
// samples of whole groups with one byte-masked store each, and no unselected byte at all.
#include <array>
#include <cstring>

#include "../mmx/asmsubs.h"
#include "bitstream.h"

using namespace zem;
using namespace zem::simd;

namespace {

// Eight pixels of a mask row, from bit `bit` of bytes[0] on, as a byte-masked store selects them:
// byte k in memory order is 0xFF where pixel k is set. The row's bytes hold the pixels in the
// opposite order of a little-endian word, so a group that straddles two bytes joins two entries.
uint64_t selectedBytes(const unsigned char* bytes, int bit) {
  const auto entry = [](unsigned char byte) {
    uint64_t word;
    std::memcpy(&word, ownCvMaskTab[byte].data(), sizeof word);
    return word;
  };
  if (bit == 0) return entry(bytes[0]);
  return entry(bytes[0]) >> 8 * bit | entry(bytes[1]) << (64 - 8 * bit);
}

// dst[i] = op(src[i]) where pixel i of the mask row is set. A row of 32 samples or more goes
// sample by sample up to the destination's alignment, then in blocks of 16, each two groups of 8
// with their mask bits, and ends sample by sample.
template <Lane T, class Op>
void subtractSelected(Op op, const void* source, void* destination, const unsigned char* mask,
                      int maskBit, int length) {
  using V = Vec<T>;
  constexpr int kThreshold = 32;
  constexpr ptrdiff_t kBlock = 16;
  constexpr ptrdiff_t kAhead = 48;
  const auto* src = static_cast<const T*>(source);
  auto* dst = static_cast<T*>(destination);
  const ConstBitRow row = bitRowAt(mask, maskBit);
  const auto bySample = [&](ptrdiff_t from, ptrdiff_t to) {
    for (ptrdiff_t i = from; i < to; ++i) {
      if (row[i]) dst[i] = op(src[i]);
    }
  };

  const ptrdiff_t head = length < kThreshold ? length : samplesToAlignment(dst, length);
  bySample(0, head);
  ptrdiff_t i = head;
  if (length - head >= kBlock) {
    i = runMmx([=]() mutable {
      const ConstBitRow blocks = row.at(head);
      for (; i <= length - kBlock; i += kBlock) {
        prefetchOnce(src + i, kAhead);
        const unsigned char* bits = blocks.bytes + (i - head) / 8;
        const std::array<uint64_t, 2> selected{selectedBytes(bits, blocks.bit),
                                               selectedBytes(bits + 1, blocks.bit)};
        const auto* selectors = reinterpret_cast<const T*>(selected.data());
        for (ptrdiff_t lane = 0; lane < kBlock; lane += V::kLanes) {
          storeSelected(dst + i + lane, op(V::load(src + i + lane)), V::load(selectors + lane),
                        Whole<V::kLanes>{});
        }
      }
      return i;
    });
  }
  bySample(i, length);
}

}  // namespace

void ownSubS8ULineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value, uint64_t first) {
  subtractSelected<uint8_t>(subtractInParts<uint8_t, false>(value, first, 0), src, dst, mask,
                            maskBit, length);
}

void ownSubS8ULineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value, uint64_t first) {
  subtractSelected<uint8_t>(subtractInParts<uint8_t, false>(value, 0, first), src, dst, mask,
                            maskBit, length);
}

void ownSubS8ULineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value, uint64_t first) {
  subtractSelected<uint8_t>(subtractInParts<uint8_t, true>(value, first, 0), src, dst, mask,
                            maskBit, length);
}

void ownSubS8ULineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value, uint64_t first) {
  subtractSelected<uint8_t>(subtractInParts<uint8_t, true>(value, ~uint64_t{0}, first), src, dst,
                            mask, maskBit, length);
}

void ownSubS8SLineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                        int length, int value, uint64_t first, uint64_t /*second*/) {
  subtractSelected<int8_t>(subtractInParts<int8_t, false>(value, first, 0), src, dst, mask, maskBit,
                           length);
}

void ownSubS8SLineMaskOF1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                          int length, int value, uint64_t first, uint64_t second) {
  subtractSelected<int8_t>(subtractInParts<int8_t, false>(value, first, second), src, dst, mask,
                           maskBit, length);
}

void ownSubS8SLineMaskMinOF1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                             int length, int /*value*/, uint64_t /*first*/, uint64_t second) {
  subtractSelected<int8_t>(FillWith<int8_t>{static_cast<int8_t>(second)}, src, dst, mask, maskBit,
                           length);
}

void ownSubS8SLineMaskFlip1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value, uint64_t first, uint64_t /*second*/) {
  subtractSelected<int8_t>(subtractInParts<int8_t, true>(value, first, 0), src, dst, mask, maskBit,
                           length);
}

void ownSubS8SLineMaskFlipOF1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                              int length, int value, uint64_t first, uint64_t second) {
  subtractSelected<int8_t>(subtractInParts<int8_t, true>(value, first, second), src, dst, mask,
                           maskBit, length);
}
