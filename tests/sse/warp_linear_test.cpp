// The SSE build's bilinear sampling of runs of single-precision positions, 16-bit and float.
#include <cmath>

#include "support/fixture.h"

namespace {

template <class T>
using Plain = void(const T* src, int srcStep, int srcSpacing, T* dst, int dstSpacing, int nChannels,
                   int lastX, int lastY, const float* coords, int n);
template <class T>
using Checked = void(const T* src, int srcStep, int srcSpacing, T* dst, int dstSpacing,
                     int nChannels, int xMin, int yMin, int xMax, int yMax, const float* xs,
                     const float* ys, int n);

}  // namespace

extern "C" {
Plain<uint16_t> owndVectLinearPixel16U, owndVectLinearPlane16U;
Plain<float> owndVectLinearPixel32F, owndVectLinearPlane32F;
Checked<uint16_t> owndVectLinearPixel16Uc, owndVectLinearPlane16Uc;
Checked<float> owndVectLinearPixel32Fc, owndVectLinearPlane32Fc;
}

namespace zem::test {
namespace {

float single(float value) { return roundedTo<float>(value); }

// How the samples of a run lie: pixel order with its pixel steps, or planes.
struct Shape {
  int channels, srcPixelStep, dstPixelStep;
  bool planar = false;

  // The pixels that fit one vector, three or four channels with a pixel step of 3 or 4 in both
  // images, are blended as a + f (b - a); every other layout as a (1 - f) + b f.
  bool blendsDifferences() const {
    const bool sameSteps = !planar && srcPixelStep == dstPixelStep;
    return sameSteps &&
           ((channels == 3 && srcPixelStep <= 4) || (channels == 4 && srcPixelStep == 4));
  }
};

struct Bounds {
  int x0, y0, x1, y1;
};

constexpr int kWidth = 7, kHeight = 5, kPoints = 11;

// One step at a time in single precision, where s10 lies right of s00 and s01 below it: either
// ((1 - fx) s00 + fx s10) (1 - fy) + ((1 - fx) s01 + fx s11) fy, or with each blend of a and b by
// f as a + f (b - a).
template <class T>
float interpolated(const std::vector<T>& src, const Shape& shape, Bounds bounds, float x, float y,
                   int c) {
  const auto sample = [&](int column, int row) -> float {
    if (shape.planar) return src[(c * kHeight + row) * kWidth + column];
    return src[(row * kWidth + column) * shape.srcPixelStep + c];
  };
  const int ix = std::min(static_cast<int>(x), bounds.x1 - 1);
  const int iy = std::min(static_cast<int>(y), bounds.y1 - 1);
  const float fx = single(x - ix), fy = single(y - iy);
  const auto blend = [&](float a, float b, float f) {
    if (shape.blendsDifferences()) return single(a + single(f * single(b - a)));
    return single(single(a * single(1 - f)) + single(b * f));
  };
  const auto across = [&](int row) { return blend(sample(ix, row), sample(ix + 1, row), fx); };
  return blend(across(iy), across(iy + 1), fy);
}

template <class T>
T stored(float value) {
  if constexpr (std::is_floating_point_v<T>) {
    return value;
  } else {
    return static_cast<T>(std::nearbyint(std::clamp(value, 0.0F, 65535.0F)));
  }
}

template <class T>
void expectModel(const Shape& shape, bool checked, Plain<T>* plain, Checked<T>* bounded) {
  const int srcSpacing = shape.planar ? kWidth * kHeight : shape.srcPixelStep;
  const int dstSpacing = shape.planar ? kPoints : shape.dstPixelStep;
  std::vector<T> src(kWidth * kHeight * (shape.planar ? shape.channels : shape.srcPixelStep));
  for (T& sample : src) {
    sample =
        static_cast<T>(std::is_floating_point_v<T> ? randomReal(-1000, 1000) : randomInt(0, 65535));
  }
  const Bounds bounds =
      checked ? Bounds{1, 1, kWidth - 2, kHeight - 1} : Bounds{0, 0, kWidth - 1, kHeight - 1};
  std::vector<float> coords(2 * kPoints);
  for (int k = 0; k < kPoints; ++k) {
    coords[k] = float(randomReal(bounds.x0, bounds.x1));
    coords[kPoints + k] = float(randomReal(bounds.y0, bounds.y1));
  }
  // The last column and row, and a whole position.
  coords[1] = float(bounds.x1);
  coords[kPoints + 2] = float(bounds.y1);
  coords[3] = 2;
  coords[kPoints + 3] = 2;
  if (checked) {
    coords[4] = float(bounds.x1) + 0.001F;
    coords[kPoints + 5] = NAN;
  }

  constexpr T kUntouched = 77;
  std::vector<T> dst(kPoints * (shape.planar ? shape.channels : shape.dstPixelStep), kUntouched);
  if (checked) {
    bounded(src.data(), kWidth * (shape.planar ? 1 : shape.srcPixelStep), srcSpacing, dst.data(),
            dstSpacing, shape.channels, bounds.x0, bounds.y0, bounds.x1, bounds.y1, coords.data(),
            coords.data() + kPoints, kPoints);
  } else {
    plain(src.data(), kWidth * (shape.planar ? 1 : shape.srcPixelStep), srcSpacing, dst.data(),
          dstSpacing, shape.channels, bounds.x1, bounds.y1, coords.data(), kPoints);
  }

  for (int k = 0; k < kPoints; ++k) {
    const float x = coords[k], y = coords[kPoints + k];
    const bool skipped = checked && (k == 4 || k == 5);
    for (int c = 0; c < (shape.planar ? shape.channels : dstSpacing); ++c) {
      const T result = dst[shape.planar ? c * dstSpacing + k : k * dstSpacing + c];
      const T expected = skipped || c >= shape.channels
                             ? kUntouched
                             : stored<T>(interpolated(src, shape, bounds, x, y, c));
      EXPECT_EQ(result, expected) << "point " << k << " at " << x << ", " << y << ", channel " << c;
    }
  }
}

TEST(WarpLinear, WeighsEachLayoutInItsOrder) {
  const Shape shapes[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3},       {3, 4, 4},
                          {4, 4, 4}, {3, 4, 3}, {1, 0, 0, true}, {3, 0, 0, true}};
  for (const Shape& shape : shapes) {
    for (const bool checked : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << shape.channels << " channels, steps " << shape.srcPixelStep << " and "
                   << shape.dstPixelStep << (shape.planar ? ", planes" : "")
                   << (checked ? ", checked" : ""));
      for (int trial = 0; trial < 20; ++trial) {
        if (shape.planar) {
          expectModel<uint16_t>(shape, checked, owndVectLinearPlane16U, owndVectLinearPlane16Uc);
          expectModel<float>(shape, checked, owndVectLinearPlane32F, owndVectLinearPlane32Fc);
        } else {
          expectModel<uint16_t>(shape, checked, owndVectLinearPixel16U, owndVectLinearPixel16Uc);
          expectModel<float>(shape, checked, owndVectLinearPixel32F, owndVectLinearPixel32Fc);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zem::test
