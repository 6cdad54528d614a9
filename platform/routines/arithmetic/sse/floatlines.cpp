// The float line kernels of the sum, the difference, the product and the square.
#include "arithmeticlines.h"
#include "vectorarithmetic.h"

using namespace zem;
using namespace zem::simd;

// The sum, difference and product share one pattern: a line form with a single length, a One form
// with a stride for each operand, and an Alpha form with skips and a count nProc. The operation is
// an empty function object passed to a shared template, so the three groups differ in that
// argument alone.
void ownAdd32FLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<float>(VectorAdd{}, a, b, dst, length);
}

// The braces fill a parameter block by position, with a constant 1 between the width and the
// strides. Its neighbours are plain ints, so two of them swapped would still compile.
void ownAdd32FOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<float>(VectorAdd{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// The last two ints are the width and then nProc. The square's Alpha form below takes nProc before
// the width, so arguments can't be copied from one to the other.
void ownAdd32FAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<float>(VectorAdd{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// Unlike the sum and the product, the difference depends on the order of its operands, so a has to
// stay ahead of b here and in the two forms below.
void ownSub32FLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<float>(VectorSubtract{}, a, b, dst, length);
}

void ownSub32FOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<float>(VectorSubtract{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownSub32FAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<float>(VectorSubtract{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownMul32FLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<float>(VectorMultiply{}, a, b, dst, length);
}

void ownMul32FOne1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                   int width) {
  mapPixels<float>(VectorMultiply{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownMul32FAlpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                     int width, int nProc) {
  mapAlpha<float>(VectorMultiply{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// Skips are gaps, not distances, so the size goes along with them into each view. The size appears
// again as the region to square, and all three have to agree.
void ownSqr32FLine3(const void* src, void* dst, int width, int height, int planes, int srcRowSkip,
                    int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<float>(viewOfPlanesBySkips<float>(src, {width, height}, srcRowSkip, srcPlaneSkip),
                      viewOfPlanesBySkips<float>(dst, {width, height}, dstRowSkip, dstPlaneSkip),
                      {width, height}, planes);
}

void ownSqr32FOne2(const void* src, void* dst, int width, int height, int srcStride, int dstStride,
                   int srcRowSkip, int dstRowSkip) {
  // The closing 1 is the number of channels, where the plane form passes planes and the alpha form
  // nProc. The stride reaches the view as given.
  squareRegion<float>(viewOfPixelsBySkip<float>(src, width, srcStride, srcRowSkip),
                      viewOfPixelsBySkip<float>(dst, width, dstStride, dstRowSkip), {width, height},
                      1);
}

void ownSqr32FAlpha3(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                     int dstSkip, int srcRowSkip, int dstRowSkip) {
  // A skip counts the samples between the processed channels of one pixel and the next pixel:
  // nProc 3 with srcSkip 1 gives a stride of 4.
  squareRegion<float>(viewOfPixelsBySkip<float>(src, width, nProc + srcSkip, srcRowSkip),
                      viewOfPixelsBySkip<float>(dst, width, nProc + dstSkip, dstRowSkip),
                      {width, height}, nProc);
}

void ownSqr32FLineMask3(const void* src, void* dst, const void* mask, int maskBit, int width,
                        int height, int planes, int srcStep, int dstStep, int maskStep,
                        int srcPlaneSkip, int dstPlaneSkip) {
  // Here the rows have full steps but the planes still have skips, so the distance between planes
  // is built first: height 4, srcStep 64 and srcPlaneSkip 128 give 4 * 64 + 128 = 384.
  squareRegion<float>(viewOfPlanes<float>(src, height * srcStep + srcPlaneSkip, srcStep),
                      viewOfPlanes<float>(dst, height * dstStep + dstPlaneSkip, dstStep),
                      {width, height}, planes, viewOfMask(mask, maskBit, maskStep));
}

void ownSqr32FOneMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                       int height, int srcStride, int dstStride, int srcStep, int dstStep,
                       int maskStep) {
  // These views are described in bytes, so sizeof(float) is passed as the distance from one
  // channel to the next.
  squareRegion<float>(viewOfBytes(src, srcStride, sizeof(float), srcStep),
                      viewOfBytes(dst, dstStride, sizeof(float), dstStep), {width, height}, 1,
                      viewOfMask(mask, maskBit, maskStep));
}

void ownSqr32FAlphaMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                         int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                         int dstStep, int maskStep) {
  // The channel count comes from the byte offset of the last channel: an offset of 8 is 2 floats,
  // so 3 channels are squared.
  squareRegion<float>(viewOfBytes(src, srcStride, sizeof(float), srcStep),
                      viewOfBytes(dst, dstStride, sizeof(float), dstStep), {width, height},
                      samplesIn<float>(lastOffset) + 1, viewOfMask(mask, maskBit, maskStep));
}
