// The FIR line kernels of 1-bit images.
#include "masks.h"
#include "zem/fir.h"

namespace zem {
namespace {

// The wrapping sum of tap k times sampleAt(k).
template <class SampleAt>
int32_t windowSum(const RCkernel& kernel, SampleAt sampleAt) {
  const auto* taps = static_cast<const uint32_t*>(kernel.taps);
  uint32_t sum = 0;
  for (ptrdiff_t k = 0; k < kernel.nTaps; ++k) sum += taps[k] * static_cast<uint32_t>(sampleAt(k));
  return static_cast<int32_t>(sum);
}

int32_t columnSum(const RCkernel& kernel, View top) {
  return windowSum(kernel, [&](ptrdiff_t k) { return top.bits(k)[0]; });
}

template <class SumAt>
void storeBits(BitRow dst, MaskView mask, int count, const RCkernel& kernel, SumAt sumAt) {
  packBits(
      dst, count, [&](int x) { return sumAt(x) >> (kernel.shift & 31) > 0; }, mask.first);
}

}  // namespace
}  // namespace zem

using namespace zem;

void RowFIRn1u1uC1S(const void* src, int srcOffset, int, int, void* dst, int dstOffset, int,
                    const unsigned char* mask, int maskBit, int count, const RCkernel* rcKernel) {
  const ConstBitRow row = bitRowAt(src, srcOffset);
  storeBits(bitRowAt(dst, dstOffset), viewOfMask(mask, maskBit, 0), count, *rcKernel,
            [&](int x) { return windowSum(*rcKernel, [&](ptrdiff_t k) { return row[x + k]; }); });
}

void ColFIRn1u1uC1S(const void* src, int srcOffset, int srcStep, int, void* dst, int dstOffset, int,
                    const unsigned char* mask, int maskBit, int count, const RCkernel* rcKernel) {
  const View rows = viewOfBits(src, srcOffset, srcStep);
  storeBits(bitRowAt(dst, dstOffset), viewOfMask(mask, maskBit, 0), count, *rcKernel,
            [&](int x) { return columnSum(*rcKernel, rows.at(x, 0)); });
}

void nmsColFIRn1u32sC1S(const void* src, int srcOffset, int srcStep, int, void* dst, int dstOffset,
                        int, const unsigned char*, int, int count, const RCkernel* rcKernel) {
  const View rows = viewOfBits(src, srcOffset, srcStep);
  int32_t* sums = static_cast<int32_t*>(dst) + dstOffset;
  for (int x = 0; x < count; ++x) sums[x] = columnSum(*rcKernel, rows.at(x, 0));
}

void RowFIRn32s1uC1S(const void* src, int srcOffset, int, int, void* dst, int dstOffset, int,
                     const unsigned char* mask, int maskBit, int count, const RCkernel* rcKernel) {
  const int32_t* sums = static_cast<const int32_t*>(src) + srcOffset;
  storeBits(bitRowAt(dst, dstOffset), viewOfMask(mask, maskBit, 0), count, *rcKernel,
            [&](int x) { return windowSum(*rcKernel, [&](ptrdiff_t k) { return sums[x + k]; }); });
}
