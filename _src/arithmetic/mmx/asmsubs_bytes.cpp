// The masked 8-bit line kernels for a constant, as the MMX build has them.
#include "asmsubs.h"

using namespace zem;
using namespace zem::simd;

void ownSubS8ULineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value) {
  mapLine<uint8_t>(SubtractConstant{value, false}, src, src, dst, length, mask, maskBit);
}

void ownSubS8ULineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value) {
  mapLine<uint8_t>(SubtractConstant{value, false}, src, src, dst, length, mask, maskBit);
}

void ownSubS8ULineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value) {
  mapLine<uint8_t>(SubtractConstant{value, true}, src, src, dst, length, mask, maskBit);
}

void ownSubS8ULineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value) {
  mapLine<uint8_t>(SubtractConstant{value, true}, src, src, dst, length, mask, maskBit);
}

void ownSubS8SLineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value) {
  mapLine<int8_t>(SubtractConstant{value, false}, src, src, dst, length, mask, maskBit);
}

void ownSubS8SLineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                           int length, int value) {
  mapLine<int8_t>(SubtractConstant{value, false}, src, src, dst, length, mask, maskBit);
}

void ownSubS8SLineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value) {
  mapLine<int8_t>(SubtractConstant{value, true}, src, src, dst, length, mask, maskBit);
}

void ownSubS8SLineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value) {
  mapLine<int8_t>(SubtractConstant{value, true}, src, src, dst, length, mask, maskBit);
}
