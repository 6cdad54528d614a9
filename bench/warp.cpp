// Warps.
#include "support.h"

namespace zem::bench {
namespace {

// Each benchmark sets up its images and geometry first and hands measure a lambda with only the
// warp in it. The affine warp takes a matrix, the perspective warp four corner points, and the
// remap two maps of source coordinates.
void rotateAboutCentre(benchmark::State& state, int channels) {
  const Image src{ZEM_DEPTH_8U, channels}, dst{ZEM_DEPTH_8U, channels};
  constexpr double kCentre = (kSide - 1) / 2.0, kCos = 0.8660254037844387, kSin = 0.5;
  double coeffs[2][3]{{kCos, kSin, 0}, {-kSin, kCos, 0}};
  // Fills the third column, zero until now, so that the picture turns about its centre instead of
  // the origin. The angle must match kCos and kSin.
  zemGetRotateShift(kCentre, kCentre, 30, &coeffs[0][2], &coeffs[1][2]);
  measure(state, dst.pixels(), [&] { zemWarpAffine(src, dst, coeffs, ZEM_INTER_LINEAR); });
}
BENCHMARK_CAPTURE(rotateAboutCentre, , 1)->Name("affine_linear_8u");
BENCHMARK_CAPTURE(rotateAboutCentre, , 4)->Name("affine_linear_8u_c4");

void perspective_linear_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  const double quad[4][2]{{100, 50}, {950, 10}, {1000, 1010}, {20, 900}};
  measure(state, dst.pixels(),
          [&] { zemWarpPerspectiveQ(src, dst, quad, ZEM_WARP_TO_ROI, ZEM_INTER_LINEAR); });
}
BENCHMARK(perspective_linear_8u);

// A slight shear and shrink.
void remap_linear_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U}, xMap{ZEM_DEPTH_32F}, yMap{ZEM_DEPTH_32F};
  for (int i = 0; i < kSide * kSide; ++i) {
    const auto [y, x] = std::div(i, kSide);
    // Indexing by i alone needs map rows without padding. At x = 100, y = 10 the maps hold 90.7
    // and 14.
    reinterpret_cast<float*>(xMap->imageData)[i] = 0.9F * x + 0.07F * y;
    reinterpret_cast<float*>(yMap->imageData)[i] = 0.05F * x + 0.9F * y;
  }
  measure(state, dst.pixels(), [&] { zemRemap(src, xMap, yMap, dst, ZEM_INTER_LINEAR); });
}
BENCHMARK(remap_linear_8u);

}  // namespace
}  // namespace zem::bench
