// The Fourier and cosine transforms.
#include "support.h"

namespace zem::bench {
namespace {

// Both benchmarks build their one-channel float images before they call measure, so that the
// lambda holds nothing but the forward transform.
void fft_512_32f(benchmark::State& state) {
  const Image src{ZEM_DEPTH_32F, 1, 512}, dst{ZEM_DEPTH_32F, 1, 512};
  measure(state, dst.pixels(), [&] { zemRealFft2D(src, dst, ZEM_FFT_FORWARD); });
}
BENCHMARK(fft_512_32f);

void dct_512_32f(benchmark::State& state) {
  const Image src{ZEM_DEPTH_32F, 1, 512}, dst{ZEM_DEPTH_32F, 1, 512};
  measure(state, dst.pixels(), [&] { zemDCT2D(src, dst, ZEM_DCT_FORWARD); });
}
BENCHMARK(dct_512_32f);

}  // namespace
}  // namespace zem::bench
