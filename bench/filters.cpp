// Convolution, blur, and the rank and fixed filters.
#include <numeric>

#include "support.h"

namespace zem::bench {
namespace {

// Times convolutions, square-window filters and fixed filters, each between two images of one
// size. Kernels are created before measure and deleted after it, so the figures hold only the
// filtering. Functions with extra parameters serve several benchmarks, each registered with its
// own arguments and name.
void convolve(benchmark::State& state, int side, int shift) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  int taps[25];
  // The taps run from -2 to 22. A 3 x 3 kernel takes the first nine, whose sum of 18 is near 2^4;
  // a 5 x 5 kernel takes all 25, with a sum of 250, near 2^8. A side above 5 would need a longer
  // array.
  std::iota(std::begin(taps), std::end(taps), -2);
  ZemConvKernel* kernel = zemCreateConvKernel(side, side, side / 2, side / 2, taps, shift);
  measure(state, dst.pixels(), [&] { zemConvolve2D(src, dst, &kernel, 1, ZEM_COMBINE_SUM); });
  zemDeleteConvKernel(kernel);
}
BENCHMARK_CAPTURE(convolve, 3, 3, 4)->Name("conv3_8u");
BENCHMARK_CAPTURE(convolve, 5, 5, 8)->Name("conv5_8u");

void conv3_32f(benchmark::State& state) {
  const Image src{ZEM_DEPTH_32F}, dst{ZEM_DEPTH_32F};
  // The signs are mixed and the sum is 1.1. The taps are no product of a row and a column.
  const float taps[] = {0.1f, -0.2f, 0.3f, 0.4f, 0.5f, -0.6f, 0.7f, 0.8f, -0.9f};
  ZemConvKernelFP* kernel = zemCreateConvKernelFP(3, 3, 1, 1, taps);
  measure(state, dst.pixels(), [&] { zemConvolve2DFP(src, dst, &kernel, 1, ZEM_COMBINE_SUM); });
  zemDeleteConvKernelFP(kernel);
}
BENCHMARK(conv3_32f);

// The filters passed in must have exactly zemBlur's signature. For an odd side, side / 2 is the
// centre: 15 gives 7, with seven samples on either side.
void squareWindow(benchmark::State& state, decltype(zemBlur)* filter, int side) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { filter(src, dst, side, side, side / 2, side / 2); });
}
BENCHMARK_CAPTURE(squareWindow, blur15, zemBlur, 15)->Name("blur15_8u");
BENCHMARK_CAPTURE(squareWindow, blur63, zemBlur, 63)->Name("blur63_8u");
BENCHMARK_CAPTURE(squareWindow, median3, zemMedianFilter, 3)->Name("median3_8u");
BENCHMARK_CAPTURE(squareWindow, median5, zemMedianFilter, 5)->Name("median5_8u");
BENCHMARK_CAPTURE(squareWindow, max7, zemMaxFilter, 7)->Name("max7_8u");

// Medians of three samples of a row, between images of one size, whose rows lie alike in their
// pages. Budget: 40 generic, 12 SSE.
void median3x1_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemMedianFilter(src, dst, 3, 1, 1, 0); });
}
BENCHMARK(median3x1_8u);

void gauss5_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_5X5); });
}
BENCHMARK(gauss5_8u);

void gauss5_32s(benchmark::State& state) {
  const Image src{ZEM_DEPTH_32S}, dst{ZEM_DEPTH_32S};
  measure(state, dst.pixels(), [&] { zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_5X5); });
}
BENCHMARK(gauss5_32s);

// Budgets: 60 generic and 40 SSE for 32F, 130 and 60 for 32S.
void gaussian3(benchmark::State& state, int depth) {
  const Image src{depth}, dst{depth};
  measure(state, dst.pixels(), [&] { zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_3X3); });
}
BENCHMARK_CAPTURE(gaussian3, 32f, ZEM_DEPTH_32F)->Name("gauss3_32f");
BENCHMARK_CAPTURE(gaussian3, 32s, ZEM_DEPTH_32S)->Name("gauss3_32s");

}  // namespace
}  // namespace zem::bench
