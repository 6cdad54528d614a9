// Between linear RGB and CIE 1976 L*u*v*.
#include <cmath>

#include "colorrows.h"

namespace zem {
namespace {

constexpr char kModule[] = "ownluv";

// Up to this lightness, L is the luminance times kDarkSlope.
constexpr double kDarkLimit = 8;
// This is (29/3)^3, about 903.3, which makes the two branches meet: a luminance of (6/29)^3 gives
// 8 on the line and 116 * 6/29 - 16 = 8 on the curve.
constexpr double kDarkSlope = 24389.0 / 27;

struct Chromaticity {
  double u, v;
};

constexpr Chromaticity chromaticityOf(Triple<double> xyz) {
  const double sum = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
  // Black has no chromaticity and would divide by zero. The zeros returned do no harm, since its
  // lightness of 0 cancels them in RgbToLuv.
  return sum != 0 ? Chromaticity{4 * xyz[0] / sum, 9 * xyz[1] / sum} : Chromaticity{};
}

constexpr Chromaticity kWhite =
    chromaticityOf(transformed<double>(kRgbToXyz, Triple<int>{1, 1, 1}));

// The values that the range of an integer depth stands for. A float holds the value itself.
struct Span {
  double low, high;

  // Maps low..high onto the full integer scale: at 8 bits u = 0 becomes 134 * 255 / 354, about
  // 96.5, so neutral colours do not sit at 0.
  template <Sample T>
  double toLevel(double value) const {
    return std::is_integral_v<T> ? (value - low) * (kFullScale<T> / (high - low)) : value;
  }
  // Inverse of toLevel(), apart from what rounding lost in between.
  template <Sample T>
  double toValue(T sample) const {
    return std::is_integral_v<T> ? levelOf(sample) * ((high - low) / kFullScale<T>)+low : sample;
  }
};

constexpr Span kL{0, 100}, kU{-134, 220}, kV{-140, 122};

// Takes luminance relative to white, so 1 gives 116 - 16 = 100.
double lightnessOf(double luminance) {
  const double dark = luminance * kDarkSlope;
  return dark > kDarkLimit ? 116 * std::cbrt(luminance) - 16 : dark;
}

// Mirrors lightnessOf() with the same limit, tested on the lightness: 50 gives (66 / 116)^3, about
// 0.184.
double luminanceOf(double lightness) {
  const double root = (lightness + 16) / 116;
  return lightness > kDarkLimit ? root * root * root : lightness / kDarkSlope;
}

struct RgbToLuv {
  template <Sample T>
  Triple<T> operator()(Triple<T> pixel) const {
    const Triple<double> xyz = transformed<double>(kRgbToXyz, levelsOf(pixel));
    // Y is scaled to 0..1 for the lightness. The chromaticity is a ratio in which the scale
    // cancels, so xyz goes there undivided.
    const double l = lightnessOf(xyz[1] / kFullScale<T>);
    const Chromaticity color = chromaticityOf(xyz);
    return roundedSamples<T>(kL.toLevel<T>(l), kU.toLevel<T>(13 * l * (color.u - kWhite.u)),
                             kV.toLevel<T>(13 * l * (color.v - kWhite.v)));
  }
};

struct LuvToRgb {
  template <Sample T>
  Triple<T> operator()(Triple<T> pixel) const {
    const double l = kL.toValue(pixel[0]);
    // Has to precede the divisions by 13 * l; zero lightness is black whatever u and v hold.
    if (l == 0) return roundedSamples<T>(0, 0, 0);
    const double u = kU.toValue(pixel[1]) / (13 * l) + kWhite.u;
    const double v = kV.toValue(pixel[2]) / (13 * l) + kWhite.v;
    const double y = luminanceOf(l) * kFullScale<T>;
    // Solves the chromaticity formulas for X and Z: the common factor is Y / (4v), so X = 9u *
    // share. A v of 0 makes the share 0, which leaves X and Z at 0.
    const double share = v != 0 ? y / (4 * v) : 0;
    const Triple<double> xyz{9 * u * share, y, (12 - 3 * u - 20 * v) * share};
    const auto [r, g, b] = transformed<double>(kXyzToRgb, xyz);
    return roundedSamples<T>(r, g, b);
  }
};

}  // namespace
}  // namespace zem

using namespace zem;

void ownRGB2LUV(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertFromRgb<RgbToLuv>({"ownRGB2LUV", kModule}, "LUV",
                           {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                            srcPlaneHeight, dstPlaneHeight});
}

// The braces are positional, with the height ahead of the width, in the same order as in
// ownRGB2LUV.
void ownLUV2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<LuvToRgb>({"ownLUV2RGB", kModule},
                         {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                          srcPlaneHeight, dstPlaneHeight});
}
