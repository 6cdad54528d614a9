// Exact quarter turns. A turn is a copy from a view whose steps are swapped or negated.
#include "views.h"
#include "warproutines.h"

using namespace zem;

namespace {

// Narrow strips keep the source rows that a turned row crosses in the cache.
constexpr int kStripWidth = 64;

// Copies size.width by size.height destination pixels, strip after strip. Both views are addressed
// from the same left and y, so the whole turn lies in the steps of the views passed in. A width of
// 150 is done as strips of 64, 64 and 22.
template <Sample T>
void copyInStrips(View src, View dst, Size size, int channels) {
  for (int left = 0, width; left < size.width; left += width) {
    // Set before anything reads it, since the loop header declares width without a value and then
    // advances left by it.
    width = std::min(size.width - left, kStripWidth);
    for (int y = 0; y < size.height; ++y) {
      for (int c = 0; c < channels; ++c) {
        const T* in = src.at(left, y).channel(c).row<T>(0);
        T* out = dst.at(left, y).channel(c).row<T>(0);
        // The strides may be negative, in which case the source is walked backwards from its
        // starting pixel.
        for (int x = 0; x < width; ++x) out[x * dst.stride<T>()] = in[x * src.stride<T>()];
      }
    }
  }
}

// One pixel to the right in dst is one row further in src, and one row down in dst is one pixel
// further in the given direction, so dst(x, y) is src(y * direction, x). The size is that of the
// destination. With direction -1 and src at the right end of the top row, the first destination
// row is the last source column read downwards, a counterclockwise turn.
template <Sample T>
void turn90(View src, View dst, Size size, int channels, int direction) {
  // The row step takes the place of the pixel step and the reverse, while the channel step stays,
  // so the order of the channels within a pixel is kept.
  const View turned{src.data, src.rowStep, src.channelStep, src.pixelStep * direction};
  copyInStrips<T>(turned, dst, size, channels);
}

// Negates both steps, so dst(x, y) is src(-x, -y). Therefore src must address the last pixel of
// the last row, the one that lands at the start of dst.
template <Sample T>
void turn180(View src, View dst, Size size, int channels) {
  copyInStrips<T>({src.data, -src.pixelStep, src.channelStep, -src.rowStep}, dst, size, channels);
}

}  // namespace

// Bits have no address of their own, so this turn reads them one by one and packs them into
// destination rows. Destination bit x of row y comes from source row x, bit y * direction.
void ownRotate90_1(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                   int srcX, int dstX, int direction) {
  // Only the bit within a byte is taken from srcX, so src must already point at the byte that
  // holds the first pixel.
  const View in = viewOfBits(src, srcX % 8, srcStep);
  const View out = viewOfBits(dst, dstX % 8, dstStep);
  for (int y = 0; y < rows; ++y) {
    packBits(out.bits(y), cols, [&](int x) { return in.bits(x)[y * direction]; });
  }
}

// Walks rows and bits backwards with negative indices, so src and srcX must name the bit that
// lands first in the destination. With 2 rows of 10 bits, the last destination bit comes from row
// -1, bit -9.
void ownRotate180_1(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                    int srcX, int dstX) {
  const View in = viewOfBits(src, srcX % 8, srcStep);
  const View out = viewOfBits(dst, dstX % 8, dstStep);
  for (int y = 0; y < rows; ++y) {
    packBits(out.bits(y), cols, [&](int x) { return in.bits(-y)[-x]; });
  }
}

// A turn only moves samples, so the unsigned type stands for any sample of its size. The row and
// column counts describe the destination, and Size takes the width first, hence cols before rows.
void ownRotate90_8_Pixel(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                         int srcSpacing, int dstSpacing, int channels, int direction) {
  turn90<uint8_t>(viewOfPixels<uint8_t>(src, srcSpacing, srcStep),
                  viewOfPixels<uint8_t>(dst, dstSpacing, dstStep), {cols, rows}, channels,
                  direction);
}

void ownRotate90_16_Pixel(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels, int direction) {
  turn90<uint16_t>(viewOfPixels<uint16_t>(src, srcSpacing, srcStep),
                   viewOfPixels<uint16_t>(dst, dstSpacing, dstStep), {cols, rows}, channels,
                   direction);
}

// Moving the samples as integers also keeps the exact bits of 32-bit floats, NaN payloads
// included.
void ownRotate90_32_Pixel(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels, int direction) {
  turn90<uint32_t>(viewOfPixels<uint32_t>(src, srcSpacing, srcStep),
                   viewOfPixels<uint32_t>(dst, dstSpacing, dstStep), {cols, rows}, channels,
                   direction);
}

// Differs from the pixel form only in how the views are built; the turn itself does not depend on
// how the channels are laid out.
void ownRotate90_8_Plane(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                         int srcSpacing, int dstSpacing, int channels, int direction) {
  turn90<uint8_t>(viewOfPlanes<uint8_t>(src, srcSpacing, srcStep),
                  viewOfPlanes<uint8_t>(dst, dstSpacing, dstStep), {cols, rows}, channels,
                  direction);
}

void ownRotate90_16_Plane(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels, int direction) {
  turn90<uint16_t>(viewOfPlanes<uint16_t>(src, srcSpacing, srcStep),
                   viewOfPlanes<uint16_t>(dst, dstSpacing, dstStep), {cols, rows}, channels,
                   direction);
}

void ownRotate90_32_Plane(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels, int direction) {
  turn90<uint32_t>(viewOfPlanes<uint32_t>(src, srcSpacing, srcStep),
                   viewOfPlanes<uint32_t>(dst, dstSpacing, dstStep), {cols, rows}, channels,
                   direction);
}

// There is no direction here, because a half turn is the same both ways.
void ownRotate180_8_Pixel(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels) {
  turn180<uint8_t>(viewOfPixels<uint8_t>(src, srcSpacing, srcStep),
                   viewOfPixels<uint8_t>(dst, dstSpacing, dstStep), {cols, rows}, channels);
}

void ownRotate180_16_Pixel(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                           int srcSpacing, int dstSpacing, int channels) {
  turn180<uint16_t>(viewOfPixels<uint16_t>(src, srcSpacing, srcStep),
                    viewOfPixels<uint16_t>(dst, dstSpacing, dstStep), {cols, rows}, channels);
}

void ownRotate180_32_Pixel(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                           int srcSpacing, int dstSpacing, int channels) {
  turn180<uint32_t>(viewOfPixels<uint32_t>(src, srcSpacing, srcStep),
                    viewOfPixels<uint32_t>(dst, dstSpacing, dstStep), {cols, rows}, channels);
}

// As in the pixel form, src addresses the far corner, here that of the first plane; the channel
// step is not negated, so the planes are read in ascending order.
void ownRotate180_8_Plane(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels) {
  turn180<uint8_t>(viewOfPlanes<uint8_t>(src, srcSpacing, srcStep),
                   viewOfPlanes<uint8_t>(dst, dstSpacing, dstStep), {cols, rows}, channels);
}

void ownRotate180_16_Plane(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                           int srcSpacing, int dstSpacing, int channels) {
  turn180<uint16_t>(viewOfPlanes<uint16_t>(src, srcSpacing, srcStep),
                    viewOfPlanes<uint16_t>(dst, dstSpacing, dstStep), {cols, rows}, channels);
}

void ownRotate180_32_Plane(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                           int srcSpacing, int dstSpacing, int channels) {
  turn180<uint32_t>(viewOfPlanes<uint32_t>(src, srcSpacing, srcStep),
                    viewOfPlanes<uint32_t>(dst, dstSpacing, dstStep), {cols, rows}, channels);
}
