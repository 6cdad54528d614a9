// Between RGB and gray.
#include "colorrows.h"

namespace zem {
namespace {

constexpr char kModule[] = "owngray";

struct RgbToGray {
  // Y of CIE XYZ in millionths, which keep integer samples exact.
  static constexpr uint32_t kRed = 212671, kGreen = 715160, kBlue = 72169;
  static constexpr uint32_t kWhole = kRed + kGreen + kBlue;

  template <std::integral T>
  std::array<T, 1> operator()(Triple<T> rgb) const {
    using Sum = std::conditional_t<sizeof(T) == 1, uint32_t, uint64_t>;
    const Sum sum = Sum{kRed} * wholeLevelOf(rgb[0]) + Sum{kGreen} * wholeLevelOf(rgb[1]) +
                    Sum{kBlue} * wholeLevelOf(rgb[2]);
    return {static_cast<T>((sum + kWhole / 2) / kWhole + kLowest<T>)};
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

}  // namespace
}  // namespace zem

using namespace zem;

void ownColorToGray(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData,
                    int srcRowStep, int height, int width, int dstRowStep, int srcPlaneHeight) {
  const ColorBlock block{rgbChannels(*src, srcData, srcRowStep, srcPlaneHeight),
                         grayChannel(*dst, dstData, dstRowStep),
                         {width, height}};
  convertColors({"ownColorToGray", kModule}, src->depth, block, RgbToGray{});
}

void ownGrayToColor(const ZemImage* src, ZemImage* dst, float colorArg1, float colorArg2,
                    float colorArg3, void* srcData, void* dstData, int srcRowStep, int height,
                    int width, int dstRowStep, int dstPlaneHeight) {
  const ColorBlock block{grayChannel(*src, srcData, srcRowStep),
                         rgbChannels(*dst, dstData, dstRowStep, dstPlaneHeight),
                         {width, height}};
  convertColors({"ownGrayToColor", kModule}, src->depth, block,
                GrayToRgb{colorArg1, colorArg2, colorArg3});
}
