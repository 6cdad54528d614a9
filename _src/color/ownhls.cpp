// Between RGB and hue, lightness and saturation.
#include "models.h"

namespace zem {
namespace {

// Converts pixels in both directions between RGB and hue, lightness and saturation, for integer
// samples. The exported functions pack their arguments and hand a functor to the shared
// converters, which apply it to the pixels. Both functors compute in double and come back to
// samples at the end.
constexpr char kModule[] = "ownhls";

struct RgbToHls {
  template <std::integral T>
  Triple<T> operator()(Triple<T> rgb) const {
    const T top = std::max(std::max(rgb[0], rgb[1]), rgb[2]);
    const T least = std::min(std::min(rgb[0], rgb[1]), rgb[2]);
    // Grey has no hue, and the divisions below would meet a spread of 0, for black even 0 / 0.
    if (top == least) return {kLowest<T>, top, kLowest<T>};
    const double spread = levelOf(top) - levelOf(least);
    const double sum = levelOf(top) + levelOf(least);
    // For 8-bit (200, 100, 50) the spread is 150 and the sum 250, so the divisor is min(250, 260)
    // and the saturation 0.6, stored as 153.
    const double saturation = spread / std::min(sum, 2 * kFullScale<T> - sum);
    return {hueSampleOf(rgb, top, spread), sampleInRange<T>(sum / 2),
            sampleInRange<T>(saturation * kFullScale<T>)};
  }
};

// How green varies with the hue. Red is a third of a turn ahead of it, and blue a third behind.
double hueCurve(double hue, double low, double high) {
  // Climbs over the first sector, stays high for two, falls over the fourth and stays low for the
  // rest.
  if (hue < kSector) return (high - low) * hue * kPerSector + low;
  if (hue < 3 * kSector) return high;
  if (hue < 4 * kSector) return (high - low) * (4 * kSector - hue) * kPerSector + low;
  return low;
}

struct HlsToRgb {
  template <std::integral T>
  Triple<T> operator()(Triple<T> hls) const {
    if (hls[2] == kLowest<T>) return {hls[1], hls[1], hls[1]};
    const double l = levelOf(hls[1]) * kPerFullScale<T>;
    const double s = levelOf(hls[2]) * kPerFullScale<T>;
    // With l = 0.75 and s = 0.5, high is 0.875 and low 0.625, evenly about l.
    const double high = l > 0.5 ? (l + s) - s * l : (s + 1) * l;
    const double low = (l + l) - high;
    const auto channel = [&](double hue) {
      return truncatedSample<T>(hueCurve(hue, low, high) * kFullScale<T>);
    };
    const double hue = hueOf(hls[0]);
    const double ahead = hue + kTurn / 3;
    const double behind = hue - kTurn / 3;
    // hueCurve does not wrap: a negative hue would take its first branch and give a value below
    // low.
    return {channel(ahead > kTurn ? ahead - kTurn : ahead), channel(hue),
            channel(behind < 0 ? behind + kTurn : behind)};
  }
};

}  // namespace
}  // namespace zem

using namespace zem;

void ownRGB2HLS(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertFromRgb<RgbToHls>({"ownRGB2HLS", kModule}, "HLS",
                           {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                            srcPlaneHeight, dstPlaneHeight});
}

void ownHLS2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<HlsToRgb>({"ownHLS2RGB", kModule},
                         {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                          srcPlaneHeight, dstPlaneHeight});
}
