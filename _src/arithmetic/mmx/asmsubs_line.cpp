// The kernels that subtract a constant from consecutive samples, or those from it.
#include "asmsubs.h"

using namespace zem;
using namespace zem::simd;

void ownSubS8ULineMin1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint8_t>(subtractInParts<uint8_t, false>(value, first, 0), src, dst, length);
}

void ownSubS8ULineMax1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint8_t>(subtractInParts<uint8_t, false>(value, 0, first), src, dst, length);
}

void ownSubS8ULineFlipMin1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint8_t>(subtractInParts<uint8_t, true>(value, first, 0), src, dst, length);
}

void ownSubS8ULineFlipMax1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint8_t>(subtractInParts<uint8_t, true>(value, ~uint64_t{0}, first), src, dst,
                        length);
}

void ownSubS16ULineMin1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint16_t>(subtractInParts<uint16_t, false>(value, first, 0), src, dst, length);
}

void ownSubS16ULineMax1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint16_t>(subtractInParts<uint16_t, false>(value, 0, first), src, dst, length);
}

void ownSubS16ULineFlipMin1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint16_t>(subtractInParts<uint16_t, true>(value, first, 0), src, dst, length);
}

void ownSubS16ULineFlipMax1(const void* src, void* dst, int length, int value, uint64_t first) {
  subtractLine<uint16_t>(subtractInParts<uint16_t, true>(value, ~uint64_t{0}, first), src, dst,
                         length);
}

void ownSubS8SLine1(const void* src, void* dst, int length, int value, uint64_t first,
                    uint64_t /*second*/) {
  subtractLine<int8_t>(subtractInParts<int8_t, false>(value, first, 0), src, dst, length);
}

void ownSubS8SLineOF1(const void* src, void* dst, int length, int value, uint64_t first,
                      uint64_t second) {
  subtractLine<int8_t>(subtractInParts<int8_t, false>(value, first, second), src, dst, length);
}

void ownSubS8SLineMinOF1(const void* src, void* dst, int length, int /*value*/, uint64_t /*first*/,
                         uint64_t second) {
  subtractLine<int8_t>(FillWith<int8_t>{static_cast<int8_t>(second)}, src, dst, length);
}

void ownSubS8SLineFlip1(const void* src, void* dst, int length, int value, uint64_t first,
                        uint64_t /*second*/) {
  subtractLine<int8_t>(subtractInParts<int8_t, true>(value, first, 0), src, dst, length);
}

void ownSubS8SLineFlipOF1(const void* src, void* dst, int length, int value, uint64_t first,
                          uint64_t second) {
  subtractLine<int8_t>(subtractInParts<int8_t, true>(value, first, second), src, dst, length);
}

void ownSubS16SLine1(const void* src, void* dst, int length, int value, uint64_t first,
                     uint64_t /*second*/) {
  subtractLine<int16_t>(subtractInParts<int16_t, false>(value, first, 0), src, dst, length);
}

void ownSubS16SLineOF1(const void* src, void* dst, int length, int value, uint64_t first,
                       uint64_t second) {
  subtractLine<int16_t>(subtractInParts<int16_t, false>(value, first, second), src, dst, length);
}

void ownSubS16SLineMinOF1(const void* src, void* dst, int length, int /*value*/, uint64_t /*first*/,
                          uint64_t second) {
  subtractLine<int16_t>(FillWith<int16_t>{static_cast<int16_t>(second)}, src, dst, length);
}

void ownSubS16SLineFlip1(const void* src, void* dst, int length, int value, uint64_t first,
                         uint64_t /*second*/) {
  subtractLine<int16_t>(subtractInParts<int16_t, true>(value, first, 0), src, dst, length);
}

void ownSubS16SLineFlipOF1(const void* src, void* dst, int length, int value, uint64_t first,
                           uint64_t second) {
  subtractLine<int16_t>(subtractInParts<int16_t, true>(value, first, second), src, dst, length);
}

void ownSubS16ULineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value) {
  mapLine<uint16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst,
                                   samplesIn<uint16_t>(length), mask, maskBit);
}

void ownSubS16ULineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value) {
  mapLine<uint16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst,
                                   samplesIn<uint16_t>(length), mask, maskBit);
}

void ownSubS16ULineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                                int length, int value) {
  mapLine<uint16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst,
                                   samplesIn<uint16_t>(length), mask, maskBit);
}

void ownSubS16ULineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                                int length, int value) {
  mapLine<uint16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst,
                                   samplesIn<uint16_t>(length), mask, maskBit);
}

void ownSubS16SLineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value) {
  mapLine<int16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst,
                                  samplesIn<int16_t>(length), mask, maskBit);
}

void ownSubS16SLineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value) {
  mapLine<int16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst,
                                  samplesIn<int16_t>(length), mask, maskBit);
}

void ownSubS16SLineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                                int length, int value) {
  mapLine<int16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst,
                                  samplesIn<int16_t>(length), mask, maskBit);
}

void ownSubS16SLineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                                int length, int value) {
  mapLine<int16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst,
                                  samplesIn<int16_t>(length), mask, maskBit);
}

void ownSubS32SLineMin1(const void* src, void* dst, int length, int value) {
  subtractLine<int32_t>(subtractInParts<int32_t, false>(value, value, 0), src, dst, length);
}

void ownSubS32SLineMaskMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value) {
  mapLine<int32_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst,
                                  samplesIn<int32_t>(length), mask, maskBit);
}

void ownSubS32SLineMax1(const void* src, void* dst, int length, int value) {
  subtractLine<int32_t>(subtractInParts<int32_t, false>(value, value, 0), src, dst, length);
}

void ownSubS32SLineMaskMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                            int length, int value) {
  mapLine<int32_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst,
                                  samplesIn<int32_t>(length), mask, maskBit);
}

void ownSubS32SLineFlipMin1(const void* src, void* dst, int length, int value) {
  subtractLine<int32_t>(subtractInParts<int32_t, true>(value, value, 0), src, dst, length);
}

void ownSubS32SLineMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                                int length, int value) {
  mapLine<int32_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst,
                                  samplesIn<int32_t>(length), mask, maskBit);
}

void ownSubS32SLineFlipMax1(const void* src, void* dst, int length, int value) {
  subtractLine<int32_t>(subtractInParts<int32_t, true>(value, value, 0), src, dst, length);
}

void ownSubS32SLineMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                                int length, int value) {
  mapLine<int32_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst,
                                  samplesIn<int32_t>(length), mask, maskBit);
}
