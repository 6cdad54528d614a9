// The line kernels of AND, OR and XOR.
#include "logiclines.h"
#include "bitwise.h"
#include "vectormap.h"

using namespace zem;
using namespace zem::simd;

// Serves samples of every depth, because a bitwise result does not depend on where samples begin.
// The length is therefore in bytes: 100 samples of 32 bits are 400.
void ownAndLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint8_t>(And{}, a, b, dst, length);
}

// Handles one sample per pixel, the 1 after width, at strides counted from pixel start to pixel
// start. The trailing mask members are left out, so no mask applies.
void ownAnd8One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                 int width) {
  mapPixels<uint8_t>(And{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

// The skips are the bytes between a pixel's last processed sample and the next pixel, not whole
// strides. With 3 of 4 channels processed each skip is 1 where the stride would be 4.
void ownAnd8Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                   int width, int nProc) {
  mapAlpha<uint8_t>(And{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

// Masked lines need a version for each depth, unlike ownAndLine1, because a mask bit selects a
// whole sample and not a byte. For 8 bits the byte length is also the sample count, so it passes
// through unchanged.
void ownAnd8LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int maskBit, int length) {
  mapLine<uint8_t>(And{}, a, b, dst, length, mask, maskBit);
}

// maskBit is the position of the first pixel's bit relative to mask, which lets a row begin inside
// a mask byte.
void ownAnd8OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                     int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint8_t>(And{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownAnd8AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                       int width) {
  // lastOffset is the distance from a pixel's first processed sample to its last, so the count is
  // one more: an offset of 2 means 3 samples.
  mapPixels<uint8_t>(And{}, {a, b, dst, width, samplesIn<uint8_t>(lastOffset) + 1, aStride, bStride,
                             dstStride, mask, maskBit});
}

void ownAnd16One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  // The sample type sets how much is read at each stride. The strides stay in bytes, so
  // neighbouring 16-bit samples have a stride of 2.
  mapPixels<uint16_t>(And{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownAnd16Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  // Skips are in bytes here too: pixels of four 16-bit channels with three processed leave 2.
  mapAlpha<uint16_t>(And{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownAnd16LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  // The length arrives in bytes and mapLine counts samples, so 200 becomes 100. Passing it on
  // unconverted would run past the row and its mask.
  mapLine<uint16_t>(And{}, a, b, dst, samplesIn<uint16_t>(length), mask, maskBit);
}

void ownAnd16OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  // Width is a count of pixels and so, unlike the length of the masked line, needs no conversion.
  mapPixels<uint16_t>(And{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownAnd16AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  // With three 16-bit channels the last sample starts at byte 4, and 4 / 2 + 1 gives back 3.
  mapPixels<uint16_t>(And{}, {a, b, dst, width, samplesIn<uint16_t>(lastOffset) + 1, aStride,
                              bStride, dstStride, mask, maskBit});
}

void ownAnd32One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  // Only the bits matter, so signed and floating-point samples of this size can be passed as
  // uint32_t without changing the result.
  mapPixels<uint32_t>(And{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownAnd32Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  // nProc is the number of samples handled in each pixel; the skips have to match it, or the
  // pointers drift away from the pixel starts.
  mapAlpha<uint32_t>(And{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownAnd32LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  // A byte length of 400 stands for 100 samples here, and for as many mask bits.
  mapLine<uint32_t>(And{}, a, b, dst, samplesIn<uint32_t>(length), mask, maskBit);
}

void ownAnd32OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint32_t>(And{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownAnd32AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  // Three channels of 32 bits put the last sample at byte 8, hence 8 / 4 + 1 = 3 samples.
  mapPixels<uint32_t>(And{}, {a, b, dst, width, samplesIn<uint32_t>(lastOffset) + 1, aStride,
                              bStride, dstStride, mask, maskBit});
}

// The OR kernels keep the parameters and units of their AND counterparts, so both sets fit the
// same calls. For bytes 0xF0 and 0x3C, OR gives 0xFC where AND gives 0x30.
void ownOrLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint8_t>(Or{}, a, b, dst, length);
}

void ownOr8One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                int width) {
  // The two sources and the destination have separate strides, so one channel of an interleaved
  // image can be combined into a plane: strides of 3 and 1, for instance.
  mapPixels<uint8_t>(Or{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownOr8Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                  int width, int nProc) {
  mapAlpha<uint8_t>(Or{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownOr8LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                     int maskBit, int length) {
  // The mask position goes before the length here, while the unmasked line has the length straight
  // after dst. Both are plain ints, so a mix-up would compile.
  mapLine<uint8_t>(Or{}, a, b, dst, length, mask, maskBit);
}

void ownOr8OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask, int aStride,
                    int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint8_t>(Or{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownOr8AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                      int width) {
  // An offset of 0 is valid and means a single sample per pixel, the same work as ownOr8OneMask1.
  mapPixels<uint8_t>(Or{}, {a, b, dst, width, samplesIn<uint8_t>(lastOffset) + 1, aStride, bStride,
                            dstStride, mask, maskBit});
}

void ownOr16One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                 int width) {
  mapPixels<uint16_t>(Or{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownOr16Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                   int width, int nProc) {
  // Skips of 0 mean that the processed samples fill each pixel, so the next pixel follows
  // directly.
  mapAlpha<uint16_t>(Or{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownOr16LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int maskBit, int length) {
  // The conversion from bytes has to use the kernel's own sample type; with another one the length
  // would be off by a factor of two or more.
  mapLine<uint16_t>(Or{}, a, b, dst, samplesIn<uint16_t>(length), mask, maskBit);
}

void ownOr16OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                     int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint16_t>(Or{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownOr16AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                       int width) {
  // The +1 turns an offset into a count. Without it the last channel of each pixel would be left
  // out.
  mapPixels<uint16_t>(Or{}, {a, b, dst, width, samplesIn<uint16_t>(lastOffset) + 1, aStride,
                             bStride, dstStride, mask, maskBit});
}

void ownOr32One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                 int width) {
  // Width moves from last parameter to fourth member of the list; the members are matched by
  // position, so their order must be kept.
  mapPixels<uint32_t>(Or{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownOr32Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                   int width, int nProc) {
  mapAlpha<uint32_t>(Or{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownOr32LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int maskBit, int length) {
  // maskBit counts bits, not bytes, and so is not converted along with the length.
  mapLine<uint32_t>(Or{}, a, b, dst, samplesIn<uint32_t>(length), mask, maskBit);
}

void ownOr32OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                     int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint32_t>(Or{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownOr32AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                       int width) {
  // The offset tells only how many samples to process. Where the next pixel begins comes from the
  // strides, so unprocessed channels are stepped over.
  mapPixels<uint32_t>(Or{}, {a, b, dst, width, samplesIn<uint32_t>(lastOffset) + 1, aStride,
                             bStride, dstStride, mask, maskBit});
}

// XOR gives 0xCC for 0xF0 and 0x3C, and zero wherever both sources agree. A second pass with the
// same b restores a.
void ownXorLine1(const void* a, const void* b, void* dst, int length) {
  mapLine<uint8_t>(Xor{}, a, b, dst, length);
}

void ownXor8One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                 int width) {
  // The sample count is fixed at 1, so other channels between two strides take no part.
  mapPixels<uint8_t>(Xor{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownXor8Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                   int width, int nProc) {
  // For packed three-channel pixels with all channels processed the skips are 0; a fourth,
  // unprocessed channel makes them 1.
  mapAlpha<uint8_t>(Xor{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownXor8LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int maskBit, int length) {
  mapLine<uint8_t>(Xor{}, a, b, dst, length, mask, maskBit);
}

void ownXor8OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                     int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint8_t>(Xor{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownXor8AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                       int width) {
  // samplesIn changes nothing for single bytes; it keeps the expression the same as in the wider
  // versions.
  mapPixels<uint8_t>(Xor{}, {a, b, dst, width, samplesIn<uint8_t>(lastOffset) + 1, aStride, bStride,
                             dstStride, mask, maskBit});
}

void ownXor16One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<uint16_t>(Xor{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownXor16Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  mapAlpha<uint16_t>(Xor{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownXor16LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  // An odd byte length has no meaning here, as the length is a whole number of 16-bit samples.
  mapLine<uint16_t>(Xor{}, a, b, dst, samplesIn<uint16_t>(length), mask, maskBit);
}

void ownXor16OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint16_t>(Xor{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownXor16AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  // Offsets 0, 2, 4 and 6 stand for one to four samples.
  mapPixels<uint16_t>(Xor{}, {a, b, dst, width, samplesIn<uint16_t>(lastOffset) + 1, aStride,
                              bStride, dstStride, mask, maskBit});
}

void ownXor32One1(const void* a, const void* b, void* dst, int aStride, int bStride, int dstStride,
                  int width) {
  mapPixels<uint32_t>(Xor{}, {a, b, dst, width, 1, aStride, bStride, dstStride});
}

void ownXor32Alpha1(const void* a, const void* b, void* dst, int aSkip, int bSkip, int dstSkip,
                    int width, int nProc) {
  // With three of four 32-bit channels processed, 12 of 16 bytes are used and each skip is 4.
  mapAlpha<uint32_t>(Xor{}, a, b, dst, aSkip, bSkip, dstSkip, width, nProc);
}

void ownXor32LineMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                       int maskBit, int length) {
  // The length is divided by the sample size because one mask bit stands for four bytes of each
  // row.
  mapLine<uint32_t>(Xor{}, a, b, dst, samplesIn<uint32_t>(length), mask, maskBit);
}

void ownXor32OneMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                      int aStride, int bStride, int dstStride, int maskBit, int width) {
  mapPixels<uint32_t>(Xor{}, {a, b, dst, width, 1, aStride, bStride, dstStride, mask, maskBit});
}

void ownXor32AlphaMask1(const void* a, const void* b, void* dst, const unsigned char* mask,
                        int aStride, int bStride, int dstStride, int maskBit, int lastOffset,
                        int width) {
  // Offsets 0, 4, 8 and 12 stand for one to four samples.
  mapPixels<uint32_t>(Xor{}, {a, b, dst, width, samplesIn<uint32_t>(lastOffset) + 1, aStride,
                              bStride, dstStride, mask, maskBit});
}
