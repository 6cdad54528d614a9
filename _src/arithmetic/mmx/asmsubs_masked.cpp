// The kernels that subtract a constant from the pixels that a mask selects.
#include "asmsubs.h"

using namespace zem;
using namespace zem::simd;

void ownSubS8UOneMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UAlphaMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                            int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, samplesIn<uint8_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UOneMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UAlphaMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                            int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, samplesIn<uint8_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UOneMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                              int dstStride, int maskBit, int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UAlphaMaskFlipMin1(const void* src, void* dst, const unsigned char* mask,
                                int srcStride, int dstStride, int maskBit, int lastOffset,
                                int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, samplesIn<uint8_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UOneMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                              int dstStride, int maskBit, int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8UAlphaMaskFlipMax1(const void* src, void* dst, const unsigned char* mask,
                                int srcStride, int dstStride, int maskBit, int lastOffset,
                                int width, int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, samplesIn<uint8_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SOneMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int width, int value) {
  mapPixels<int8_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SAlphaMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                            int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, false},
                                   {src, src, dst, width, samplesIn<int8_t>(lastOffset) + 1,
                                    srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SOneMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int width, int value) {
  mapPixels<int8_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SAlphaMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                            int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, false},
                                   {src, src, dst, width, samplesIn<int8_t>(lastOffset) + 1,
                                    srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SOneMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                              int dstStride, int maskBit, int width, int value) {
  mapPixels<int8_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SAlphaMaskFlipMin1(const void* src, void* dst, const unsigned char* mask,
                                int srcStride, int dstStride, int maskBit, int lastOffset,
                                int width, int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, true},
                                   {src, src, dst, width, samplesIn<int8_t>(lastOffset) + 1,
                                    srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SOneMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                              int dstStride, int maskBit, int width, int value) {
  mapPixels<int8_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS8SAlphaMaskFlipMax1(const void* src, void* dst, const unsigned char* mask,
                                int srcStride, int dstStride, int maskBit, int lastOffset,
                                int width, int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, true},
                                   {src, src, dst, width, samplesIn<int8_t>(lastOffset) + 1,
                                    srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UOneMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UAlphaMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                             int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, false},
                                     {src, src, dst, width, samplesIn<uint16_t>(lastOffset) + 1,
                                      srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UOneMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UAlphaMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                             int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, false},
                                     {src, src, dst, width, samplesIn<uint16_t>(lastOffset) + 1,
                                      srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UOneMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                               int dstStride, int maskBit, int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UAlphaMaskFlipMin1(const void* src, void* dst, const unsigned char* mask,
                                 int srcStride, int dstStride, int maskBit, int lastOffset,
                                 int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, true},
                                     {src, src, dst, width, samplesIn<uint16_t>(lastOffset) + 1,
                                      srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UOneMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                               int dstStride, int maskBit, int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16UAlphaMaskFlipMax1(const void* src, void* dst, const unsigned char* mask,
                                 int srcStride, int dstStride, int maskBit, int lastOffset,
                                 int width, int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, true},
                                     {src, src, dst, width, samplesIn<uint16_t>(lastOffset) + 1,
                                      srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SOneMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int width, int value) {
  mapPixels<int16_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SAlphaMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                             int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, samplesIn<int16_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SOneMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int width, int value) {
  mapPixels<int16_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SAlphaMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                             int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, samplesIn<int16_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SOneMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                               int dstStride, int maskBit, int width, int value) {
  mapPixels<int16_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SAlphaMaskFlipMin1(const void* src, void* dst, const unsigned char* mask,
                                 int srcStride, int dstStride, int maskBit, int lastOffset,
                                 int width, int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, samplesIn<int16_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SOneMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                               int dstStride, int maskBit, int width, int value) {
  mapPixels<int16_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS16SAlphaMaskFlipMax1(const void* src, void* dst, const unsigned char* mask,
                                 int srcStride, int dstStride, int maskBit, int lastOffset,
                                 int width, int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, samplesIn<int16_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SOneMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int width, int value) {
  mapPixels<int32_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SAlphaMaskMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                             int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, samplesIn<int32_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SOneMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                           int dstStride, int maskBit, int width, int value) {
  mapPixels<int32_t, SubtractFetch>(
      SubtractConstant{value, false},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SAlphaMaskMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                             int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, samplesIn<int32_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SOneMaskFlipMin1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                               int dstStride, int maskBit, int width, int value) {
  mapPixels<int32_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SAlphaMaskFlipMin1(const void* src, void* dst, const unsigned char* mask,
                                 int srcStride, int dstStride, int maskBit, int lastOffset,
                                 int width, int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, samplesIn<int32_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SOneMaskFlipMax1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                               int dstStride, int maskBit, int width, int value) {
  mapPixels<int32_t, SubtractFetch>(
      SubtractConstant{value, true},
      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownSubS32SAlphaMaskFlipMax1(const void* src, void* dst, const unsigned char* mask,
                                 int srcStride, int dstStride, int maskBit, int lastOffset,
                                 int width, int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, samplesIn<int32_t>(lastOffset) + 1,
                                     srcStride, srcStride, dstStride, mask, maskBit});
}
