// Scaling between floats and the other 8- and 16-bit depths.
#include "scalelines.h"

using namespace zem;
using namespace zem::simd;

namespace {

// Scales first and adds the offset afterwards, in single precision: with scale 2 and offset 1, a
// sample of 200 becomes 401. No limits are applied to the result, unlike in the kernels that take
// minVal and maxVal.
template <Sample T>
void toFloats(const void* src, void* dst, double offset, double scale, int count) {
  const Floats added = Floats::splat(static_cast<float>(offset)),
               factor = Floats::splat(static_cast<float>(scale));
  // The same `lanes` goes to the load and to the store, so a block writes as many floats as it
  // read samples.
  forEachBlock<Floats::kLanes>(count, [=](ptrdiff_t i, auto lanes) {
    (Floats::load(static_cast<const T*>(src) + i, lanes) * factor + added)
        .store(static_cast<float*>(dst) + i, lanes);
  });
}

}  // namespace

// The limits, offset and scale travel together in FloatsToIntegers; the type given to convertRun
// selects the destination depth.
void ownScaleFP32f8s(const void* src, void* dst, float minVal, float maxVal, double offset,
                     double scale, const int* buf) {
  FloatsToIntegers{minVal, maxVal, offset, scale}.convertRun<int8_t>(src, dst, buf[0]);
}

void ownScaleFP32f16u(const void* src, void* dst, float minVal, float maxVal, double offset,
                      double scale, const int* buf) {
  FloatsToIntegers{minVal, maxVal, offset, scale}.convertRun<uint16_t>(src, dst, buf[0]);
}

void ownScaleFP32f16s(const void* src, void* dst, float minVal, float maxVal, double offset,
                      double scale, const int* buf) {
  FloatsToIntegers{minVal, maxVal, offset, scale}.convertRun<int16_t>(src, dst, buf[0]);
}

void ownScaleFP8u32f(const void* src, void* dst, double offset, double scale, const int* buf) {
  toFloats<uint8_t>(src, dst, offset, scale, buf[0]);
}

// The signed type matters here: a byte of 0xFF enters the scaling as -1, where the unsigned kernel
// takes it as 255.
void ownScaleFP8s32f(const void* src, void* dst, double offset, double scale, const int* buf) {
  toFloats<int8_t>(src, dst, offset, scale, buf[0]);
}

void ownScaleFP16u32f(const void* src, void* dst, double offset, double scale, const int* buf) {
  toFloats<uint16_t>(src, dst, offset, scale, buf[0]);
}

// As with bytes, the bits 0xFFFF are -1 here and 65535 in the unsigned kernel.
void ownScaleFP16s32f(const void* src, void* dst, double offset, double scale, const int* buf) {
  toFloats<int16_t>(src, dst, offset, scale, buf[0]);
}
