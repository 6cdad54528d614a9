// Zoom and the two decimations.
#include "support.h"

namespace zem::bench {
namespace {

// Times doubling and halving between sides of 512 and 1024, the ratios being given as pairs such
// as 2, 1 and 1, 2. Items are destination pixels, so a halving counts 512 x 512, a quarter of what
// its source holds.
void zoomTwice(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U, 1, kSide / 2}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemZoom(src, dst, 2, 1, 2, 1, ZEM_INTER_LINEAR); });
}
BENCHMARK(zoomTwice)->Name("zoom2_linear_8u");

void halveByArea(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U, 1, kSide / 2};
  measure(state, dst.pixels(), [&] { zemDecimate(src, dst, 1, 2, 1, 2, ZEM_INTER_SUPER); });
}
BENCHMARK(halveByArea)->Name("decimate2_super_8u");

void halveWithBlur(benchmark::State& state, int interpolation) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U, 1, kSide / 2};
  measure(state, dst.pixels(), [&] { zemDecimateBlur(src, dst, 1, 2, 1, 2, interpolation, 3, 3); });
}
// The capture's own name can stay empty because Name replaces the whole generated name.
BENCHMARK_CAPTURE(halveWithBlur, , ZEM_INTER_LINEAR)->Name("decimate2_blur_linear_8u");
BENCHMARK_CAPTURE(halveWithBlur, , ZEM_INTER_CUBIC)->Name("decimate2_blur_cubic_8u");

}  // namespace
}  // namespace zem::bench
