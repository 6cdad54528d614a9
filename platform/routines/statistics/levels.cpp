// Counting the levels of 8-bit and 16-bit images, and mapping them through tables.
#include "levelkernels.h"
#include "masks.h"

namespace zem {
namespace {

// The number of table entries per channel: 256 for uint8_t and 65536 for uint16_t. Widening before
// the addition keeps the sum out of the sample type.
template <Sample T>
constexpr ptrdiff_t kLevels = ptrdiff_t{kHighest<T>} + 1;

// Adds the levels of one run to a single histogram. The stride counts samples, not bytes, so
// interleaved channels are walked by stepping over their neighbours.
template <Sample T>
void countRun(const T* samples, ptrdiff_t stride, int length, uint32_t* counts) {
  int x = 0;
  // A store into the counts could change a sample for all the compiler knows, so load four first.
  for (; x <= length - 4; x += 4) {
    const T* at = samples + x * stride;
    const T four[] = {at[0], at[stride], at[2 * stride], at[3 * stride]};
    // The increments stay separate, so equal levels among the four all count: 7, 7, 7, 2 adds
    // three to counts[7] and one to counts[2].
    for (const T level : four) ++counts[level];
  }
  // Takes the last 0 to 3 samples, and the whole run when it is shorter than four.
  for (; x < length; ++x) ++counts[samples[x * stride]];
}

// Adds to what `counts` already holds and never clears it, so the caller must zero the array for a
// fresh histogram. The array needs channels * kLevels<T> entries, 768 for three channels of bytes.
template <Sample T>
void countLevels(View view, Size size, int channels, int* counts, MaskView mask = {}) {
  for (int y = 0; y < size.height; ++y) {
    // The mask is resolved once per row into runs of pixels, so the counting loop itself has no
    // test per pixel.
    forEachRun(mask.row(y), size.width, [&](int x, int length) {
      for (int c = 0; c < channels; ++c) {
        // The histograms lie one after another: for bytes, channel 2 starts at entry 512. Counting
        // through uint32_t is allowed to alias int, and gives increments that wrap instead of
        // overflowing a signed value.
        countRun(view.channel(c).at(x, y).row<T>(0), view.stride<T>(), length,
                 reinterpret_cast<uint32_t*>(counts) + c * kLevels<T>);
      }
    });
  }
}

// Source and destination have their own strides, in samples, so their layouts may differ. An
// element is read before its own place is written, which lets a run be mapped onto itself when
// both strides agree.
template <Sample T>
void lookUpRun(const T* src, ptrdiff_t srcStride, T* dst, ptrdiff_t dstStride, int length,
               const T* map) {
  // The sample is the index without a range check, so the table must cover the full range of T,
  // even for levels the image is not expected to hold.
  for (int x = 0; x < length; ++x) dst[x * dstStride] = map[src[x * srcStride]];
}

// Maps the selected pixels channel by channel; destination pixels outside the mask keep their
// values.
template <Sample T>
void mapLevels(View src, View dst, Size size, int channels, const void* maps, MaskView mask = {}) {
  for (int y = 0; y < size.height; ++y) {
    forEachRun(mask.row(y), size.width, [&](int x, int length) {
      for (int c = 0; c < channels; ++c) {
        // The tables follow one another like the histograms of countLevels: for uint16_t, channel
        // 1 uses the entries from 65536 on. A single table is not shared between channels.
        lookUpRun(src.channel(c).at(x, y).row<T>(0), src.stride<T>(),
                  dst.channel(c).at(x, y).row<T>(0), dst.stride<T>(), length,
                  static_cast<const T*>(maps) + c * kLevels<T>);
      }
    });
  }
}

}  // namespace
}  // namespace zem

using namespace zem;

// Stores the channel count and returns 1 if it is positive, otherwise 0. The count is written in
// both cases, and both pointers are dereferenced, so neither may be null.
int ownGetImageCOI(const ZemImage* image, int* nProc) {
  *nProc = processedChannels(*image);
  return *nProc > 0;
}

// Here `spacing` is the step from one plane to the next. Note that height comes before width in
// the arguments, while Size takes width first.
void ownComputeHisto8u1(const void* data, int height, int width, int rowStep, int spacing,
                        int nProc, int* counts) {
  countLevels<uint8_t>(viewOfPlanes<uint8_t>(data, spacing, rowStep), {width, height}, nProc,
                       counts);
}

// Counts just the pixels that the mask selects. The mask has its own row step and its own starting
// bit, independent of those of the image.
void ownComputeHisto8u1_Mask(const void* data, int height, int width, int rowStep, int spacing,
                             int nProc, int* counts, const void* mask, int maskStep, int maskBit) {
  countLevels<uint8_t>(viewOfPlanes<uint8_t>(data, spacing, rowStep), {width, height}, nProc,
                       counts, viewOfMask(mask, maskBit, maskStep));
}

// Differs from the planar kernel in the view alone: `spacing` now describes pixels rather than
// planes, and the walk and the layout of `counts` stay the same.
void ownComputeHisto8u2(const void* data, int height, int width, int rowStep, int spacing,
                        int nProc, int* counts) {
  countLevels<uint8_t>(viewOfPixels<uint8_t>(data, spacing, rowStep), {width, height}, nProc,
                       counts);
}

void ownComputeHisto8u2_Mask(const void* data, int height, int width, int rowStep, int spacing,
                             int nProc, int* counts, const void* mask, int maskStep, int maskBit) {
  countLevels<uint8_t>(viewOfPixels<uint8_t>(data, spacing, rowStep), {width, height}, nProc,
                       counts, viewOfMask(mask, maskBit, maskStep));
}

// With 16-bit samples a channel takes 65536 counts, so `counts` must be 256 times as large as for
// bytes.
void ownComputeHisto16u1(const void* data, int height, int width, int rowStep, int spacing,
                         int nProc, int* counts) {
  countLevels<uint16_t>(viewOfPlanes<uint16_t>(data, spacing, rowStep), {width, height}, nProc,
                        counts);
}

void ownComputeHisto16u1_Mask(const void* data, int height, int width, int rowStep, int spacing,
                              int nProc, int* counts, const void* mask, int maskStep, int maskBit) {
  countLevels<uint16_t>(viewOfPlanes<uint16_t>(data, spacing, rowStep), {width, height}, nProc,
                        counts, viewOfMask(mask, maskBit, maskStep));
}

void ownComputeHisto16u2(const void* data, int height, int width, int rowStep, int spacing,
                         int nProc, int* counts) {
  countLevels<uint16_t>(viewOfPixels<uint16_t>(data, spacing, rowStep), {width, height}, nProc,
                        counts);
}

void ownComputeHisto16u2_Mask(const void* data, int height, int width, int rowStep, int spacing,
                              int nProc, int* counts, const void* mask, int maskStep, int maskBit) {
  countLevels<uint16_t>(viewOfPixels<uint16_t>(data, spacing, rowStep), {width, height}, nProc,
                        counts, viewOfMask(mask, maskBit, maskStep));
}

// `map` holds nProc tables of 256 bytes. Source and destination are described separately, so their
// steps and plane spacings may differ.
void ownMapImage8u1(const void* src, void* dst, int height, int width, int srcStep, int dstStep,
                    int srcSpacing, int dstSpacing, int nProc, const void* map) {
  mapLevels<uint8_t>(viewOfPlanes<uint8_t>(src, srcSpacing, srcStep),
                     viewOfPlanes<uint8_t>(dst, dstSpacing, dstStep), {width, height}, nProc, map);
}

void ownMapImage8u1_Mask(const void* src, void* dst, int height, int width, int srcStep,
                         int dstStep, int srcSpacing, int dstSpacing, int nProc, const void* map,
                         const void* mask, int maskStep, int maskBit) {
  mapLevels<uint8_t>(viewOfPlanes<uint8_t>(src, srcSpacing, srcStep),
                     viewOfPlanes<uint8_t>(dst, dstSpacing, dstStep), {width, height}, nProc, map,
                     viewOfMask(mask, maskBit, maskStep));
}

// Both images are viewed as pixels here; there is no kernel that maps between planes and pixels.
void ownMapImage8u2(const void* src, void* dst, int height, int width, int srcStep, int dstStep,
                    int srcSpacing, int dstSpacing, int nProc, const void* map) {
  mapLevels<uint8_t>(viewOfPixels<uint8_t>(src, srcSpacing, srcStep),
                     viewOfPixels<uint8_t>(dst, dstSpacing, dstStep), {width, height}, nProc, map);
}

void ownMapImage8u2_Mask(const void* src, void* dst, int height, int width, int srcStep,
                         int dstStep, int srcSpacing, int dstSpacing, int nProc, const void* map,
                         const void* mask, int maskStep, int maskBit) {
  mapLevels<uint8_t>(viewOfPixels<uint8_t>(src, srcSpacing, srcStep),
                     viewOfPixels<uint8_t>(dst, dstSpacing, dstStep), {width, height}, nProc, map,
                     viewOfMask(mask, maskBit, maskStep));
}

// The tables have 65536 entries of uint16_t per channel, which is 131072 bytes, and `map` is read
// as uint16_t.
void ownMapImage16u1(const void* src, void* dst, int height, int width, int srcStep, int dstStep,
                     int srcSpacing, int dstSpacing, int nProc, const void* map) {
  mapLevels<uint16_t>(viewOfPlanes<uint16_t>(src, srcSpacing, srcStep),
                      viewOfPlanes<uint16_t>(dst, dstSpacing, dstStep), {width, height}, nProc,
                      map);
}

void ownMapImage16u1_Mask(const void* src, void* dst, int height, int width, int srcStep,
                          int dstStep, int srcSpacing, int dstSpacing, int nProc, const void* map,
                          const void* mask, int maskStep, int maskBit) {
  mapLevels<uint16_t>(viewOfPlanes<uint16_t>(src, srcSpacing, srcStep),
                      viewOfPlanes<uint16_t>(dst, dstSpacing, dstStep), {width, height}, nProc, map,
                      viewOfMask(mask, maskBit, maskStep));
}

void ownMapImage16u2(const void* src, void* dst, int height, int width, int srcStep, int dstStep,
                     int srcSpacing, int dstSpacing, int nProc, const void* map) {
  mapLevels<uint16_t>(viewOfPixels<uint16_t>(src, srcSpacing, srcStep),
                      viewOfPixels<uint16_t>(dst, dstSpacing, dstStep), {width, height}, nProc,
                      map);
}

void ownMapImage16u2_Mask(const void* src, void* dst, int height, int width, int srcStep,
                          int dstStep, int srcSpacing, int dstSpacing, int nProc, const void* map,
                          const void* mask, int maskStep, int maskBit) {
  mapLevels<uint16_t>(viewOfPixels<uint16_t>(src, srcSpacing, srcStep),
                      viewOfPixels<uint16_t>(dst, dstSpacing, dstStep), {width, height}, nProc, map,
                      viewOfMask(mask, maskBit, maskStep));
}
