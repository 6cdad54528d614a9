// Image records for the kernels that take their rectangles in that form.
#pragma once

#include "masks.h"

namespace zem {

// A record in pixel order, with a region, over memory that it does not own.
class ViewRecord : NonCopyable {
 public:
  // `view` is the corner of `size` pixels, whose samples beyond the first `channels` are alpha.
  ViewRecord(View view, int depth, int channels, Size size, Rect region) {
    describe(view.data, view.rowStep, depth, size, region);
    record_.nChannels = static_cast<int>(view.pixelStep / bytesPerSample(depth));
    record_.alphaChannel = record_.nChannels > channels ? record_.nChannels : 0;
  }

  ViewRecord(MaskView mask, Size size) {
    const int x = mask.first.bit;
    describe(mask.first.bytes, mask.rowStep, ZEM_DEPTH_1U, {x + size.width, size.height},
             rectAt({x, 0}, size));
    record_.nChannels = 1;
  }

  // Null for a mask without data.
  ZemImage* image() { return record_.imageData ? &record_ : nullptr; }

 private:
  void describe(const void* data, ptrdiff_t rowStep, int depth, Size size, Rect region) {
    region_.xOffset = region.x;
    region_.yOffset = region.y;
    region_.width = region.width;
    region_.height = region.height;
    record_.depth = depth;
    record_.dataOrder = ZEM_ORDER_PIXEL;
    record_.width = size.width;
    record_.height = size.height;
    record_.roi = &region_;
    record_.imageData = static_cast<char*>(const_cast<void*>(data));
    record_.widthStep = static_cast<int>(rowStep);
  }

  ZemImage record_{};
  ZemROI region_{};
};

}  // namespace zem
