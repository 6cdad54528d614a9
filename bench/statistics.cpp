// Moments, histograms, thresholds and norms.
#include <array>
#include <numeric>

#include "support.h"

namespace zem::bench {
namespace {

void histogram_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U};
  std::array<int, 257> keys, counts;
  std::iota(keys.begin(), keys.end(), 0);
  ZemLut table{keys.size(), keys.data(), counts.data(), nullptr, 0};
  ZemLut* tables[] = {&table};
  measure(state, src.pixels(), [&] { zemComputeHisto(src, tables); });
}
BENCHMARK(histogram_8u);

void threshold_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemThreshold(src, dst, 100); });
}
BENCHMARK(threshold_8u);

// One moment whose power in x is the higher, on an image far larger than the caches.
// Budget: 60 generic, 40 SSE.
void moment10_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U, 1, 4096};
  measure(state, src.pixels(), [&] { benchmark::DoNotOptimize(zemSpatialMoment(src, 1, 0)); });
}
BENCHMARK(moment10_8u);

void norm_l2_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U};
  measure(state, src.pixels(), [&] { zemNorm(src, nullptr, ZEM_NORM_L2); });
}
BENCHMARK(norm_l2_8u);

}  // namespace
}  // namespace zem::bench
