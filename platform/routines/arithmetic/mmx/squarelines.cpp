// The integer kernels of the square.
#include "arithmeticlines.h"
#include "vectorarithmetic.h"

using namespace zem;
using namespace zem::simd;

// Squares whole regions of integer samples rather than single rows. Each kernel turns its own mix
// of strides, steps and skips into a source view and a destination view, adds a mask view if it
// has a mask, and hands them to squareRegion with the region size and a number of planes or
// channels. Kernels that take skips need the region's width, or its width and height, to work out
// the distances, while those that take steps pass them on more directly. The unmasked pixel
// kernels measure strides in samples and the masked ones in bytes, which makes no difference for
// 8-bit data but does for wider types.
void ownSqr8ULine3(const void* src, void* dst, int width, int height, int planes, int srcRowSkip,
                   int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<uint8_t>(
      viewOfPlanesBySkips<uint8_t>(src, {width, height}, srcRowSkip, srcPlaneSkip),
      viewOfPlanesBySkips<uint8_t>(dst, {width, height}, dstRowSkip, dstPlaneSkip), {width, height},
      planes);
}

// The row skip is the gap after the last pixel of a row, not the distance between rows, so width
// goes into the view to recover that distance. With width 10, stride 3 and a row skip of 2, rows
// start 10 * 3 + 2 = 32 samples apart.
void ownSqr8UOne2(const void* src, void* dst, int width, int height, int srcStride, int dstStride,
                  int srcRowSkip, int dstRowSkip) {
  squareRegion<uint8_t>(viewOfPixelsBySkip<uint8_t>(src, width, srcStride, srcRowSkip),
                        viewOfPixelsBySkip<uint8_t>(dst, width, dstStride, dstRowSkip),
                        {width, height}, 1);
}

// nProc comes before width and height here, whereas the planar kernel has its planes after them;
// all are ints, so the order has to be watched at the call.
void ownSqr8UAlpha3(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                    int dstSkip, int srcRowSkip, int dstRowSkip) {
  // A pixel is the handled channels plus the skipped ones, so the stride is their sum: nProc 3 and
  // srcSkip 1 give 4. The same nProc is passed again as the channel count, which keeps the skipped
  // channel out of the square.
  squareRegion<uint8_t>(viewOfPixelsBySkip<uint8_t>(src, width, nProc + srcSkip, srcRowSkip),
                        viewOfPixelsBySkip<uint8_t>(dst, width, nProc + dstSkip, dstRowSkip),
                        {width, height}, nProc);
}

// Takes full row steps, but still a skip between planes, so the two kinds of distance must not be
// mixed up.
void ownSqr8ULineMask3(const void* src, void* dst, const void* mask, int maskBit, int width,
                       int height, int planes, int srcStep, int dstStep, int maskStep,
                       int srcPlaneSkip, int dstPlaneSkip) {
  // The distance between planes is all rows of one plane plus the gap after them. With height 4,
  // srcStep 16 and srcPlaneSkip 8 it is 4 * 16 + 8 = 72. The sum is formed in int, so it has to
  // fit one.
  squareRegion<uint8_t>(viewOfPlanes<uint8_t>(src, height * srcStep + srcPlaneSkip, srcStep),
                        viewOfPlanes<uint8_t>(dst, height * dstStep + dstPlaneSkip, dstStep),
                        {width, height}, planes, viewOfMask(mask, maskBit, maskStep));
}

// Strides and row steps are final distances here, so the views need no width; width and height
// serve only as the size of the region.
void ownSqr8UOneMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                      int height, int srcStride, int dstStride, int srcStep, int dstStep,
                      int maskStep) {
  // sizeof gives the distance from one channel to the next inside a pixel. The channel count of 1
  // means that a single channel is visited.
  squareRegion<uint8_t>(viewOfBytes(src, srcStride, sizeof(uint8_t), srcStep),
                        viewOfBytes(dst, dstStride, sizeof(uint8_t), dstStep), {width, height}, 1,
                        viewOfMask(mask, maskBit, maskStep));
}

// lastOffset replaces the nProc of ownSqr8UAlpha3, and the strides already include the channels
// that are left out.
void ownSqr8UAlphaMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                        int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                        int dstStep, int maskStep) {
  // One is added because the last channel's offset starts at zero: offset 2 stands for 3 channels,
  // offset 0 for a single one.
  squareRegion<uint8_t>(viewOfBytes(src, srcStride, sizeof(uint8_t), srcStep),
                        viewOfBytes(dst, dstStride, sizeof(uint8_t), dstStep), {width, height},
                        samplesIn<uint8_t>(lastOffset) + 1, viewOfMask(mask, maskBit, maskStep));
}

// A square is never negative, but the sign of the input still counts: the byte 0xFE is -2 here,
// with the square 4, and 254 in the unsigned kernel.
void ownSqr8SLine3(const void* src, void* dst, int width, int height, int planes, int srcRowSkip,
                   int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<int8_t>(viewOfPlanesBySkips<int8_t>(src, {width, height}, srcRowSkip, srcPlaneSkip),
                       viewOfPlanesBySkips<int8_t>(dst, {width, height}, dstRowSkip, dstPlaneSkip),
                       {width, height}, planes);
}

void ownSqr8SOne2(const void* src, void* dst, int width, int height, int srcStride, int dstStride,
                  int srcRowSkip, int dstRowSkip) {
  squareRegion<int8_t>(viewOfPixelsBySkip<int8_t>(src, width, srcStride, srcRowSkip),
                       viewOfPixelsBySkip<int8_t>(dst, width, dstStride, dstRowSkip),
                       {width, height}, 1);
}

// Source and destination share nProc but have separate skips, so a four-channel source can be
// squared into a three-channel destination with skips of 1 and 0.
void ownSqr8SAlpha3(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                    int dstSkip, int srcRowSkip, int dstRowSkip) {
  squareRegion<int8_t>(viewOfPixelsBySkip<int8_t>(src, width, nProc + srcSkip, srcRowSkip),
                       viewOfPixelsBySkip<int8_t>(dst, width, nProc + dstSkip, dstRowSkip),
                       {width, height}, nProc);
}

void ownSqr8SLineMask3(const void* src, void* dst, const void* mask, int maskBit, int width,
                       int height, int planes, int srcStep, int dstStep, int maskStep,
                       int srcPlaneSkip, int dstPlaneSkip) {
  // The source and the destination each get a plane distance from their own step and skip. The
  // height is common to both, since the two regions have the same size.
  squareRegion<int8_t>(viewOfPlanes<int8_t>(src, height * srcStep + srcPlaneSkip, srcStep),
                       viewOfPlanes<int8_t>(dst, height * dstStep + dstPlaneSkip, dstStep),
                       {width, height}, planes, viewOfMask(mask, maskBit, maskStep));
}

void ownSqr8SOneMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                      int height, int srcStride, int dstStride, int srcStep, int dstStep,
                      int maskStep) {
  squareRegion<int8_t>(viewOfBytes(src, srcStride, sizeof(int8_t), srcStep),
                       viewOfBytes(dst, dstStride, sizeof(int8_t), dstStep), {width, height}, 1,
                       viewOfMask(mask, maskBit, maskStep));
}

// The mask has a row step but no stride: it holds one entry per pixel, which all handled channels
// of that pixel share.
void ownSqr8SAlphaMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                        int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                        int dstStep, int maskStep) {
  squareRegion<int8_t>(viewOfBytes(src, srcStride, sizeof(int8_t), srcStep),
                       viewOfBytes(dst, dstStride, sizeof(int8_t), dstStep), {width, height},
                       samplesIn<int8_t>(lastOffset) + 1, viewOfMask(mask, maskBit, maskStep));
}

// Both skips are gaps, so a tightly packed image has 0 for each. The size is given to both views
// as well as to squareRegion because the distances depend on it.
void ownSqr16ULine3(const void* src, void* dst, int width, int height, int planes, int srcRowSkip,
                    int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<uint16_t>(
      viewOfPlanesBySkips<uint16_t>(src, {width, height}, srcRowSkip, srcPlaneSkip),
      viewOfPlanesBySkips<uint16_t>(dst, {width, height}, dstRowSkip, dstPlaneSkip),
      {width, height}, planes);
}

// The stride counts samples, not bytes: a three-channel 16-bit pixel has a stride of 3, though it
// takes up 6 bytes.
void ownSqr16UOne2(const void* src, void* dst, int width, int height, int srcStride, int dstStride,
                   int srcRowSkip, int dstRowSkip) {
  squareRegion<uint16_t>(viewOfPixelsBySkip<uint16_t>(src, width, srcStride, srcRowSkip),
                         viewOfPixelsBySkip<uint16_t>(dst, width, dstStride, dstRowSkip),
                         {width, height}, 1);
}

void ownSqr16UAlpha3(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                     int dstSkip, int srcRowSkip, int dstRowSkip) {
  // The sum works only because nProc and the skip are both in samples. A byte skip of 2 for one
  // 16-bit channel would be taken as two channels.
  squareRegion<uint16_t>(viewOfPixelsBySkip<uint16_t>(src, width, nProc + srcSkip, srcRowSkip),
                         viewOfPixelsBySkip<uint16_t>(dst, width, nProc + dstSkip, dstRowSkip),
                         {width, height}, nProc);
}

void ownSqr16ULineMask3(const void* src, void* dst, const void* mask, int maskBit, int width,
                        int height, int planes, int srcStep, int dstStep, int maskStep,
                        int srcPlaneSkip, int dstPlaneSkip) {
  // A step and its plane skip are added together, so a caller must give both in the same unit.
  squareRegion<uint16_t>(viewOfPlanes<uint16_t>(src, height * srcStep + srcPlaneSkip, srcStep),
                         viewOfPlanes<uint16_t>(dst, height * dstStep + dstPlaneSkip, dstStep),
                         {width, height}, planes, viewOfMask(mask, maskBit, maskStep));
}

// Measures strides in bytes, unlike ownSqr16UOne2: the same three-channel pixel needs 6 here and 3
// there, and the parameter names are identical.
void ownSqr16UOneMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                       int height, int srcStride, int dstStride, int srcStep, int dstStep,
                       int maskStep) {
  squareRegion<uint16_t>(viewOfBytes(src, srcStride, sizeof(uint16_t), srcStep),
                         viewOfBytes(dst, dstStride, sizeof(uint16_t), dstStep), {width, height}, 1,
                         viewOfMask(mask, maskBit, maskStep));
}

void ownSqr16UAlphaMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                         int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                         int dstStep, int maskStep) {
  // lastOffset is in bytes like the strides, so it is converted before one is added: offset 4 is 2
  // samples and gives 3 channels. Passing nProc in its place would give a wrong count.
  squareRegion<uint16_t>(viewOfBytes(src, srcStride, sizeof(uint16_t), srcStep),
                         viewOfBytes(dst, dstStride, sizeof(uint16_t), dstStep), {width, height},
                         samplesIn<uint16_t>(lastOffset) + 1, viewOfMask(mask, maskBit, maskStep));
}

// planes fills the place that holds the channel count in the interleaved kernels; the views decide
// whether a step along it leads to another plane or to the next sample.
void ownSqr16SLine3(const void* src, void* dst, int width, int height, int planes, int srcRowSkip,
                    int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<int16_t>(
      viewOfPlanesBySkips<int16_t>(src, {width, height}, srcRowSkip, srcPlaneSkip),
      viewOfPlanesBySkips<int16_t>(dst, {width, height}, dstRowSkip, dstPlaneSkip), {width, height},
      planes);
}

void ownSqr16SOne2(const void* src, void* dst, int width, int height, int srcStride, int dstStride,
                   int srcRowSkip, int dstRowSkip) {
  squareRegion<int16_t>(viewOfPixelsBySkip<int16_t>(src, width, srcStride, srcRowSkip),
                        viewOfPixelsBySkip<int16_t>(dst, width, dstStride, dstRowSkip),
                        {width, height}, 1);
}

// With both skips at 0 each channel of the pixel is squared, and the stride equals nProc.
void ownSqr16SAlpha3(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                     int dstSkip, int srcRowSkip, int dstRowSkip) {
  squareRegion<int16_t>(viewOfPixelsBySkip<int16_t>(src, width, nProc + srcSkip, srcRowSkip),
                        viewOfPixelsBySkip<int16_t>(dst, width, nProc + dstSkip, dstRowSkip),
                        {width, height}, nProc);
}

// The mask view has a row step but no plane distance, so one mask describes the pixels of every
// plane.
void ownSqr16SLineMask3(const void* src, void* dst, const void* mask, int maskBit, int width,
                        int height, int planes, int srcStep, int dstStep, int maskStep,
                        int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<int16_t>(viewOfPlanes<int16_t>(src, height * srcStep + srcPlaneSkip, srcStep),
                        viewOfPlanes<int16_t>(dst, height * dstStep + dstPlaneSkip, dstStep),
                        {width, height}, planes, viewOfMask(mask, maskBit, maskStep));
}

void ownSqr16SOneMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                       int height, int srcStride, int dstStride, int srcStep, int dstStep,
                       int maskStep) {
  // The channel distance has to match the template type. A copy of this call for another type must
  // change both, or the view and the samples would disagree.
  squareRegion<int16_t>(viewOfBytes(src, srcStride, sizeof(int16_t), srcStep),
                        viewOfBytes(dst, dstStride, sizeof(int16_t), dstStep), {width, height}, 1,
                        viewOfMask(mask, maskBit, maskStep));
}

void ownSqr16SAlphaMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                         int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                         int dstStep, int maskStep) {
  squareRegion<int16_t>(viewOfBytes(src, srcStride, sizeof(int16_t), srcStep),
                        viewOfBytes(dst, dstStride, sizeof(int16_t), dstStep), {width, height},
                        samplesIn<int16_t>(lastOffset) + 1, viewOfMask(mask, maskBit, maskStep));
}

// The destination has the same 32-bit type as the source, while squares grow quickly: 46340 is the
// largest value whose exact square still fits a signed 32-bit sample.
void ownSqr32SLine3(const void* src, void* dst, int width, int height, int planes, int srcRowSkip,
                    int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip) {
  squareRegion<int32_t>(
      viewOfPlanesBySkips<int32_t>(src, {width, height}, srcRowSkip, srcPlaneSkip),
      viewOfPlanesBySkips<int32_t>(dst, {width, height}, dstRowSkip, dstPlaneSkip), {width, height},
      planes);
}

void ownSqr32SOne2(const void* src, void* dst, int width, int height, int srcStride, int dstStride,
                   int srcRowSkip, int dstRowSkip) {
  squareRegion<int32_t>(viewOfPixelsBySkip<int32_t>(src, width, srcStride, srcRowSkip),
                        viewOfPixelsBySkip<int32_t>(dst, width, dstStride, dstRowSkip),
                        {width, height}, 1);
}

// Skips count whole 32-bit samples, so leaving out one channel of four is a skip of 1, not 4.
void ownSqr32SAlpha3(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                     int dstSkip, int srcRowSkip, int dstRowSkip) {
  squareRegion<int32_t>(viewOfPixelsBySkip<int32_t>(src, width, nProc + srcSkip, srcRowSkip),
                        viewOfPixelsBySkip<int32_t>(dst, width, nProc + dstSkip, dstRowSkip),
                        {width, height}, nProc);
}

void ownSqr32SLineMask3(const void* src, void* dst, const void* mask, int maskBit, int width,
                        int height, int planes, int srcStep, int dstStep, int maskStep,
                        int srcPlaneSkip, int dstPlaneSkip) {
  // Only the distance between planes has to be calculated, since the row step is already complete.
  // With a plane skip of 0 the next plane starts right after the last row step of the one before.
  squareRegion<int32_t>(viewOfPlanes<int32_t>(src, height * srcStep + srcPlaneSkip, srcStep),
                        viewOfPlanes<int32_t>(dst, height * dstStep + dstPlaneSkip, dstStep),
                        {width, height}, planes, viewOfMask(mask, maskBit, maskStep));
}

// For one channel of a three-channel pixel the stride is 12 bytes, against 3 samples in
// ownSqr32SOne2.
void ownSqr32SOneMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                       int height, int srcStride, int dstStride, int srcStep, int dstStep,
                       int maskStep) {
  squareRegion<int32_t>(viewOfBytes(src, srcStride, sizeof(int32_t), srcStep),
                        viewOfBytes(dst, dstStride, sizeof(int32_t), dstStep), {width, height}, 1,
                        viewOfMask(mask, maskBit, maskStep));
}

void ownSqr32SAlphaMask2(const void* src, void* dst, const void* mask, int maskBit, int width,
                         int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                         int dstStep, int maskStep) {
  // Strides, channel distance and lastOffset are in bytes, and just the channel count is in
  // samples: an offset of 8 is 2 samples, plus one makes 3.
  squareRegion<int32_t>(viewOfBytes(src, srcStride, sizeof(int32_t), srcStep),
                        viewOfBytes(dst, dstStride, sizeof(int32_t), dstStep), {width, height},
                        samplesIn<int32_t>(lastOffset) + 1, viewOfMask(mask, maskBit, maskStep));
}
