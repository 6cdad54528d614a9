// Between RGB and luma with two colour differences, stored as Y, Cb, Cr.
#include "models.h"

namespace zem {
namespace {

// Converts pixels between RGB and luma with two colour differences, in integer, double or mixed
// arithmetic according to the sample type. Unsigned and float samples keep a zero difference at
// mid-range, while signed 32-bit samples have it at 0 and need no offset. The exported functions
// hand the functors to the shared converters.
constexpr char kModule[] = "ownycrcb";

struct RgbToYCbCr {
  static constexpr Matrix<double> kWeights{
      {{0.299, 0.587, 0.114}, {-0.1687359, -0.331264, 0.5}, {0.5, -0.41868759, -0.08131241}}};

  // The differences are taken from the rounded luma.
  Triple<uint8_t> operator()(Triple<uint8_t> rgb) const {
    // Holds no rounding half, so the differences round down while the luma rounds to nearest.
    constexpr int kCentre = 128 << kFractionBits;
    const auto [r, g, b] = rgb;
    // Red (255, 0, 0) gives 1257182, a luma of 76. The differences then come to 85 and 255.
    const int fixedLuma = 4898 * r + 9617 * g + 1867 * b + kFixedHalf;
    const int luma = fixedLuma >> kFractionBits;
    return shiftedSamples<uint8_t>(
        {fixedLuma, (b - luma) * 9246 + kCentre, (r - luma) * 11686 + kCentre});
  }

  Triple<uint16_t> operator()(Triple<uint16_t> rgb) const {
    constexpr int kCentre = 32768 << kFractionBits;
    // The first row adds up to exactly 16384 and the others to 0, so a grey keeps its value as
    // luma and gets 32768 for both differences.
    constexpr Matrix<int> kFixed{{{4899, 9617, 1868}, {-2765, -5427, 8192}, {8192, -6860, -1332}}};
    return shiftedSamples<uint16_t>(transformed<int>(kFixed, rgb, {kFixedHalf, kCentre, kCentre}));
  }

  Triple<int32_t> operator()(Triple<int32_t> rgb) const {
    // Black survives without an offset because the luma weights add up to 1.
    return truncatedSamples<int32_t>(transformed<double>(kWeights, rgb));
  }

  Triple<float> operator()(Triple<float> rgb) const {
    constexpr Matrix<float> kSingle = singlePrecision(kWeights);
    return truncatedSamples<float>(transformed<double>(kSingle, rgb, {0, 0.5, 0.5}));
  }
};

struct YCbCrToRgb {
  // Here the differences count from the exact middle of the range, such as 127.5.
  template <std::unsigned_integral T>
  Triple<T> operator()(Triple<T> pixel) const {
    // Equals evenWeight * (difference - kHighest / 2) without a fraction, which is why the weight
    // must be even. For 8 bits, 22970 with 255 gives 2928675, or 178 after the shift.
    const auto weighted = [](int evenWeight, int difference) {
      return evenWeight * difference - evenWeight / 2 * kHighest<T>;
    };
    const auto [y, cb, cr] = pixel;
    return {saturate<T>(y + (weighted(22970, cr) >> kFractionBits)),
            saturate<T>(y - ((weighted(11700, cr) + weighted(5638, cb)) >> kFractionBits)),
            saturate<T>(y + (weighted(29032, cb) >> kFractionBits))};
  }

  Triple<int32_t> operator()(Triple<int32_t> pixel) const {
    constexpr Matrix<double> kWeights{{{1, 0, 1.4019999991573},
                                       {1, -0.34413629776123, -0.71413631643017},
                                       {1, 1.7720000660742, 0}}};
    return truncatedSamples<int32_t>(transformed<double>(kWeights, pixel));
  }

  // Not a matrix: a weight of 0 would spread an infinite difference to every channel.
  Triple<float> operator()(Triple<float> pixel) const {
    // Cuts off negative values but sets no upper limit. A NaN fails the comparison and passes
    // through.
    const auto lifted = [](double value) { return static_cast<float>(value < 0 ? 0 : value); };
    const auto [y, cb, cr] = levelsOf(pixel);
    // The constants take out the 0.5 at which the differences are centred: 0.701 is half of 1.402,
    // and 0.5291363 is half the sum of green's two weights.
    return {lifted(y + 1.402f * cr - 0.701f),
            lifted(y - 0.3441363f * cb - 0.7141363f * cr + 0.5291363f),
            lifted(y + 1.772f * cb - 0.886f)};
  }
};

}  // namespace
}  // namespace zem

using namespace zem;

void ownRGB2YCrCb(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                  int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertFromRgb<RgbToYCbCr>({"ownRGB2YCrCb", kModule}, "YCr",
                             {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                              srcPlaneHeight, dstPlaneHeight});
}

void ownYCrCb2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                  int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<YCbCrToRgb>({"ownYCrCb2RGB", kModule},
                           {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                            srcPlaneHeight, dstPlaneHeight});
}
