// Masks: the rows of one, the combination of several, and storing a row under one.
#pragma once

#include <span>

#include "guards.h"
#include "views.h"

namespace zem {

// The mask bits of a rectangle of pixels. One without data selects every pixel, and so do its rows.
struct MaskView {
  ConstBitRow first;
  ptrdiff_t rowStep = 0;

  explicit operator bool() const { return first.bytes != nullptr; }
  ConstBitRow row(ptrdiff_t y) const { return {first.bytes + y * rowStep, first.bit}; }

  MaskView at(ptrdiff_t x, ptrdiff_t y) const {
    return *this ? MaskView{row(y).at(x), rowStep} : *this;
  }
  MaskView at(Point offset) const { return at(offset.x, offset.y); }
};

// The region of a mask that findMaskFault accepts, or that is null.
inline MaskView viewOfMask(const ZemImage* mask) {
  if (!mask) return {};
  return {viewOfImage(*mask).at(regionOf(*mask).origin()).bits(0), mask->widthStep};
}

// A mask from the plain arguments of a kernel with C linkage; `rows` may be null.
inline MaskView viewOfMask(const void* rows, ptrdiff_t bit, ptrdiff_t rowStep) {
  return rows ? MaskView{bitRowAt(rows, bit), rowStep} : MaskView{};
}

// The AND of the regions of any number of masks, whatever their origins and the pending status.
class CombinedMask : NonCopyable {
 public:
  // A lone mask can serve as it is, unless the operation may write into it.
  enum Lone { kShareLone, kCopyLone };

  ~CombinedMask() { zemDeallocate(temporary_, ZEM_FREE_HEADER | ZEM_FREE_DATA); }

  // Null entries are skipped. The others have passed findMaskFault, and `size` is not empty and
  // lies within all their regions. False if memory ran out. Call it once.
  [[nodiscard]] bool combine(std::span<const ZemImage* const> masks, Size size,
                             Lone lone = kShareLone);
  [[nodiscard]] bool combine(std::initializer_list<const ZemImage*> masks, Size size,
                             Lone lone = kShareLone) {
    return combine(std::span{masks.begin(), masks.size()}, size, lone);
  }

  // The mask to use, which is null if there is none.
  ZemImage* image() const { return image_; }
  MaskView view() const { return viewOfMask(image_); }

  // After a failure: whether it was the pixels, and not the record, that could not be had.
  bool lackedPixels() const { return temporary_ != nullptr; }

  // Hands over the mask that was made, record and data; null if none had to be.
  ZemImage* release() { return std::exchange(temporary_, nullptr); }

 private:
  ZemImage* image_ = nullptr;
  ZemImage* temporary_ = nullptr;
};

// Stores those of `width` pixels, of `channels` consecutive samples each, that the mask selects.
// The strides count the samples from one pixel to the next.
template <Sample T>
void storeRowMasked(T* dst, ptrdiff_t dstStride, const T* src, ptrdiff_t srcStride, int channels,
                    int width, ConstBitRow mask) {
  const bool packed = dstStride == channels && srcStride == channels;
  forEachRun(mask, width, [&](ptrdiff_t first, ptrdiff_t length) {
    if (packed) {
      std::memmove(dst + first * channels, src + first * channels, length * channels * sizeof(T));
      return;
    }
    for (int c = 0; c < channels; ++c) {
      for (ptrdiff_t x = first; x < first + length; ++x) {
        std::memcpy(dst + x * dstStride + c, src + x * srcStride + c, sizeof(T));
      }
    }
  });
}

}  // namespace zem
