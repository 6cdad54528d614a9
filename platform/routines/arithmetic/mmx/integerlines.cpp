// The integer line kernels of the sum, the difference and the product.
#include "arithmeticlines.h"
#include "vectorarithmetic.h"

using namespace zem;
using namespace zem::simd;

// Adds, subtracts and multiplies integer samples by binding an operation object and a sample type
// to one of three shared row loops. Contiguous rows go to mapLine. One channel of interleaved
// pixels goes to mapPixels with a sample count of 1. Several channels go to mapAlpha or, under a
// mask, to mapPixels with a larger count. The pointers are untyped, so the template argument alone
// decides how the samples are read, and a call to the kernel of another type still compiles. The
// kernels return nothing and keep no state of their own between calls.
void ownAdd8ULine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint8_t>(VectorAdd{}, a, b, dst, length);
}

// The literal 1 is the number of samples handled in each pixel, and the strides lead to the same
// channel of the next pixel. With strides of 3, samples 0, 3, 6 and so on take part and the two
// between them are left alone.
void ownAdd8UOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<uint8_t>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// Takes skips, not strides: a skip is what remains of a pixel after its nProc handled samples. For
// four-channel pixels whose last channel must stay untouched, nProc is 3 and the skip is 1; a
// stride of 4 passed here would walk over the wrong samples.
void ownAdd8UAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  mapAlpha<uint8_t>(VectorAdd{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// The parameters end in mask, maskBit, length, while mapLine wants length first and the mask pair
// after it. maskBit goes along with the pointer because a row may begin in the middle of a mask
// byte.
void ownAdd8ULineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  mapLine<uint8_t>(VectorAdd{}, a, b, dst, length, mask, maskBit);
}

void ownAdd8UOneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  // The mask pair closes the argument list. The unmasked kernels leave these two out, and that
  // omission is the sole difference between the two calls.
  mapPixels<uint8_t>(VectorAdd{},
                     {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

// Describes the pixels differently from ownAdd8UAlpha1: full strides instead of skips, and the
// offset of the last handled channel instead of nProc.
void ownAdd8UAlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  // The offset counts from zero, so one is added to turn it into a number of samples: lastOffset 2
  // gives 3 samples per pixel, and lastOffset 0 gives 1, the same walk as ownAdd8UOneMask1.
  mapPixels<uint8_t>(VectorAdd{}, {a, b, dst, width, samplesIn<uint8_t>(lastOffset) + 1, aStride,
                                   bStride, dstStride, mask, maskBit});
}

// Signed twin of ownAdd8ULine1. The byte 0xFF is 255 there and -1 here, so the two are not
// interchangeable wherever the sign or the range of a sample matters.
void ownAdd8SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int8_t>(VectorAdd{}, a, b, dst, length);
}

void ownAdd8SOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<int8_t>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// nProc is already a count and passes through unchanged, unlike the lastOffset of
// ownAdd8SAlphaMask1, which needs one added.
void ownAdd8SAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  mapAlpha<int8_t>(VectorAdd{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownAdd8SLineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  mapLine<int8_t>(VectorAdd{}, a, b, dst, length, mask, maskBit);
}

void ownAdd8SOneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<int8_t>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

// maskBit, lastOffset and width are neighbouring ints, so a call with two of them swapped compiles
// without complaint.
void ownAdd8SAlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  mapPixels<int8_t>(VectorAdd{}, {a, b, dst, width, samplesIn<int8_t>(lastOffset) + 1, aStride,
                                  bStride, dstStride, mask, maskBit});
}

// The 16-bit and 32-bit sums come in the line, one-channel and several-channel forms, without a
// mask.
void ownAdd16ULine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint16_t>(VectorAdd{}, a, b, dst, length);
}

void ownAdd16UOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<uint16_t>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// The three skips are independent, so the operands and the result may have different numbers of
// channels per pixel as long as each has the nProc handled ones.
void ownAdd16UAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<uint16_t>(VectorAdd{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownAdd16SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int16_t>(VectorAdd{}, a, b, dst, length);
}

void ownAdd16SOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<int16_t>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownAdd16SAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<int16_t>(VectorAdd{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// The operands and the result share the one template type, so the result is stored in 32 bits like
// its inputs and not in a wider type.
void ownAdd32SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int32_t>(VectorAdd{}, a, b, dst, length);
}

void ownAdd32SOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<int32_t>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownAdd32SAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<int32_t>(VectorAdd{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// The operand order matters from here on: a is the first operand and b the second, and exchanging
// them would change the difference, though not a sum or a product.
void ownSub8ULine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint8_t>(VectorSubtract{}, a, b, dst, length);
}

// Each image has its own stride, so one channel of a three-channel image can be combined with a
// single-channel one: aStride 3, bStride 1, dstStride 1.
void ownSub8UOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<uint8_t>(VectorSubtract{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownSub8UAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  mapAlpha<uint8_t>(VectorSubtract{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// One mask serves both operands and the result, so it must line up with the pixels of all three
// rows.
void ownSub8ULineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  mapLine<uint8_t>(VectorSubtract{}, a, b, dst, length, mask, maskBit);
}

void ownSub8UOneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint8_t>(VectorSubtract{},
                     {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownSub8UAlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  // For a four-channel pixel with its last channel left out, the strides are 4 and lastOffset is
  // 2, which gives 2 + 1 = 3 samples.
  mapPixels<uint8_t>(VectorSubtract{}, {a, b, dst, width, samplesIn<uint8_t>(lastOffset) + 1,
                                        aStride, bStride, dstStride, mask, maskBit});
}

void ownSub8SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int8_t>(VectorSubtract{}, a, b, dst, length);
}

void ownSub8SOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<int8_t>(VectorSubtract{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownSub8SAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  mapAlpha<int8_t>(VectorSubtract{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownSub8SLineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  mapLine<int8_t>(VectorSubtract{}, a, b, dst, length, mask, maskBit);
}

void ownSub8SOneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<int8_t>(VectorSubtract{},
                    {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

// Strides and lastOffset describe the pixel together: the last handled channel must lie inside the
// stride, or the samples of neighbouring pixels would overlap.
void ownSub8SAlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  mapPixels<int8_t>(VectorSubtract{}, {a, b, dst, width, samplesIn<int8_t>(lastOffset) + 1, aStride,
                                       bStride, dstStride, mask, maskBit});
}

void ownSub16ULine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint16_t>(VectorSubtract{}, a, b, dst, length);
}

void ownSub16UOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<uint16_t>(VectorSubtract{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// Follows the skip convention of ownSub8UAlpha1; a caller that holds strides has to take nProc off
// them first.
void ownSub16UAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<uint16_t>(VectorSubtract{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownSub16SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int16_t>(VectorSubtract{}, a, b, dst, length);
}

void ownSub16SOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<int16_t>(VectorSubtract{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownSub16SAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<int16_t>(VectorSubtract{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownSub32SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int32_t>(VectorSubtract{}, a, b, dst, length);
}

void ownSub32SOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<int32_t>(VectorSubtract{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownSub32SAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<int32_t>(VectorSubtract{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// No scale factor is passed along with the operands, so any scaling of the product has to happen
// outside this call.
void ownMul8ULine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint8_t>(VectorMultiply{}, a, b, dst, length);
}

void ownMul8UOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<uint8_t>(VectorMultiply{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// The skipped channels are not operands: with nProc 3 and skips of 1, the fourth channel takes no
// part in the product.
void ownMul8UAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  mapAlpha<uint8_t>(VectorMultiply{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// The signed product has the line form alone, so its samples must lie next to each other.
void ownMul8SLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<int8_t>(VectorMultiply{}, a, b, dst, length);
}
