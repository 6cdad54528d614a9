// How the SSE build makes and samples positions in single precision.
#pragma once

#include "../mmx/form.h"

namespace zem::warp {

// Bilinear sampling at n positions: n x values and then n y values. Steps count samples, and a
// spacing is that of the pixels or of the planes. The checked routines skip the positions outside
// their bounds; the others limit them to 0..last.
template <Sample T>
using VectLinear = void(const T* src, int srcStep, int srcSpacing, T* dst, int dstSpacing,
                        int nChannels, int lastX, int lastY, const float* coords, int n);
template <Sample T, class... Coordinates>
using VectLinearChecked = void(const T* src, int srcStep, int srcSpacing, T* dst, int dstSpacing,
                               int nChannels, int xMin, int yMin, int xMax, int yMax,
                               Coordinates..., int n);

extern "C" {

VectLinear<uint8_t> owndVectLinearPixel8U, owndVectLinearPlane8U;
VectLinear<uint16_t> owndVectLinearPixel16U, owndVectLinearPlane16U;
VectLinear<float> owndVectLinearPixel32F, owndVectLinearPlane32F;
VectLinearChecked<uint8_t, const float*> owndVectLinearPixel8Uc, owndVectLinearPlane8Uc;
VectLinearChecked<uint16_t, const float*, const float*> owndVectLinearPixel16Uc,
    owndVectLinearPlane16Uc;
VectLinearChecked<float, const float*, const float*> owndVectLinearPixel32Fc,
    owndVectLinearPlane32Fc;

// For k below n, coords[k] is about (x0 + k xStep) / (d0 + k dStep), and coords[n + k] likewise
// from y0. The sums advance four pixels at a time, so their rounding errors add up along a row.
void ownWarpPC(float* coords, int n, float d0, float dStep, float x0, float xStep, float y0,
               float yStep);

}  // extern "C"

// formatSlot of a format.
template <class Format, class T = typename Format::Type>
constexpr int kFormatSlot = 2 * (sizeof(T) / 2) + std::is_same_v<Format, Plane<T>>;

Kernel<BilinearMap>* bilinearNearestKernel(Bounds bounds, int slot);

// Moves the positions that rounding has taken just outside `low`..`high` back onto the edge, and
// then counts all from `origin`.
void settlePositions(float* positions, int count, double low, double high, int origin);

// Counts the positions from `origin`, exactly for those at or beyond it.
void shiftPositions(float* positions, int count, int origin);

// Its positions lie in the job's work memory, the y values after the x values.
struct SseForm : MmxForm {
  using MmxForm::locate;

  static Positions<float> locate(const PerspectiveMap& map, Run run, void* work) {
    auto* const coords = static_cast<float*>(work);
    const auto start = [&](int row) {
      return static_cast<float>(map.form<double>(row, run.x, run.y));
    };
    const auto step = [&](int row) { return static_cast<float>(map.c[row][0]); };
    ownWarpPC(coords, run.count, start(2), step(2), start(0), step(0), start(1), step(1));
    return {coords, coords + run.count, run.count};
  }

  template <class Sampler, Bounds kBounds>
  static void sample(const Source& source, Positions<float> positions, View dst) {
    sampleAs<kBounds>(Sampler{}, source, positions, dst);
  }

 private:
  // Only a checked kernel settles positions onto the region's edges, and it does so in any window.
  // A trusted one samples them where they are, as the other builds do: a window of its own, such
  // as tiles give it, must not move them.
  static Source countFromWindow(Source source, Positions<float> positions, Bounds bounds) {
    const Box window = source.window;
    if (bounds == kTrusted && window.x0 == 0 && window.y0 == 0) return source;
    if (bounds == kChecked) {
      settle(source, positions, window.x0, window.y0);
    } else {
      shiftPositions(const_cast<float*>(positions.x), positions.count, window.x0);
      shiftPositions(const_cast<float*>(positions.y), positions.count, window.y0);
    }
    const Position origin{double(window.x0), double(window.y0)};
    source.window = {0, 0, window.x1 - window.x0, window.y1 - window.y0};
    source.lowest = source.lowest - origin;
    source.highest = source.highest - origin;
    return source;
  }

  static void settle(const Source& source, Positions<float> positions, int x0, int y0) {
    settlePositions(const_cast<float*>(positions.x), positions.count, source.lowest.x,
                    source.highest.x, x0);
    settlePositions(const_cast<float*>(positions.y), positions.count, source.lowest.y,
                    source.highest.y, y0);
  }

  // Nearest and cubic samplers take positions counted from the image, as in the other builds, and
  // count their indices from the window after rounding. A nearest position that lies exactly
  // halfway then goes to the same pixel in any window: counted from an odd origin, it would round
  // to the other side.
  template <Bounds kBounds, class Sampler>
  static void sampleAs(Sampler, const Source& source, Positions<float> positions, View dst) {
    if constexpr (kBounds == kChecked) settle(source, positions, 0, 0);
    MmxForm::sample<Sampler, kBounds>(source, positions, dst);
  }

  // The vector kernels take positions counted from the window's first pixel.
  template <Bounds kBounds, class Format>
  static void sampleAs(Linear<Format>, const Source& image, Positions<float> positions, View dst) {
    const Source source = countFromWindow(image, positions, kBounds);
    using T = typename Format::Type;
    constexpr int kSlot = kFormatSlot<Format>;
    const auto call = [&](auto* routine, auto... rest) {
      const auto spacing = [](const View& view) {
        return (kSlot % 2 != 0 ? view.channelStep : view.pixelStep) / ptrdiff_t{sizeof(T)};
      };
      routine(source.view.row<T>(0), source.view.rowStep / ptrdiff_t{sizeof(T)},
              spacing(source.view), dst.row<T>(0), spacing(dst), source.channels, rest...,
              positions.count);
    };
    if constexpr (kBounds == kTrusted) {
      call(std::get<kSlot>(std::make_tuple(owndVectLinearPixel8U, owndVectLinearPlane8U,
                                           owndVectLinearPixel16U, owndVectLinearPlane16U,
                                           owndVectLinearPixel32F, owndVectLinearPlane32F)),
           source.window.x1, source.window.y1, positions.x);
    } else {
      // Whatever a conversion under the caller's rounding mode and x87 precision gives, the
      // bounds stay in the window.
      const auto inside = [](double bound, int last) {
        return std::clamp(saturateRounded<int>(bound), 0, last);
      };
      const Box box{
          inside(source.lowest.x, source.window.x1), inside(source.lowest.y, source.window.y1),
          inside(source.highest.x, source.window.x1), inside(source.highest.y, source.window.y1)};
      auto* const routine = std::get<kSlot>(std::make_tuple(
          owndVectLinearPixel8Uc, owndVectLinearPlane8Uc, owndVectLinearPixel16Uc,
          owndVectLinearPlane16Uc, owndVectLinearPixel32Fc, owndVectLinearPlane32Fc));
      if constexpr (sizeof(T) == 1) {
        call(routine, box.x0, box.y0, box.x1, box.y1, positions.x);
      } else {
        call(routine, box.x0, box.y0, box.x1, box.y1, positions.x, positions.y);
      }
    }
  }
};

}  // namespace zem::warp
