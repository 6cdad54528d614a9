// The kernels that fill rectangles of samples.
#include "movers.h"
#include "pointwise.h"

using namespace zem;

namespace {

// Fills rectangles of samples with one value, under an optional mask. The entry points differ in
// sample width, in pixel or plane layout and in taking a mask; they turn raw pointers and steps
// into views and pass them to one shared template. That template runs the general mapping loop
// with a functor that takes no samples and returns the constant. Rows of bits bypass it and go
// through fillBits.
template <Sample T>
void fill(View dst, Size size, int nProc, int value, MaskView mask = {}) {
  // The destination stands in for both sources, since the functor reads neither.
  mapSamples<T>({0, size, nProc, dst, dst, dst, mask},
                [sample = static_cast<T>(value)] { return sample; });
}

}  // namespace

void ownSet1_Pixel(void* start, int height, int width, int step, int bit, int value) {
  const View dst = viewOfBits(start, bit, step);
  // Any nonzero value sets the bits, so 256 gives ones here, while the 8-bit kernels would store 0
  // for it.
  for (int y = 0; y < height; ++y) fillBits(dst.bits(y), value != 0, width);
}

// Height comes before width in the parameters but after it in Size. Both are ints, so a mix-up
// would compile.
void ownSet8_Pixel(void* start, int height, int width, int step, int spacing, int nProc,
                   int value) {
  fill<uint8_t>(viewOfPixels<uint8_t>(start, spacing, step), {width, height}, nProc, value);
}

void ownSet16_Pixel(void* start, int height, int width, int step, int spacing, int nProc,
                    int value) {
  fill<uint16_t>(viewOfPixels<uint16_t>(start, spacing, step), {width, height}, nProc, value);
}

// At this width no bits are lost: -1 is stored as 0xFFFFFFFF.
void ownSet32_Pixel(void* start, int height, int width, int step, int spacing, int nProc,
                    int value) {
  fill<uint32_t>(viewOfPixels<uint32_t>(start, spacing, step), {width, height}, nProc, value);
}

// Here spacing goes to viewOfPlanes, so it describes the distance between channels that lie in
// separate planes, not between neighbouring pixels.
void ownSet8_Plane(void* start, int height, int width, int step, int spacing, int nProc,
                   int value) {
  fill<uint8_t>(viewOfPlanes<uint8_t>(start, spacing, step), {width, height}, nProc, value);
}

void ownSet16_Plane(void* start, int height, int width, int step, int spacing, int nProc,
                    int value) {
  fill<uint16_t>(viewOfPlanes<uint16_t>(start, spacing, step), {width, height}, nProc, value);
}

void ownSet32_Plane(void* start, int height, int width, int step, int spacing, int nProc,
                    int value) {
  fill<uint32_t>(viewOfPlanes<uint32_t>(start, spacing, step), {width, height}, nProc, value);
}

void ownSet8_Pixel_Mask(void* start, int height, int width, int step, int spacing, int nProc,
                        int value, const void* mask, int maskStep, int maskBit) {
  // The parameters give maskStep before maskBit, while viewOfMask takes the bit first. The
  // compiler cannot catch a swap of the two ints.
  fill<uint8_t>(viewOfPixels<uint8_t>(start, spacing, step), {width, height}, nProc, value,
                viewOfMask(mask, maskBit, maskStep));
}

void ownSet16_Pixel_Mask(void* start, int height, int width, int step, int spacing, int nProc,
                         int value, const void* mask, int maskStep, int maskBit) {
  fill<uint16_t>(viewOfPixels<uint16_t>(start, spacing, step), {width, height}, nProc, value,
                 viewOfMask(mask, maskBit, maskStep));
}

void ownSet32_Pixel_Mask(void* start, int height, int width, int step, int spacing, int nProc,
                         int value, const void* mask, int maskStep, int maskBit) {
  fill<uint32_t>(viewOfPixels<uint32_t>(start, spacing, step), {width, height}, nProc, value,
                 viewOfMask(mask, maskBit, maskStep));
}

void ownSet8_Plane_Mask(void* start, int height, int width, int step, int spacing, int nProc,
                        int value, const void* mask, int maskStep, int maskBit) {
  // One mask view serves all nProc planes; there is no spacing from one mask plane to another.
  fill<uint8_t>(viewOfPlanes<uint8_t>(start, spacing, step), {width, height}, nProc, value,
                viewOfMask(mask, maskBit, maskStep));
}

void ownSet16_Plane_Mask(void* start, int height, int width, int step, int spacing, int nProc,
                         int value, const void* mask, int maskStep, int maskBit) {
  fill<uint16_t>(viewOfPlanes<uint16_t>(start, spacing, step), {width, height}, nProc, value,
                 viewOfMask(mask, maskBit, maskStep));
}

void ownSet32_Plane_Mask(void* start, int height, int width, int step, int spacing, int nProc,
                         int value, const void* mask, int maskStep, int maskBit) {
  fill<uint32_t>(viewOfPlanes<uint32_t>(start, spacing, step), {width, height}, nProc, value,
                 viewOfMask(mask, maskBit, maskStep));
}
