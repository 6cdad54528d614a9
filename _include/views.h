// Regions, channels and views: how the fields of an image record become addresses.
#pragma once

#include <initializer_list>

#include "bitrows.h"
#include "samples.h"

namespace zem {

struct Point {
  int x = 0;
  int y = 0;

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  bool empty() const { return size().empty(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr Size kUnlimited{kHighest<int>, kHighest<int>};

inline Rect rectAt(Point origin, Size size) {
  return {origin.x, origin.y, size.width, size.height};
}

inline Size smallest(Size a, Size b) {
  return {std::min(a.width, b.width), std::min(a.height, b.height)};
}

// What two rectangles share. Its sizes are never negative, and no int values overflow.
inline Rect intersection(Rect a, Rect b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  return {x, y, int(std::max<int64_t>(right - x, 0)), int(std::max<int64_t>(bottom - y, 0))};
}

inline Size sizeOf(const ZemImage& image) { return {image.width, image.height}; }
inline Rect boundsOf(const ZemImage& image) { return rectAt({}, sizeOf(image)); }
inline Rect rectOf(const ZemROI& roi) { return {roi.xOffset, roi.yOffset, roi.width, roi.height}; }
inline ZemROI roiOf(Rect rect, int coi = 0) {
  return {coi, rect.x, rect.y, rect.width, rect.height};
}

// The image's region, clipped to the image.
inline Rect regionOf(const ZemImage& image) {
  return image.roi ? intersection(rectOf(*image.roi), boundsOf(image)) : boundsOf(image);
}

// The size that the regions of these images, or masks, share. Null entries are skipped.
inline Size commonSize(std::initializer_list<const ZemImage*> images) {
  Size size = kUnlimited;
  for (const ZemImage* image : images) {
    if (image) size = smallest(size, regionOf(*image).size());
  }
  return size;
}

// The same, limited also by the region of each image's mask.
inline Size commonMaskedSize(std::initializer_list<const ZemImage*> images) {
  Size size = kUnlimited;
  for (const ZemImage* image : images) {
    if (image) size = smallest(size, commonSize({image, image->maskROI}));
  }
  return size;
}

// The channel of interest, from 1; 0 for none.
inline int coiOf(const ZemImage& image) { return image.roi ? image.roi->coi : 0; }

inline bool hasAlpha(const ZemImage& image) { return image.alphaChannel > 0; }
inline bool isPlanar(const ZemImage& image) { return image.dataOrder == ZEM_ORDER_PLANE; }
inline int planeCount(const ZemImage& image) { return isPlanar(image) ? image.nChannels : 1; }

// The first processed channel, from 0.
inline int firstChannel(const ZemImage& image) { return std::max(coiOf(image), 1) - 1; }

// The number of processed channels: the one of interest, or all but alpha. It is 0 if the only
// channel is alpha.
inline int processedChannels(const ZemImage& image) {
  return coiOf(image) > 0 ? 1 : image.nChannels - (hasAlpha(image) ? 1 : 0);
}

inline bool isKnownAlign(int align) {
  return align == 4 || align == 8 || align == 16 || align == 32;
}

// The bytes that `width` pixels take in one row of one plane.
inline int64_t rowBytes(const ZemImage& layout, int64_t width) {
  const int samples = isPlanar(layout) ? 1 : layout.nChannels;
  return (width * samples * bitsPerSample(layout.depth) + 7) / 8;
}

// The same, rounded up to the layout's alignment.
inline int64_t alignedRowBytes(const ZemImage& layout, int64_t width) {
  return (rowBytes(layout, width) + layout.align - 1) / layout.align * layout.align;
}

// The sample of a channel at a pixel, and the steps in bytes to its neighbours. Pixel and plane
// order differ only in these steps. In a 1-bit image pixelStep is 0 and `bit` places the pixel in
// its byte; in pixel order such an image has one channel, so channelStep is 0 too.
struct View {
  uint8_t* data = nullptr;
  ptrdiff_t pixelStep = 0;
  ptrdiff_t channelStep = 0;
  ptrdiff_t rowStep = 0;
  int bit = 0;

  // The view moved by x pixels and y rows.
  View at(ptrdiff_t x, ptrdiff_t y) const {
    const BitRow start = pixelStep != 0 ? BitRow{data + x * pixelStep} : BitRow{data, bit}.at(x);
    return {start.bytes + y * rowStep, pixelStep, channelStep, rowStep, start.bit};
  }
  View at(Point offset) const { return at(offset.x, offset.y); }

  // The view moved on by `count` channels.
  View channel(int count) const {
    return {data + count * channelStep, pixelStep, channelStep, rowStep, bit};
  }

  // The first sample of row y.
  template <class T>
  T* row(ptrdiff_t y) const {
    return reinterpret_cast<T*>(data + y * rowStep);
  }

  // The number of samples from one pixel to the next.
  template <class T>
  ptrdiff_t stride() const {
    return pixelStep / ptrdiff_t{sizeof(T)};
  }

  // Row y of a 1-bit image.
  BitRow bits(ptrdiff_t y) const { return {data + y * rowStep, bit}; }

  // Whether `channels` samples of each pixel leave no gaps, so that a row is one run of samples.
  bool isPacked(int channels, ptrdiff_t sampleBytes) const {
    return pixelStep == channels * sampleBytes && (channels == 1 || channelStep == sampleBytes);
  }
};

// Channel 0 of pixel (0, 0) in a block of `rows` rows that has the depth, channels and order of
// `layout`.
inline View viewOfBlock(const ZemImage& layout, const void* data, ptrdiff_t rowStep, int rows) {
  auto* bytes = static_cast<uint8_t*>(const_cast<void*>(data));
  const ptrdiff_t sampleBytes = bytesPerSample(layout.depth);
  if (isPlanar(layout)) return {bytes, sampleBytes, rowStep * rows, rowStep};
  return {bytes, sampleBytes * layout.nChannels, sampleBytes, rowStep};
}

// The row `rows` rows after `row`, where rows lie `step` bytes apart.
template <class T = void>
const T* rowBelow(const void* row, ptrdiff_t rows, ptrdiff_t step) {
  return static_cast<const T*>(
      static_cast<const void*>(static_cast<const uint8_t*>(row) + rows * step));
}

// Views from the plain arguments of a kernel with C linkage. Steps are in bytes.
inline View viewOfBytes(const void* data, ptrdiff_t pixelStep, ptrdiff_t channelStep,
                        ptrdiff_t rowStep) {
  return {static_cast<uint8_t*>(const_cast<void*>(data)), pixelStep, channelStep, rowStep};
}

template <Sample T>
View viewOfPixels(const void* data, ptrdiff_t channels, ptrdiff_t rowStep) {
  return viewOfBytes(data, channels * ptrdiff_t{sizeof(T)}, sizeof(T), rowStep);
}

template <Sample T>
View viewOfPlanes(const void* data, ptrdiff_t planeStep, ptrdiff_t rowStep) {
  return viewOfBytes(data, sizeof(T), planeStep, rowStep);
}

inline View viewOfBits(const void* data, ptrdiff_t bit, ptrdiff_t rowStep) {
  return viewOfBytes(data, 0, 0, rowStep).at(bit, 0);
}

// Channel 0 of pixel (0, 0) of an image in memory.
inline View viewOfImage(const ZemImage& image) {
  return viewOfBlock(image, image.imageData, image.widthStep, image.height);
}

// The first processed channel of the first pixel of a region that is not empty.
inline View viewOfRegion(const ZemImage& image) {
  return viewOfImage(image).at(regionOf(image).origin()).channel(firstChannel(image));
}

}  // namespace zem
