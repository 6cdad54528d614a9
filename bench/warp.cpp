// Warps.
#include "support.h"

namespace zem::bench {
namespace {

void rotateAboutCentre(benchmark::State& state, int channels) {
  const Image src{ZEM_DEPTH_8U, channels}, dst{ZEM_DEPTH_8U, channels};
  constexpr double kCentre = (kSide - 1) / 2.0, kCos = 0.8660254037844387, kSin = 0.5;
  double coeffs[2][3]{{kCos, kSin, 0}, {-kSin, kCos, 0}};
  zemGetRotateShift(kCentre, kCentre, 30, &coeffs[0][2], &coeffs[1][2]);
  measure(state, dst.pixels(), [&] { zemWarpAffine(src, dst, coeffs, ZEM_INTER_LINEAR); });
}
BENCHMARK_CAPTURE(rotateAboutCentre, , 1)->Name("affine_linear_8u");
BENCHMARK_CAPTURE(rotateAboutCentre, , 4)->Name("affine_linear_8u_c4");

}  // namespace
}  // namespace zem::bench
