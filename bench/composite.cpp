// Alpha compositing.
#include "support.h"

namespace zem::bench {
namespace {

// Times one compositing call on two four-channel images, each made with channel 4 as its alpha,
// into a third.
void over_8u_c4(benchmark::State& state) {
  const Image a{ZEM_DEPTH_8U, 4, kSide, 4}, b{ZEM_DEPTH_8U, 4, kSide, 4};
  const Image dst{ZEM_DEPTH_8U, 4, kSide, 4};
  measure(state, dst.pixels(), [&] {
    zemAlphaComposite(a, b, dst, ZEM_COMPOSITE_OVER, nullptr, nullptr, nullptr, 1, 0);
  });
}
BENCHMARK(over_8u_c4);

}  // namespace
}  // namespace zem::bench
