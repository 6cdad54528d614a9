// Between RGB and gray.
#include "gray.h"
#include "pointwise.h"

namespace zem {
namespace {

constexpr char kModule[] = "owngray";

struct RgbToGray {
  template <std::integral T>
  std::array<T, 1> operator()(Triple<T> rgb) const {
    if constexpr (sizeof(T) == 1) {
      const uint32_t sum = kGrayWeights[0] * wholeLevelOf(rgb[0]) +
                           kGrayWeights[1] * wholeLevelOf(rgb[1]) +
                           kGrayWeights[2] * wholeLevelOf(rgb[2]);
      return {static_cast<T>((sum + kGrayWhole / 2) / kGrayWhole + kLowest<T>)};
    } else {
      // The levels' sum with the samples' own: the weights add up to kGrayWhole, so the offset of
      // the levels goes into one constant.
      constexpr int64_t kOffset = kGrayWhole / 2 - int64_t{kLowest<T>} * kGrayWhole;
      const int64_t sum = int64_t{kGrayWeights[0]} * rgb[0] + int64_t{kGrayWeights[1]} * rgb[1] +
                          int64_t{kGrayWeights[2]} * rgb[2] + kOffset;
      return {static_cast<T>(static_cast<uint64_t>(sum) / kGrayWhole + kLowest<T>)};
    }
  }

  std::array<float, 1> operator()(Triple<float> rgb) const {
    return {static_cast<float>(transformed<double>(kRgbToXyz, rgb)[1])};
  }
};

struct GrayToRgb {
  double red, green, blue;

  template <Sample T>
  Triple<T> operator()(Triple<T> pixel) const {
    const double gray = levelOf(pixel[0]);
    return roundedSamples<T>(gray * red, gray * green, gray * blue);
  }
};

// GCC vectorises rows of floats whose pixels lie a stride apart that only the call knows by loading
// one sample at a time and converting two doubles at once, which takes a fifth longer than plain
// code. So these rows stay plain; the sums are the same either way.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunknown-attributes"
#endif
[[gnu::optimize("no-tree-vectorize")]] void grayOfFloats(const ColorBlock& block) {
  const ptrdiff_t srcStride = block.src.stride, dstStride = block.dst.stride;
  for (int y = 0; y < block.size.height; ++y) {
    const Triple<float*> src = block.src.row<float>(y);
    float* const dst = block.dst.row<float>(y)[0];
#ifdef __clang__
#pragma clang loop vectorize(disable)
#endif
    for (ptrdiff_t x = 0; x < block.size.width; ++x) {
      const ptrdiff_t from = x * srcStride;
      dst[x * dstStride] = RgbToGray{}(Triple<float>{src[0][from], src[1][from], src[2][from]})[0];
    }
  }
}

// Gray to colour stays plain for the same reason where vectors lose: rows of 16U, in either
// order, took a tenth to a third longer than plain code, and pixels of 32F a tenth. Planes of 32F
// take half the time in vectors, and 8U and 32S gain a little, but on 32S rows shorter than a
// short run the vectors' setup cost a fifth of a small image's call. Where doubles are the x87's,
// the common rows are already plain, and the 16U ones twice as fast as this form.
template <Sample T>
[[gnu::optimize("no-tree-vectorize")]] void colorOfGray(const ColorBlock& block, GrayToRgb model) {
  const ptrdiff_t srcStride = block.src.stride, dstStride = block.dst.stride;
  for (int y = 0; y < block.size.height; ++y) {
    const T* const src = block.src.row<T>(y)[0];
    const Triple<T*> dst = block.dst.row<T>(y);
#ifdef __clang__
#pragma clang loop vectorize(disable)
#endif
    for (ptrdiff_t x = 0; x < block.size.width; ++x) {
      const T gray = src[x * srcStride];
      const Triple<T> rgb = model(Triple<T>{gray, gray, gray});
      for (int c = 0; c < 3; ++c) dst[c][x * dstStride] = rgb[c];
    }
  }
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

}  // namespace
}  // namespace zem

using namespace zem;

void ownColorToGray(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData,
                    int srcRowStep, int height, int width, int dstRowStep, int srcPlaneHeight) {
  ColorBlock block{rgbChannels(*src, srcData, srcRowStep, srcPlaneHeight),
                   grayChannel(*dst, dstData, dstRowStep),
                   {width, height}};
  if (src->depth == ZEM_DEPTH_8U) {
    const int done = grayInVectors(block);
    block = {block.src.fromColumn<uint8_t>(done),
             block.dst.fromColumn<uint8_t>(done),
             {width - done, height}};
  }
  if (src->depth == ZEM_DEPTH_32F) return grayOfFloats(block);
  convertColors({"ownColorToGray", kModule}, src->depth, block, RgbToGray{});
}

void ownGrayToColor(const ZemImage* src, ZemImage* dst, float colorArg1, float colorArg2,
                    float colorArg3, void* srcData, void* dstData, int srcRowStep, int height,
                    int width, int dstRowStep, int dstPlaneHeight) {
  const ColorBlock block{grayChannel(*src, srcData, srcRowStep),
                         rgbChannels(*dst, dstData, dstRowStep, dstPlaneHeight),
                         {width, height}};
  const GrayToRgb model{colorArg1, colorArg2, colorArg3};
  if constexpr (!kOnX87<double>) {
    if (src->depth == ZEM_DEPTH_16U) return colorOfGray<uint16_t>(block, model);
    if (src->depth == ZEM_DEPTH_32F && block.dst.stride > 1)
      return colorOfGray<float>(block, model);
    if (src->depth == ZEM_DEPTH_32S && width < kShortRun) return colorOfGray<int32_t>(block, model);
  }
  convertColors({"ownGrayToColor", kModule}, src->depth, block, model);
}
