// Arithmetic and comparison.
#include "support.h"

namespace zem::bench {
namespace {

// Times addition, subtraction of a constant and comparison on 1024 x 1024 images. The images are
// made and filled before the timed loop, so only the calls count.
void add_8u(benchmark::State& state) {
  const Image a{ZEM_DEPTH_8U}, b{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemAdd(a, b, dst); });
}
BENCHMARK(add_8u);

void subs_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemSubtractS(src, dst, 37, 0); });
}
BENCHMARK(subs_8u);

// Half of the pixels, at random.
void subs_masked_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U}, mask{ZEM_DEPTH_1U};
  src->maskROI = mask;
  measure(state, dst.pixels(), [&] { zemSubtractS(src, dst, 37, 0); });
  // The mask is declared after src and so destroyed before it; src must not still point to it when
  // its own destructor runs.
  src->maskROI = nullptr;
}
BENCHMARK(subs_masked_8u);

void less_8u(benchmark::State& state) {
  const Image a{ZEM_DEPTH_8U}, b{ZEM_DEPTH_8U}, res{ZEM_DEPTH_1U};
  measure(state, res.pixels(), [&] { zemLess(a, b, res); });
}
BENCHMARK(less_8u);

}  // namespace
}  // namespace zem::bench
