// The FIR engine and cross-correlation.
#include "support.h"

namespace zem::bench {
namespace {

// Times SepFir and NormCrossCorr called directly, with SetROI run on their images beforehand.
void sepfir7_8u(benchmark::State& state) {
  const Image src{ZEM_DEPTH_8U}, dst{ZEM_DEPTH_8U};
  SetROI(src);
  SetROI(dst);
  // The taps sum to 64 = 2^6, matching the 6 in both kernels.
  int taps[] = {1, 6, 15, 20, 15, 6, 1};
  const ZemConvKernel across{7, 1, 3, 0, taps, 6}, down{1, 7, 0, 3, taps, 6};
  RCkernel* row = CreateRCkernel(src, 0, 0, &across);
  RCkernel* column = CreateRCkernel(src, 0, 1, &down);
  measure(state, dst.pixels(), [&] { SepFir(src, dst, row, column); });
  DeleteRCkernel(row);
  DeleteRCkernel(column);
}
BENCHMARK(sepfir7_8u);

void ncc16_8u(benchmark::State& state) {
  const Image tpl{ZEM_DEPTH_8U, 1, 16}, src{ZEM_DEPTH_8U, 1, 512}, dst{ZEM_DEPTH_8U, 1, 512};
  SetROI(src);
  SetROI(dst);
  measure(state, dst.pixels(), [&] {
    // Each pass works on a fresh copy of the header that shares tpl's samples, so only the copy's
    // ROI is freed.
    ZemImage copy = *tpl;
    SetROI(&copy);
    // Sets the status that measure reads after its loop.
    if (NormCrossCorr(&copy, src, dst) != ZEM_OK) zemSetErrStatus(ZEM_ERR_FAILED);
    PostProcessTemplate(&copy, tpl);
    zemDeallocate(&copy, ZEM_FREE_ROI);
  });
}
BENCHMARK(ncc16_8u);

}  // namespace
}  // namespace zem::bench
