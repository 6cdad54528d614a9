// Arithmetic and comparison.
#include "support.h"

namespace zem::bench {
namespace {

void add_8u(benchmark::State& state) {
  const Image a{ZEM_DEPTH_8U}, b{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemAdd(a, b, dst); });
}
BENCHMARK(add_8u);

void less_8u(benchmark::State& state) {
  const Image a{ZEM_DEPTH_8U}, b{ZEM_DEPTH_8U}, res{ZEM_DEPTH_1U};
  measure(state, res.pixels(), [&] { zemLess(a, b, res); });
}
BENCHMARK(less_8u);

}  // namespace
}  // namespace zem::bench
