// The kernels that copy and exchange rectangles of samples.
#include "movers.h"

#include <cstring>
#include <type_traits>

#include "pointwise.h"

using namespace zem;

namespace {

struct Copy {
  template <Sample T>
  static void run(const SampleRun<T>& run) {
    if (run.contiguous()) {
      // memmove, unlike memcpy, also gives the right result when source and destination overlap.
      std::memmove(run.dst, run.a, run.count * sizeof(T));
    } else {
      // Samples that lie apart are copied one at a time, leaving what is between them untouched.
      mapRun(run, [](T sample) { return sample; });
    }
  }
};

// Writes to both sides, so a and dst must both be writable. They should not overlap: a sample
// already exchanged would be picked up and moved again.
struct Exchange {
  template <Sample T>
  static void run(SampleRun<T> run) {
    // The case of neighbouring samples has its own loop without stride products.
    if (run.contiguous()) {
      for (ptrdiff_t i = 0; i < run.count; ++i) std::swap(run.a[i], run.dst[i]);
      return;
    }
    for (ptrdiff_t i = 0; i < run.count; ++i) {
      std::swap(run.a[i * run.aStride], run.dst[i * run.dstStride]);
    }
  }
};

// A copy without a mask whose rows are runs of side-by-side samples, in each plane or of whole
// pixels: each run one call of memmove, in the order of forEachSampleRun. In that loop, which also
// copies samples that lie apart, the same calls took a sixth longer in the builds whose compiler
// vectorises, with the same rows, addresses and memmove (1023 x 385 bytes: 11.0 against 9.2 us).
template <Sample T>
[[gnu::noinline]] void copyRuns(View a, View b, Size size, int nProc) {
  // Both views must be packed: only then is a whole row of pixels one run on either side.
  // Otherwise each channel is a pass of its own.
  const bool packed = a.isPacked(nProc, sizeof(T)) && b.isPacked(nProc, sizeof(T));
  const int passes = packed ? 1 : nProc;
  // For 1023 three-channel byte pixels a packed row is 3069 bytes in one pass, and separate planes
  // take three passes of 1023. The size_t casts come before the products, so these are not formed
  // in int.
  const size_t bytes = size_t(size.width) * size_t(packed ? nProc : 1) * sizeof(T);
  // Returns before any row address is formed when there is no width or no channel.
  if (bytes == 0) return;
  for (int y = 0; y < size.height; ++y) {
    for (int c = 0; c < passes; ++c) {
      // b is the destination, so the arguments appear in the reverse of the a, b order used
      // elsewhere.
      std::memmove(b.channel(c).row<char>(y), a.channel(c).row<char>(y), bytes);
    }
  }
}

// A mask rules runs out, because memmove would also copy the samples it excludes. Without one,
// either packed pixels or a stride of one sample in both views will do.
template <Sample T>
bool copiesInRuns(const View& a, const View& b, int nProc, const MaskView& mask) {
  const auto sideBySide = [](const View& view) { return view.stride<T>() == 1; };
  const bool packed = a.isPacked(nProc, sizeof(T)) && b.isPacked(nProc, sizeof(T));
  return !mask && (packed || (sideBySide(a) && sideBySide(b)));
}

template <class Move, Sample T>
void move(View a, View b, Size size, int nProc, MaskView mask) {
  // Only copying has this shortcut. An exchange has to read and write both sides, so it goes
  // through the general loop.
  if constexpr (std::is_same_v<Move, Copy>) {
    if (copiesInRuns<T>(a, b, nProc, mask)) return copyRuns<T>(a, b, size, nProc);
  }
  // The loop expects two sources and a destination, so a stands in for both sources.
  forEachSampleRun<T>({0, size, nProc, a, a, b, mask},
                      [](const SampleRun<T>& run) { Move::run(run); });
}

// The channel counts set the distance between pixels and may differ, while nProc says how many
// leading samples of each pixel move.
template <class Move, Sample T>
void movePixels(void* a, void* b, Size size, int aStep, int bStep, int aChannels, int bChannels,
                int nProc, MaskView mask = {}) {
  move<Move, T>(viewOfPixels<T>(a, aChannels, aStep), viewOfPixels<T>(b, bChannels, bStep), size,
                nProc, mask);
}

template <class Move, Sample T>
void movePlanes(void* a, void* b, Size size, int aStep, int bStep, int aPlaneStep, int bPlaneStep,
                int nProc, MaskView mask = {}) {
  // Rows without gaps between them are one long row.
  const int bytes = size.width * int{sizeof(T)};
  // For 100 x 50 samples of 16 bits, steps of 200 on both sides turn the size into 5000 x 1. Both
  // steps must match, since a gap on either side breaks the run. A mask prevents merging because
  // its rows have a step of their own.
  if (!mask && aStep == bytes && bStep == bytes) size = {size.width * size.height, 1};
  move<Move, T>(viewOfPlanes<T>(a, aPlaneStep, aStep), viewOfPlanes<T>(b, bPlaneStep, bStep), size,
                nProc, mask);
}

// Works on up to eight pixels at a time from any bit position, so the two rows need not be aligned
// alike.
void exchangeBits(View a, View b, Size size, MaskView mask) {
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0, few; x < size.width; x += few) {
      // A width of 19 is taken as 8, 8 and 3, so nothing past the row's end is written.
      few = std::min(size.width - x, 8);
      const BitRow rowA = a.bits(y).at(x);
      const BitRow rowB = b.bits(y).at(x);
      // Without a mask all of the few bits are selected, for example the top three for a remainder
      // of 3.
      const uint8_t selected = mask ? readBits(mask.row(y).at(x), few) : leadingBits(few);
      // Saved before rowA is overwritten; read later, it would already hold the bits of rowB.
      const uint8_t bitsA = readBits(rowA, few);
      writeBits(rowA, readBits(rowB, few), selected);
      // The same selection applies to both writes, so a pixel is exchanged or left alone on both
      // sides. With 0xAA, 0x55 and selection 0xF0 the results are 0x5A and 0xA5.
      writeBits(rowB, bitsA, selected);
    }
  }
}

}  // namespace

// Height comes before width, as in the other movers here. The bit offsets may differ, so this goes
// through copyBits and not a byte copy.
void ownCopy1_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aBit,
                    int bBit) {
  const View src = viewOfBits(a, aBit, aStep);
  const View dst = viewOfBits(b, bBit, bStep);
  for (int y = 0; y < height; ++y) copyBits(dst.bits(y), src.bits(y), width);
}

void ownExch1_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aBit,
                    int bBit) {
  // The empty last argument is a mask view that tests false, which selects all pixels.
  exchangeBits(viewOfBits(a, aBit, aStep), viewOfBits(b, bBit, bStep), {width, height}, {});
}

void ownExch1_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep, int aBit,
                         int bBit, const void* mask, int maskStep, int maskBit) {
  // viewOfMask takes the bit before the step, the reverse of the parameter order here.
  exchangeBits(viewOfBits(a, aBit, aStep), viewOfBits(b, bBit, bStep), {width, height},
               viewOfMask(mask, maskBit, maskStep));
}

// Handles any depth of whole bytes, since unmasked planes can be copied as bytes. The width is
// therefore rowBytes: 400 for 100 samples of 32 bits.
void ownCopy_Plane(void* a, void* b, int height, int rowBytes, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int nProc) {
  movePlanes<Copy, uint8_t>(a, b, {rowBytes, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc);
}

// From four channels to three with nProc 3, the fourth source sample of each pixel is skipped and
// the general loop runs. With three channels on both sides the pixels are packed and whole rows
// are moved.
void ownCopy8_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aChannels,
                    int bChannels, int nProc) {
  movePixels<Copy, uint8_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc);
}

// The steps are in bytes but the channel counts are in samples, which is why each depth needs its
// own version.
void ownCopy16_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aChannels,
                     int bChannels, int nProc) {
  movePixels<Copy, uint16_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc);
}

void ownCopy32_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aChannels,
                     int bChannels, int nProc) {
  movePixels<Copy, uint32_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc);
}

// The mask sends this through the general loop even when the pixels are packed.
void ownCopy8_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                         int aChannels, int bChannels, int nProc, const void* mask, int maskStep,
                         int maskBit) {
  movePixels<Copy, uint8_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc,
                            viewOfMask(mask, maskBit, maskStep));
}

void ownCopy16_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aChannels, int bChannels, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePixels<Copy, uint16_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc,
                             viewOfMask(mask, maskBit, maskStep));
}

void ownCopy32_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aChannels, int bChannels, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePixels<Copy, uint32_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc,
                             viewOfMask(mask, maskBit, maskStep));
}

// Unlike ownCopy_Plane this takes the width in samples, since mask bits refer to samples. Hence
// one version for each depth.
void ownCopy8_Plane_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                         int aPlaneStep, int bPlaneStep, int nProc, const void* mask, int maskStep,
                         int maskBit) {
  movePlanes<Copy, uint8_t>(a, b, {width, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc,
                            viewOfMask(mask, maskBit, maskStep));
}

void ownCopy16_Plane_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aPlaneStep, int bPlaneStep, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePlanes<Copy, uint16_t>(a, b, {width, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc,
                             viewOfMask(mask, maskBit, maskStep));
}

// Rows stay separate even without padding, because the merging in movePlanes is for unmasked calls
// only.
void ownCopy32_Plane_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aPlaneStep, int bPlaneStep, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePlanes<Copy, uint32_t>(a, b, {width, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc,
                             viewOfMask(mask, maskBit, maskStep));
}

// Swapping byte by byte gives the same result as swapping whole samples, so one version serves all
// depths, with rowBytes as the width.
void ownExch_Plane(void* a, void* b, int height, int rowBytes, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int nProc) {
  movePlanes<Exchange, uint8_t>(a, b, {rowBytes, height}, aStep, bStep, aPlaneStep, bPlaneStep,
                                nProc);
}

// Calling it twice with the same arguments restores both images.
void ownExch8_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aChannels,
                    int bChannels, int nProc) {
  movePixels<Exchange, uint8_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc);
}

void ownExch16_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aChannels,
                     int bChannels, int nProc) {
  movePixels<Exchange, uint16_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc);
}

// Channels beyond nProc keep their values on both sides.
void ownExch32_Pixel(void* a, void* b, int height, int width, int aStep, int bStep, int aChannels,
                     int bChannels, int nProc) {
  movePixels<Exchange, uint32_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc);
}

// Height and width apply to the mask as well, so it needs a bit for each pixel of the rectangle,
// starting at maskBit.
void ownExch8_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                         int aChannels, int bChannels, int nProc, const void* mask, int maskStep,
                         int maskBit) {
  movePixels<Exchange, uint8_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc,
                                viewOfMask(mask, maskBit, maskStep));
}

void ownExch16_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aChannels, int bChannels, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePixels<Exchange, uint16_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc,
                                 viewOfMask(mask, maskBit, maskStep));
}

void ownExch32_Pixel_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aChannels, int bChannels, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePixels<Exchange, uint32_t>(a, b, {width, height}, aStep, bStep, aChannels, bChannels, nProc,
                                 viewOfMask(mask, maskBit, maskStep));
}

// The plane steps are separate for a and b, so the planes of the two images may lie at different
// distances.
void ownExch8_Plane_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                         int aPlaneStep, int bPlaneStep, int nProc, const void* mask, int maskStep,
                         int maskBit) {
  movePlanes<Exchange, uint8_t>(a, b, {width, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc,
                                viewOfMask(mask, maskBit, maskStep));
}

void ownExch16_Plane_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aPlaneStep, int bPlaneStep, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePlanes<Exchange, uint16_t>(a, b, {width, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc,
                                 viewOfMask(mask, maskBit, maskStep));
}

// A sample of 32 bits moves as a whole under one mask bit; a byte version would need four mask
// bits for it.
void ownExch32_Plane_Mask(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aPlaneStep, int bPlaneStep, int nProc, const void* mask, int maskStep,
                          int maskBit) {
  movePlanes<Exchange, uint32_t>(a, b, {width, height}, aStep, bStep, aPlaneStep, bPlaneStep, nProc,
                                 viewOfMask(mask, maskBit, maskStep));
}
