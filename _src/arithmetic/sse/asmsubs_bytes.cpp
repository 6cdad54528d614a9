// The masked 8-bit line kernels for a constant, as the SSE build has them.
#include "../mmx/asmsubs.h"

using namespace zem;
using namespace zem::simd;

void ownSubS8ULineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value, uint64_t first) {
  mapLine<uint8_t>(subtractInParts<uint8_t, false>(value, first, 0), src, src, dst, length, mask,
                   maskBit);
}

void ownSubS8ULineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value, uint64_t first) {
  mapLine<uint8_t>(subtractInParts<uint8_t, false>(value, 0, first), src, src, dst, length, mask,
                   maskBit);
}

void ownSubS8ULineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value, uint64_t first) {
  mapLine<uint8_t>(subtractInParts<uint8_t, true>(value, first, 0), src, src, dst, length, mask,
                   maskBit);
}

void ownSubS8ULineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value, uint64_t first) {
  mapLine<uint8_t>(subtractInParts<uint8_t, true>(value, ~uint64_t{0}, first), src, src, dst,
                   length, mask, maskBit);
}

void ownSubS8SLineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                        int length, int value, uint64_t first, uint64_t /*second*/) {
  mapLine<int8_t>(subtractInParts<int8_t, false>(value, first, 0), src, src, dst, length, mask,
                  maskBit);
}

void ownSubS8SLineMaskOF1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                          int length, int value, uint64_t first, uint64_t second) {
  mapLine<int8_t>(subtractInParts<int8_t, false>(value, first, second), src, src, dst, length, mask,
                  maskBit);
}

void ownSubS8SLineMaskMinOF1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                             int length, int /*value*/, uint64_t /*first*/, uint64_t second) {
  mapLine<int8_t>(FillWith<int8_t>{static_cast<int8_t>(second)}, src, src, dst, length, mask,
                  maskBit);
}

void ownSubS8SLineMaskFlip1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value, uint64_t first, uint64_t /*second*/) {
  mapLine<int8_t>(subtractInParts<int8_t, true>(value, first, 0), src, src, dst, length, mask,
                  maskBit);
}

void ownSubS8SLineMaskFlipOF1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                              int length, int value, uint64_t first, uint64_t second) {
  mapLine<int8_t>(subtractInParts<int8_t, true>(value, first, second), src, src, dst, length, mask,
                  maskBit);
}
