// The one row loop of all colour models. A model is a functor from one pixel to another.
#pragma once

#include <array>
#include <cstring>

#include "checks.h"
#include "colorroutines.h"
#include "views.h"

namespace zem {

template <class T>
using Triple = std::array<T, 3>;

// ---- The scale of a sample: from 0 for black to kFullScale for white ----

template <Sample T>
constexpr double kBlack = std::is_integral_v<T> ? double{kLowest<T>} : 0;
template <Sample T>
constexpr double kFullScale = std::is_integral_v<T> ? kHighest<T> - kBlack<T> : 1;

template <Sample T>
double levelOf(T sample) {
  return sample - kBlack<T>;
}

template <Sample T>
Triple<double> levelsOf(Triple<T> pixel) {
  return {levelOf(pixel[0]), levelOf(pixel[1]), levelOf(pixel[2])};
}

// The same in integers.
template <std::integral T>
uint32_t wholeLevelOf(T sample) {
  return static_cast<uint32_t>(sample) - static_cast<uint32_t>(kLowest<T>);
}

// The samples nearest to three levels.
template <Sample T>
Triple<T> roundedSamples(double first, double second, double third) {
  return {saturateRounded<T>(first + kBlack<T>), saturateRounded<T>(second + kBlack<T>),
          saturateRounded<T>(third + kBlack<T>)};
}

// ---- Matrices ----

template <class T>
using Matrix = Triple<Triple<T>>;

// The BT.709 primaries with the white point D65.
constexpr Matrix<double> kRgbToXyz{{{0.412453, 0.357580, 0.180423},
                                    {0.212671, 0.715160, 0.072169},
                                    {0.019334, 0.119193, 0.950227}}};
constexpr Matrix<double> kXyzToRgb{{{3.2404813432005, -1.5371515162713, -0.49853632616889},
                                    {-0.96925494999657, 1.8759900014899, 0.041555926558293},
                                    {0.055646639135177, -0.20404133836651, 1.0573110696453}}};

// matrix * pixel + offsets, computed as Sums.
template <class Sum, class Weight, class T>
constexpr Triple<Sum> transformed(const Matrix<Weight>& matrix, Triple<T> pixel,
                                  Triple<Sum> offsets = {}) {
  const auto row = [&](int k) {
    return Sum(matrix[k][0]) * pixel[0] + Sum(matrix[k][1]) * pixel[1] +
           Sum(matrix[k][2]) * pixel[2] + offsets[k];
  };
  return {row(0), row(1), row(2)};
}

// ---- Blocks and rows ----

// Where three channels of a block lie. A gray block repeats its only one.
struct ColorChannels {
  Triple<void*> first{};
  ptrdiff_t stride = 1;  // samples from pixel to pixel
  ptrdiff_t rowStep = 0;

  template <Sample T>
  Triple<T*> row(ptrdiff_t y) const {
    const auto at = [&](void* start) {
      return reinterpret_cast<T*>(static_cast<uint8_t*>(start) + y * rowStep);
    };
    return {at(first[0]), at(first[1]), at(first[2])};
  }

  template <Sample T>
  ColorChannels fromColumn(ptrdiff_t x) const {
    const Triple<T*> start = row<T>(0);
    return {{start[0] + x * stride, start[1] + x * stride, start[2] + x * stride}, stride, rowStep};
  }
};

inline ptrdiff_t pixelStrideOf(const ZemImage& layout) {
  return isPlanar(layout) ? 1 : layout.nChannels;
}

inline ColorChannels grayChannel(const ZemImage& layout, void* data, int rowStep) {
  return {{data, data, data}, pixelStrideOf(layout), rowStep};
}

inline ColorChannels planeChannels(void* data, int rowStep, int planeHeight) {
  ColorChannels planes{{}, 1, rowStep};
  ownSetPlanePtr(rowStep, planeHeight, data, &planes.first[0], &planes.first[1], &planes.first[2]);
  return planes;
}

// In the order in which they are stored.
inline ColorChannels storedChannels(const ZemImage& layout, void* data, int rowStep,
                                    int planeHeight) {
  if (isPlanar(layout)) return planeChannels(data, rowStep, planeHeight);
  const View view = viewOfBlock(layout, data, rowStep, planeHeight);
  return {{view.data, view.channel(1).data, view.channel(2).data}, layout.nChannels, rowStep};
}

// As red, green and blue.
inline ColorChannels rgbChannels(const ZemImage& layout, void* data, int rowStep, int planeHeight) {
  ColorChannels rgb{{}, pixelStrideOf(layout), rowStep};
  ownSetRGBPtr(&layout, rowStep, planeHeight, data, &rgb.first[0], &rgb.first[1], &rgb.first[2]);
  return rgb;
}

struct ColorBlock {
  ColorChannels src;
  ColorChannels dst;
  Size size;
};

// A pixel is read whole before it is written, so the rows may be the same. `model` gives one
// sample or three.
template <Sample T, class Model>
void convertColorRow(Triple<T*> src, ptrdiff_t srcStride, Triple<T*> dst, ptrdiff_t dstStride,
                     int width, Model model) {
  for (ptrdiff_t x = 0; x < width; ++x) {
    const ptrdiff_t from = x * srcStride;
    const auto result = model(Triple<T>{src[0][from], src[1][from], src[2][from]});
    for (size_t c = 0; c < result.size(); ++c) dst[c][x * dstStride] = result[c];
  }
}

template <Sample T, class Model>
void convertColorRows(const ColorBlock& block, Model model) {
  for (int y = 0; y < block.size.height; ++y) {
    convertColorRow<T>(block.src.row<T>(y), block.src.stride, block.dst.row<T>(y), block.dst.stride,
                       block.size.width, model);
  }
}

// Serves 8U, 16U and 32S, and 32F too if the model takes floats.
template <class Model>
void convertColors(const Reporter& report, int depth, const ColorBlock& block, Model model) {
  if (depth == ZEM_DEPTH_8U) return convertColorRows<uint8_t>(block, model);
  if (depth == ZEM_DEPTH_16U) return convertColorRows<uint16_t>(block, model);
  if (depth == ZEM_DEPTH_32S) return convertColorRows<int32_t>(block, model);
  if constexpr (std::is_invocable_v<Model, Triple<float>>) {
    if (depth == ZEM_DEPTH_32F) return convertColorRows<float>(block, model);
    report(ZEM_ERR_BAD_ARG, "Error input depth. 32F, 32S ,16U,8U are valid now");
  } else {
    report(ZEM_ERR_BAD_ARG, "Error input depth. 32S,16U,8U are valid now");
  }
}

// ---- Workers ----

// The arguments of an OwnColorWorker.
struct ColorCall {
  const ZemImage* src;
  ZemImage* dst;
  void* srcData;
  void* dstData;
  int srcRowStep;
  int height;
  int width;
  int dstRowStep;
  int srcPlaneHeight;
  int dstPlaneHeight;

  ColorBlock fromRgb() const {
    return {rgbChannels(*src, srcData, srcRowStep, srcPlaneHeight),
            storedChannels(*dst, dstData, dstRowStep, dstPlaneHeight),
            {width, height}};
  }
  ColorBlock toRgb() const {
    return {storedChannels(*src, srcData, srcRowStep, srcPlaneHeight),
            rgbChannels(*dst, dstData, dstRowStep, dstPlaneHeight),
            {width, height}};
  }
};

using ModelName = char[4];

inline void markModel(ZemImage& image, const ModelName& name) {
  std::memcpy(image.colorSpace, name, sizeof name);
  std::memcpy(image.channelSeq, name, sizeof name);
}

template <class Model>
void convertFromRgb(const Reporter& report, const ModelName& name, const ColorCall& call) {
  // The source's channel order is read first, since it may be the record that gets the name.
  const ColorBlock block = call.fromRgb();
  markModel(*call.dst, name);
  convertColors(report, call.src->depth, block, Model{});
}

template <class Model>
void convertToRgb(const Reporter& report, const ColorCall& call) {
  convertColors(report, call.src->depth, call.toRgb(), Model{});
}

}  // namespace zem
