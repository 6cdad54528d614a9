// Between RGB and hue, saturation and value.
#include "models.h"

namespace zem {
namespace {

constexpr char kModule[] = "ownhsv";

// Whether the hue's sector is counted rather than converted: see HsvToRgb.
#ifdef __clang__
constexpr bool kCountsSectors = false;
#else
constexpr bool kCountsSectors = kOnX87<double>;
#endif

struct RgbToHsv {
  template <std::integral T>
  Triple<T> operator()(Triple<T> rgb) const {
    const T value = std::max(std::max(rgb[0], rgb[1]), rgb[2]);
    const T least = std::min(std::min(rgb[0], rgb[1]), rgb[2]);
    if (value == least) return {kLowest<T>, kLowest<T>, value};
    const double spread = levelOf(value) - levelOf(least);
    const double saturation = spread / levelOf(value);
    return {hueSampleOf(rgb, value, spread), sampleInRange<T>(saturation * kFullScale<T>), value};
  }
};

struct HsvToRgb {
  template <std::integral T>
  Triple<T> operator()(Triple<T> hsv) const {
    const T value = hsv[2];
    if (hsv[1] == kLowest<T>) return {value, value, value};
    const double hue = hueOf(hsv[0]);
    const double sectors = (hue < kTurn ? hue : 0) * kPerSector;
    // On the x87 a truncating conversion loads the control word twice a pixel, which some
    // placements of this code take four times longer than all the rest of the pixel; GCC's code
    // counts the sector instead, with the same results (rounding can take a hue just short of a
    // turn to 6). Under clang, counting moves which of these doubles stay in registers at the
    // x87's precision, and so some results.
    int sector = 0;
    if constexpr (kCountsSectors) {
      for (int whole = 1; whole <= 6; ++whole) sector += sectors >= whole;
    } else {
      sector = static_cast<int>(sectors);
    }
    const double fraction = sectors - sector;
    const double saturation = levelOf(hsv[1]) * kPerFullScale<T>;
    const auto dimmed = [&](double share) {
      return truncatedSample<T>((1 - share * saturation) * levelOf(value));
    };
    switch (sector) {
      case 0: return {value, dimmed(1 - fraction), dimmed(1)};
      case 1: return {dimmed(fraction), value, dimmed(1)};
      case 2: return {dimmed(1), value, dimmed(1 - fraction)};
      case 3: return {dimmed(1), dimmed(fraction), value};
      case 4: return {dimmed(1 - fraction), dimmed(1), value};
      default: return {value, dimmed(1), dimmed(fraction)};
    }
  }
};

}  // namespace
}  // namespace zem

using namespace zem;

void ownRGB2HSV(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertFromRgb<RgbToHsv>({"ownRGB2HSV", kModule}, "HSV",
                           {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                            srcPlaneHeight, dstPlaneHeight});
}

void ownHSV2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<HsvToRgb>({"ownHSV2RGB", kModule},
                         {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                          srcPlaneHeight, dstPlaneHeight});
}
