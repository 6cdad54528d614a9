// The line kernels of the right shift.
#include "arithmeticlines.h"
#include "vectorarithmetic.h"

using namespace zem;
using namespace zem::simd;

// Shifts integer samples right by one count per call, using the row loops that also serve
// operations on two operands. Since those loops expect two inputs, the source is passed in both
// places, and so is its stride or skip. The count travels inside the VectorShiftRight object
// rather than as an argument of the loop. Contiguous rows take mapLine, single channels take
// mapPixels, and several channels take mapAlpha or, under a mask, mapPixels.
void ownRShS8ULine1(const void* src, void* dst, int length, int value) {
  mapLine<uint8_t>(VectorShiftRight{{value}}, src, src, dst, length);
}

// srcStride is given twice to match the doubled src. If the two differed, the second input would
// drift away from the first after one pixel.
void ownRShS8UOne1(const void* src, void* dst, int srcStride, int dstStride, int width, int value) {
  mapPixels<uint8_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

// value comes last in the kernels of this file, after the geometry, and it is an int like its
// neighbours, so a swap with nProc or width would go unnoticed by the compiler.
void ownRShS8UAlpha1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                     int value) {
  // The outer braces build the operation and the inner ones the part of it that holds the count.
  mapAlpha<uint8_t>(VectorShiftRight{{value}}, src, src, dst, srcSkip, srcSkip, dstSkip, width,
                    nProc);
}

// The mask chooses pixels, not counts: a selected sample is shifted by the same value as the
// others in the row.
void ownRShS8ULineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                        int length, int value) {
  mapLine<uint8_t>(VectorShiftRight{{value}}, src, src, dst, length, mask, maskBit);
}

void ownRShS8UOneMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                       int dstStride, int maskBit, int width, int value) {
  mapPixels<uint8_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownRShS8UAlphaMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                         int dstStride, int maskBit, int lastOffset, int width, int value) {
  // lastOffset is zero-based, hence the added one: offset 2 means channels 0, 1 and 2, which is 3
  // samples per pixel.
  mapPixels<uint8_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, samplesIn<uint8_t>(lastOffset) + 1, srcStride,
                      srcStride, dstStride, mask, maskBit});
}

// The sample type settles the meaning of the top bit. The byte 0xF0 is 240 for ownRShS8ULine1 and
// -16 here, so a right shift by 1 stands for 120 there and -8 here.
void ownRShS8SLine1(const void* src, void* dst, int length, int value) {
  mapLine<int8_t>(VectorShiftRight{{value}}, src, src, dst, length);
}

void ownRShS8SOne1(const void* src, void* dst, int srcStride, int dstStride, int width, int value) {
  mapPixels<int8_t>(VectorShiftRight{{value}},
                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

// A skip counts from the end of the nProc handled samples: three channels out of four make nProc 3
// and a skip of 1.
void ownRShS8SAlpha1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                     int value) {
  mapAlpha<int8_t>(VectorShiftRight{{value}}, src, src, dst, srcSkip, srcSkip, dstSkip, width,
                   nProc);
}

void ownRShS8SLineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                        int length, int value) {
  mapLine<int8_t>(VectorShiftRight{{value}}, src, src, dst, length, mask, maskBit);
}

void ownRShS8SOneMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                       int dstStride, int maskBit, int width, int value) {
  mapPixels<int8_t>(VectorShiftRight{{value}},
                    {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

// Takes strides where ownRShS8SAlpha1 takes skips, so the geometry of one cannot be handed to the
// other unchanged.
void ownRShS8SAlphaMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                         int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int8_t>(VectorShiftRight{{value}},
                    {src, src, dst, width, samplesIn<int8_t>(lastOffset) + 1, srcStride, srcStride,
                     dstStride, mask, maskBit});
}

// Unlike the sum and the difference, the shift has masked forms for the 16-bit and 32-bit types
// too.
void ownRShS16ULine1(const void* src, void* dst, int length, int value) {
  mapLine<uint16_t>(VectorShiftRight{{value}}, src, src, dst, length);
}

void ownRShS16UOne1(const void* src, void* dst, int srcStride, int dstStride, int width,
                    int value) {
  mapPixels<uint16_t>(VectorShiftRight{{value}},
                      {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

// srcSkip and dstSkip may differ, which lets three channels of a four-channel source go to a
// three-channel destination: skips of 1 and 0 with nProc 3.
void ownRShS16UAlpha1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                      int value) {
  mapAlpha<uint16_t>(VectorShiftRight{{value}}, src, src, dst, srcSkip, srcSkip, dstSkip, width,
                     nProc);
}

void ownRShS16ULineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                         int length, int value) {
  mapLine<uint16_t>(VectorShiftRight{{value}}, src, src, dst, length, mask, maskBit);
}

void ownRShS16UOneMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                        int dstStride, int maskBit, int width, int value) {
  mapPixels<uint16_t>(VectorShiftRight{{value}},
                      {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownRShS16UAlphaMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int lastOffset, int width, int value) {
  // Here samplesIn does real work, because a sample is two bytes wide: a byte offset of 4 is 2
  // samples, and one more gives 3 channels.
  mapPixels<uint16_t>(VectorShiftRight{{value}},
                      {src, src, dst, width, samplesIn<uint16_t>(lastOffset) + 1, srcStride,
                       srcStride, dstStride, mask, maskBit});
}

// Must not be exchanged with ownRShS16ULine1 for samples of 32768 and above: the same 16 bits are
// a negative number here.
void ownRShS16SLine1(const void* src, void* dst, int length, int value) {
  mapLine<int16_t>(VectorShiftRight{{value}}, src, src, dst, length);
}

void ownRShS16SOne1(const void* src, void* dst, int srcStride, int dstStride, int width,
                    int value) {
  mapPixels<int16_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownRShS16SAlpha1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                      int value) {
  mapAlpha<int16_t>(VectorShiftRight{{value}}, src, src, dst, srcSkip, srcSkip, dstSkip, width,
                    nProc);
}

void ownRShS16SLineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                         int length, int value) {
  mapLine<int16_t>(VectorShiftRight{{value}}, src, src, dst, length, mask, maskBit);
}

// The fixed 1 keeps the neighbouring channels of the pixel out of the shift, and the mask then
// decides which pixels take part.
void ownRShS16SOneMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                        int dstStride, int maskBit, int width, int value) {
  mapPixels<int16_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownRShS16SAlphaMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int lastOffset, int width, int value) {
  mapPixels<int16_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, samplesIn<int16_t>(lastOffset) + 1, srcStride,
                      srcStride, dstStride, mask, maskBit});
}

// The signed type is the one 32-bit form of the shift, so a 32-bit sample with its top bit set is
// treated as negative.
void ownRShS32SLine1(const void* src, void* dst, int length, int value) {
  mapLine<int32_t>(VectorShiftRight{{value}}, src, src, dst, length);
}

void ownRShS32SOne1(const void* src, void* dst, int srcStride, int dstStride, int width,
                    int value) {
  mapPixels<int32_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownRShS32SAlpha1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                      int value) {
  mapAlpha<int32_t>(VectorShiftRight{{value}}, src, src, dst, srcSkip, srcSkip, dstSkip, width,
                    nProc);
}

void ownRShS32SLineMask1(const void* src, void* dst, const unsigned char* mask, int maskBit,
                         int length, int value) {
  mapLine<int32_t>(VectorShiftRight{{value}}, src, src, dst, length, mask, maskBit);
}

void ownRShS32SOneMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                        int dstStride, int maskBit, int width, int value) {
  mapPixels<int32_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, 1, srcStride, srcStride, dstStride, mask, maskBit});
}

void ownRShS32SAlphaMask1(const void* src, void* dst, const unsigned char* mask, int srcStride,
                          int dstStride, int maskBit, int lastOffset, int width, int value) {
  // With four-byte samples a byte offset of 8 is 2 samples, so 3 channels are shifted. Using the
  // offset without the conversion would give 9.
  mapPixels<int32_t>(VectorShiftRight{{value}},
                     {src, src, dst, width, samplesIn<int32_t>(lastOffset) + 1, srcStride,
                      srcStride, dstStride, mask, maskBit});
}
