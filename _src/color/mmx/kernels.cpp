// The rows of conversion and of the twist that the MMX and SSE builds hand to core routines.
#include "../kernels.h"

#include <optional>

#include "colorlines.h"

namespace zem {
namespace {

template <Sample From, Sample To>
void convertDepth(void (*kernel)(const From*, To*, int), const ZemImage& layout, View src, View dst,
                  Size size) {
  const int count = isPlanar(layout) ? size.width : size.width * layout.nChannels;
  for (int y = 0; y < size.height; ++y) {
    for (int c = 0; c < planeCount(layout); ++c) {
      kernel(src.channel(c).row<From>(y), dst.channel(c).row<To>(y), count);
    }
  }
}

void convertOrder(const ZemImage& dstImage, View src, View dst, Size size) {
  static constexpr OwnReorder* kKernels[2][2] = {{mmxCvrtPlnPix3, mmxCvrtPlnPix4},
                                                 {mmxCvrtPixPln3, mmxCvrtPixPln4}};
  OwnReorder* const kernel = kKernels[isPlanar(dstImage)][dstImage.nChannels - 3];
  const auto planeStep = static_cast<int>((isPlanar(dstImage) ? dst : src).channelStep);
  for (int y = 0; y < size.height; ++y) {
    kernel(src.row<uint8_t>(y), dst.row<uint8_t>(y), planeStep, size.width);
  }
}

// Rows of fewer pixels cost the kernels below more to enter and leave than the plain code takes
// to convert or twist them, with the same results.
constexpr int kShortestRow = 16;

// Nothing if a weight needs more than 16 bits, or a sum more than 32.
std::optional<OwnTwistBlock> narrowTwist(const ZemColorTwist& twist, int offset, int highest) {
  OwnTwistBlock block{{}, {}, std::clamp(offset, -highest, highest)};
  for (int k = 0; k < 3; ++k) {
    block.constants[k] = twist.data[4 * k + 3];
    int64_t reach = std::abs(int64_t{block.constants[k]});
    for (int c = 0; c < 3; ++c) {
      const int weight = twist.data[4 * k + c];
      if (!std::in_range<int16_t>(weight)) return {};
      block.weights[k][c] = static_cast<int16_t>(weight);
      reach += int64_t{std::abs(weight)} * highest;
    }
    if (!std::in_range<int32_t>(reach)) return {};
  }
  return block;
}

}  // namespace

bool convertInVectors(const ZemImage& srcImage, const ZemImage& dstImage, View src, View dst,
                      Size size) {
  const int from = srcImage.depth, to = dstImage.depth, channels = dstImage.nChannels;
  if (size.width < kShortestRow) return false;
  if (srcImage.dataOrder != dstImage.dataOrder) {
    if (from != to || bytesPerSample(to) != 1 || (channels != 3 && channels != 4)) return false;
    convertOrder(dstImage, src, dst, size);
  } else if (from == ZEM_DEPTH_16U && to == ZEM_DEPTH_8U) {
    convertDepth(mmxCvrt16u8u, dstImage, src, dst, size);
  } else if (from == ZEM_DEPTH_8U && to == ZEM_DEPTH_16U) {
    convertDepth(mmxCvrt8u16u, dstImage, src, dst, size);
  } else {
    return false;
  }
  return true;
}

bool twistInVectors(int depth, View src, View dst, Size size, const ZemColorTwist& twist,
                    int offset) {
  const bool bytes = depth == ZEM_DEPTH_8U;
  const auto samples = [=](ptrdiff_t step) { return static_cast<int>(bytes ? step : step / 2); };
  const int stride = samples(src.pixelStep), shift = twist.scalingValue;
  const auto block = narrowTwist(twist, offset, bytes ? kHighest<uint8_t> : kHighest<uint16_t>);
  if (!block || src.pixelStep != dst.pixelStep || stride > 4 || size.width < kShortestRow) {
    return false;
  }

  for (int y = 0; y < size.height; ++y) {
    const void* const from = src.row<uint8_t>(y);
    void* const to = dst.row<uint8_t>(y);
    if (stride == 1) {
      (bytes ? ownColor_Twist_8U_Plane : ownColor_Twist_16U_Plane)(
          from, to, size.width, shift, samples(src.channelStep), samples(dst.channelStep), &*block);
    } else if (bytes) {
      ownColorTwist8UPixel(from, to, size.width, shift, stride, &*block);
    } else {
      ownColor_Twist_16U_Pixel(from, to, size.width * stride, shift, stride, &*block);
    }
  }
  return true;
}

// This equals truncation, but that an odd whole scale goes to the even one below.
int wholeScale(double scale) { return saturateRounded<int>(scale - 0.5); }

}  // namespace zem
