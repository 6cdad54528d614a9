// Between RGB and YUV, and from YCC to RGB.
#include "colorrows.h"

namespace zem {
namespace {

constexpr char kModule[] = "ownyuv";

// The three weights add up to 1, so a gray pixel keeps its level as Y and both its colour
// differences are 0.
constexpr double kRedLuma = 0.299, kGreenLuma = 0.587, kBlueLuma = 0.114;
constexpr double kUScale = 0.492, kVScale = 0.877;

// The level of a colour difference of 0.
template <Sample T>
constexpr double kNeutral = std::is_integral_v<T> ? (kFullScale<T> + 1) / 2 : 0.5;

// U and V come from the unrounded Y. For 8-bit blue (0, 0, 255), Y is 29.07, U is 0.492 * 225.93 +
// 128, about 239.2, and V is 0.877 * -29.07 + 128, about 102.5, all before rounding.
struct RgbToYuv {
  template <Sample T>
  Triple<T> operator()(Triple<T> pixel) const {
    const auto [r, g, b] = levelsOf(pixel);
    const double y = kRedLuma * r + kGreenLuma * g + kBlueLuma * b;
    return roundedSamples<T>(y, kUScale * (b - y) + kNeutral<T>, kVScale * (r - y) + kNeutral<T>);
  }
};

// Inverts RgbToYuv: red and blue follow from their differences to Y, and green is what remains of
// Y once their shares are taken out, so both are computed first and stay unrounded. With Y at 100
// and neutral U and V, green is (100 - 29.9 - 11.4) / 0.587 = 100.
struct YuvToRgb {
  template <Sample T>
  Triple<T> operator()(Triple<T> pixel) const {
    const auto [y, u, v] = levelsOf(pixel);
    const double r = y + (v - kNeutral<T>)*(1 / kVScale);
    const double b = y + (u - kNeutral<T>)*(1 / kUScale);
    return roundedSamples<T>(r, (y - kRedLuma * r - kBlueLuma * b) * (1 / kGreenLuma), b);
  }
};

struct YccToRgb {
  template <Sample T>
  Triple<T> operator()(Triple<T> pixel) const {
    constexpr double kUnit = kFullScale<T> / 255;  // the model is defined on the 8-bit scale
    const auto [y, c1, c2] = levelsOf(pixel);
    // Y is only scaled, so it needs no kUnit, unlike the two offsets: on the 16-bit scale kUnit is
    // 257 and 156 becomes 40092. At c1 = 156 and c2 = 137 on the 8-bit scale both differences
    // vanish, and a Y of 100 gives 135.84 in all three colours.
    const double luma = 1.3584 * y;
    const double blue = 2.2179 * (c1 - 156 * kUnit);
    const double red = 1.8215 * (c2 - 137 * kUnit);
    return roundedSamples<T>(luma + red, luma - 0.194 * blue - 0.509 * red, luma + blue);
  }
};

}  // namespace
}  // namespace zem

using namespace zem;

void ownRGB2YUV(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertFromRgb<RgbToYuv>({"ownRGB2YUV", kModule}, "YUV",
                           {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                            srcPlaneHeight, dstPlaneHeight});
}

void ownYUV2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<YuvToRgb>({"ownYUV2RGB", kModule},
                         {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                          srcPlaneHeight, dstPlaneHeight});
}

void ownYCC2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<YccToRgb>({"ownYCC2RGB", kModule},
                         {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                          srcPlaneHeight, dstPlaneHeight});
}

void ownRGB2YUVOpt(const ZemImage* src, void* srcData, void* dstData, int srcRowStep, int height,
                   int width, int dstRowStep, int dstPlaneHeight) {
  // The planes are laid out from the row step and dstPlaneHeight, which is separate from the
  // height converted. The size takes width first, though the parameters put height first.
  const ColorBlock block{rgbChannels(*src, srcData, srcRowStep, height),
                         planeChannels(dstData, dstRowStep, dstPlaneHeight),
                         {width, height}};
  convertColorRows<uint8_t>(block, RgbToYuv{});
}

void ownYUV2RGBOpt(const ZemImage* dst, void* srcData, void* dstData, int srcRowStep, int height,
                   int width, int dstRowStep, int srcPlaneHeight) {
  const ColorBlock block{planeChannels(srcData, srcRowStep, srcPlaneHeight),
                         rgbChannels(*dst, dstData, dstRowStep, height),
                         {width, height}};
  // The sample type is fixed at 8 bits here, without a look at the image's depth.
  convertColorRows<uint8_t>(block, YuvToRgb{});
}
