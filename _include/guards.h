// Scope guards. Nothing is freed or restored by hand, so an early return is always safe.
// A held tile is in tiles.h and a combined mask in masks.h.
#pragma once

#include "checks.h"
#include "views.h"
#include "zem/frame.h"

namespace zem {

// The base of a class that owns something.
struct NonCopyable {
  NonCopyable() = default;
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
};

// Uninitialised work memory. It tests false, with the status at ZEM_ERR_NO_MEMORY, if memory ran
// out or the size does not fit: `Buffer<int> rows{width, 3}; if (!rows) ...`.
template <class T>
class Buffer : NonCopyable {
 public:
  Buffer() = default;
  template <std::integral... Counts>
  explicit Buffer(Counts... counts) {
    allocate(counts...);
  }
  ~Buffer() { zemFree(data_); }

  // Replaces the block by one with room for the product of `counts` elements.
  template <std::integral... Counts>
  bool allocate(Counts... counts) {
    zemFree(data_);
    data_ = static_cast<T*>(zemMalloc(checkedProduct({sizeof(T), int64_t(counts)...})));
    return data_ != nullptr;
  }

  // Hands the block over to the caller.
  T* release() { return std::exchange(data_, nullptr); }

  explicit operator bool() const { return data_ != nullptr; }
  T* data() const { return data_; }
  T& operator[](ptrdiff_t index) const { return data_[index]; }

 private:
  T* data_ = nullptr;
};

// Gives a field of a caller's record, such as its region, another value for a while.
template <class T>
class ScopedValue : NonCopyable {
 public:
  ScopedValue(T& field, std::type_identity_t<T> value)
      : field_{field}, saved_{std::exchange(field, value)} {}
  ~ScopedValue() { field_ = saved_; }

 private:
  T& field_;
  T saved_;
};

// A record with the depth, channels, order and borders of `layout` and this size, but without
// pixels, region, mask or tiles.
inline ZemImage bareRecord(const ZemImage& layout, Size size) {
  ZemImage record = layout;
  record.width = size.width;
  record.height = size.height;
  record.roi = nullptr;
  record.maskROI = nullptr;
  record.tileInfo = nullptr;
  record.imageData = nullptr;
  return record;
}

// A work image: a record that owns its pixels.
class TempImage : NonCopyable {
 public:
  ~TempImage() { zemDeallocateImage(&record_); }

  // Replaces the image by bareRecord(layout, size) with unfilled pixels. A size that does not fit
  // counts as a lack of memory.
  [[nodiscard]] bool allocate(const ZemImage& layout, Size size) {
    const int64_t step = alignedRowBytes(layout, size.width);
    const int bytes = checkedProduct({step, size.height, planeCount(layout)});
    return adopt(layout, size, zemMalloc(bytes), step);
  }

  ZemImage& record() { return record_; }
  const ZemImage& record() const { return record_; }

  // Channel 0 of pixel (0, 0).
  View view() const { return viewOfImage(record_); }

 protected:
  bool adopt(const ZemImage& layout, Size size, void* data, int64_t step) {
    zemDeallocateImage(&record_);
    if (!data) return false;
    record_ = bareRecord(layout, size);
    record_.imageData = static_cast<char*>(data);
    record_.widthStep = static_cast<int>(step);
    record_.imageSize = record_.widthStep * size.height * planeCount(record_);
    return true;
  }

 private:
  ZemImage record_{};
};

// A copy of any rectangle of an image, with its borders and across its tiles.
class BorderedRect : public TempImage {
 public:
  // Replaces the copy by that of `rect`, in image coordinates. It fails, without a report, if a
  // tile has no data (see lackedTile), if memory runs out or if the size does not fit.
  [[nodiscard]] bool read(const ZemImage& image, Rect rect);

  // Whether the last read failed for want of a tile, and not of memory.
  bool lackedTile() const { return lackedTile_; }

 private:
  bool lackedTile_ = false;
};

}  // namespace zem
