// Between RGB and CIE XYZ. The offsets of the 32-bit forms move black to the lowest sample.
#include "models.h"

namespace zem {
namespace {

// Converts pixels between RGB and CIE XYZ with a 3 by 3 matrix in each direction. Overloads on the
// sample type pick the arithmetic: fixed point for unsigned samples, double with offsets for
// signed 32-bit ones, and single-precision weights summed in double for floats. The exported
// functions pass the functor to the shared converters.
constexpr char kModule[] = "ownxyz";

// Half a unit, so that the shift that follows rounds to nearest.
constexpr Triple<int> kRounding{kFixedHalf, kFixedHalf, kFixedHalf};

struct RgbToXyz {
  template <std::unsigned_integral T>
  Triple<T> operator()(Triple<T> rgb) const {
    // In units of 1/16384. The last row adds up to 17839, so 8-bit white comes to 278 before
    // shiftedSamples stores it.
    constexpr Matrix<int> kWeights{{{6758, 5859, 2956}, {3484, 11717, 1182}, {317, 1953, 15569}}};
    return shiftedSamples<T>(transformed(kWeights, rgb, kRounding));
  }

  Triple<int32_t> operator()(Triple<int32_t> rgb) const {
    // Each is 2 to the power 31 times the row's sum less 1: the first row adds up to 0.950456, the
    // second to 1, which needs no offset.
    constexpr Triple<double> kOffsets{-106394929.85651207, 0, 190597763.694592};
    return truncatedSamples<int32_t>(transformed(kRgbToXyz, rgb, kOffsets));
  }

  Triple<float> operator()(Triple<float> rgb) const {
    constexpr Matrix<float> kWeights = singlePrecision(kRgbToXyz);
    return truncatedSamples<float>(transformed<double>(kWeights, rgb));
  }
};

struct XyzToRgb {
  // Only the top 8 bits of each sample count, so that the products fit 32 bits.
  template <std::unsigned_integral T>
  Triple<T> operator()(Triple<T> xyz) const {
    constexpr Matrix<int> kWeights{
        {{53092, -25185, -8168}, {-15880, 30736, 681}, {912, -3343, 17323}}};
    // 0 for 8-bit samples and 8 for 16-bit ones. 53092 * 65535 would overflow an int.
    constexpr int kDropped = 8 * (sizeof(T) - 1);
    const Triple<int> top{xyz[0] >> kDropped, xyz[1] >> kDropped, xyz[2] >> kDropped};
    // Shifting by 8 bits less brings a 16-bit result back to full scale.
    return shiftedSamples<T>(transformed(kWeights, top, kRounding), kFractionBits - kDropped);
  }

  Triple<int32_t> operator()(Triple<int32_t> xyz) const {
    constexpr Triple<double> kOffsets{439790694.0994415, -111044279.08821273, -195600605.13649487};
    return truncatedSamples<int32_t>(transformed(kXyzToRgb, xyz, kOffsets));
  }

  Triple<float> operator()(Triple<float> xyz) const {
    // Written out here, not rounded from kXyzToRgb as the other direction does with its matrix.
    constexpr Matrix<float> kWeights{{{3.240479f, -1.537150f, -0.498535f},
                                      {-0.969256f, 1.875992f, 0.041556f},
                                      {0.055648f, -0.204043f, 1.057311f}}};
    return truncatedSamples<float>(transformed<double>(kWeights, xyz));
  }
};

}  // namespace
}  // namespace zem

using namespace zem;

void ownRGB2XYZ(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertFromRgb<RgbToXyz>({"ownRGB2XYZ", kModule}, "XYZ",
                           {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                            srcPlaneHeight, dstPlaneHeight});
}

void ownXYZ2RGB(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData, int srcRowStep,
                int height, int width, int dstRowStep, int srcPlaneHeight, int dstPlaneHeight) {
  convertToRgb<XyzToRgb>({"ownXYZ2RGB", kModule},
                         {src, dst, srcData, dstData, srcRowStep, height, width, dstRowStep,
                          srcPlaneHeight, dstPlaneHeight});
}
