// Colour models.
#include "support.h"

namespace zem::bench {
namespace {

// Times RGB to gray and RGB to HSV on 8-bit images of 1024 x 1024, where a pixel counts once
// whatever its channels.
void rgb2gray_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U, 3}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemColorToGray(src, dst); });
}
BENCHMARK(rgb2gray_8u);

void rgb2hsv_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U, 3}, dst{ZEM_DEPTH_8U, 3};
  measure(state, dst.pixels(), [&] { zemRGB2HSV(src, dst); });
}
BENCHMARK(rgb2hsv_8u);

}  // namespace
}  // namespace zem::bench
