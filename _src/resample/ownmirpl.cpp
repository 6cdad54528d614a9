// Mirroring the planes of an image.
#include <algorithm>

#include "masks.h"
#include "x87control.h"
#include "zem/resample.h"

namespace zem {
namespace {

// Mirrors planes by mapping each destination column and row to the source position it is read
// from. The map is its own inverse, so the same one tells which two samples change places when an
// image is mirrored into itself. The exported functions fix the sample type, and mirrorPlanes then
// takes each plane to mirrorApart for two images or to mirrorInPairs for one.
struct Mirror {
  Size size;
  bool flipsX;
  bool flipsY;

  int column(int x) const { return flipsX ? size.width - 1 - x : x; }
  int row(int y) const { return flipsY ? size.height - 1 - y : y; }
};

// Channels of interest count from 1, and 0 stands for the first plane as well. The plane step is
// multiplied as ptrdiff_t, so that on a 64-bit target it is not limited to an int.
template <Sample T>
View planeOf(const ZemImage& image, int coi) {
  const ptrdiff_t rowStep = image.widthStep;
  return viewOfPlanes<T>(image.imageData, rowStep * image.height, rowStep)
      .at(regionOf(image).origin())
      .channel(std::max(coi, 1) - 1);
}

template <Sample T>
void mirrorApart(View src, View dst, MaskView srcMask, MaskView dstMask, Mirror mirror) {
  const int width = mirror.size.width;
  for (int y = 0; y < mirror.size.height; ++y) {
    const T* from = src.row<T>(mirror.row(y));
    T* to = dst.row<T>(y);
    if (srcMask || dstMask) {
      // The destination's mask is read at the pixel written, the source's at the mirrored pixel
      // that the sample comes from. A pixel that either mask rejects keeps its old value.
      forEachRun(dstMask.row(y), width, [&](int first, int length) {
        for (int x = first; x < first + length; ++x) {
          if (!srcMask || srcMask.row(mirror.row(y))[mirror.column(x)])
            to[x] = from[mirror.column(x)];
        }
      });
    } else if (mirror.flipsX) {
      std::reverse_copy(from, from + width, to);
    } else {
      std::memmove(to, from, width * sizeof(T));
    }
  }
}

// Each pair of samples is read before it is written, so the two planes may be one.
template <Sample T>
void mirrorInPairs(View src, View dst, Mirror mirror) {
  // Stops at the middle, since going on would swap the pairs back: with 5 rows turned over, y runs
  // over 0, 1 and 2. With no vertical flip each row is its own partner and all are visited.
  for (int y = 0; y < mirror.size.height && y <= mirror.row(y); ++y) {
    const int other = mirror.row(y);
    // A row that pairs with itself in its own plane is reversed whole: the compiler's vectors
    // cannot take the loop below across a row whose two ends meet, and its tests for that made
    // short rows slower than the plain loop.
    if (other == y && mirror.flipsX && src.data == dst.data) {
      T* const row = dst.row<T>(y);
      std::reverse(row, row + mirror.size.width);
      continue;
    }
    // A row paired with itself needs only half its columns, the middle one included: 3 of 5. Two
    // different rows swap over the full width.
    const int count = other == y && mirror.flipsX ? (mirror.size.width + 1) / 2 : mirror.size.width;
    for (int x = 0; x < count; ++x) {
      const T near = src.row<T>(y)[x], far = src.row<T>(other)[mirror.column(x)];
      dst.row<T>(y)[x] = far;
      dst.row<T>(other)[mirror.column(x)] = near;
    }
  }
}

template <Sample T>
void mirrorPlanes(const ZemImage* src, const ZemImage* dst, int planes, int srcCoi, int dstCoi,
                  Size size, int flipAxis) {
  // An axis out of range leaves the destination as it was. So does a masked image mirrored into
  // itself, as mirrorInPairs takes no masks.
  if (flipAxis < -1 || flipAxis > 1 || size.empty() || (src == dst && src->maskROI)) return;
  // Axis 0 turns the rows over, 1 reverses the columns, and -1 does both.
  const Mirror mirror{size, flipAxis != 0, flipAxis != 1};
  for (int plane = 0; plane < planes; ++plane) {
    const View from = planeOf<T>(*src, srcCoi).channel(plane);
    const View to = planeOf<T>(*dst, dstCoi).channel(plane);
    if (src == dst) {
      mirrorInPairs<T>(from, to, mirror);
    } else {
      mirrorApart<T>(from, to, viewOfMask(src->maskROI), viewOfMask(dst->maskROI), mirror);
    }
  }
}

}  // namespace
}  // namespace zem

using namespace zem;

void Plane_8US(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
               int rowLength, int height, int flipAxis) {
  const FullPrecision precision;
  mirrorPlanes<uint8_t>(src, dst, nPlanes, srcCoi, dstCoi, {rowLength, height}, flipAxis);
}

void Plane_16US(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
                int rowLength, int height, int flipAxis) {
  const FullPrecision precision;
  mirrorPlanes<uint16_t>(src, dst, nPlanes, srcCoi, dstCoi, {rowLength, height}, flipAxis);
}

void Plane_32S(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
               int rowLength, int height, int flipAxis) {
  const FullPrecision precision;
  mirrorPlanes<uint32_t>(src, dst, nPlanes, srcCoi, dstCoi, {rowLength, height}, flipAxis);
}

// Floats move as 32-bit integers, so every bit pattern arrives unchanged; an x87 load and store
// would alter a signalling NaN.
void Plane_32F(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
               int rowLength, int height, int flipAxis) {
  const FullPrecision precision;
  mirrorPlanes<uint32_t>(src, dst, nPlanes, srcCoi, dstCoi, {rowLength, height}, flipAxis);
}

void Bytes_Copy(const void* src, void* dst, int len) {
  const FullPrecision precision;
  // A negative length must not reach memcpy, where it would become a huge size_t.
  if (len > 0) std::memcpy(dst, src, len);
}

void Short_Copy(const short* src, short* dst, int count) {
  const FullPrecision precision;
  // The count is in shorts: 3 of them are 6 bytes.
  if (count > 0) std::memcpy(dst, src, count * sizeof(short));
}
