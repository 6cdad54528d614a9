// The yardstick, and copying and logic.
#include <cstring>

#include "support.h"

namespace zem::bench {
namespace {

// Times a plain memcpy beside zemCopy and zemAnd; memcpy's items are the bytes of imageSize, the
// others' are pixels.
void copyMemory(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst->imageSize,
          [&] { std::memcpy(dst->imageData, src->imageData, dst->imageSize); });
}
BENCHMARK(copyMemory)->Name("memcpy");

void copy_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  measure(state, dst.pixels(), [&] { zemCopy(src, dst); });
}
BENCHMARK(copy_8u);

void and_1u(benchmark::State& state) {
  // The regions start at bits 3 and 5, so the operands align neither with each other nor with dst.
  // Eight spare columns suffice: 5 + 1024 is within 1032.
  const Image a{ZEM_DEPTH_1U, 1, kSide + 8}, b{ZEM_DEPTH_1U, 1, kSide + 8}, dst{ZEM_DEPTH_1U};
  a->roi = zemCreateROI(0, 3, 0, kSide, kSide);
  b->roi = zemCreateROI(0, 5, 0, kSide, kSide);
  measure(state, dst.pixels(), [&] { zemAnd(a, b, dst); });
}
BENCHMARK(and_1u);

}  // namespace
}  // namespace zem::bench
