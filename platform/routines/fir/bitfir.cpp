// The FIR line kernels of 1-bit images.
#include <utility>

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

// The row pass over column sums. For the loop over a window's taps GCC adds vectors, behind tests
// that a short kernel never passes; they took registers from the scalar loop, which then spilled,
// and three taps ran 1.1 times as long as in plain code. A kernel of a few taps has the loop
// unrolled, which leaves nothing to vectorise; longer ones gain from the vectors. Wrapping sums
// come out the same in any order.
template <int kTaps>
void storeSumsOfFew(BitRow dst, MaskView mask, int count, const RCkernel& kernel,
                    const int32_t* sums) {
  const auto* taps = static_cast<const uint32_t*>(kernel.taps);
  storeBits(dst, mask, count, kernel, [&](int x) {
    return [&]<int... kTap>(std::integer_sequence<int, kTap...>) {
      return static_cast<int32_t>(
          (uint32_t{0} + ... + (taps[kTap] * static_cast<uint32_t>(sums[x + kTap]))));
    }
    (std::make_integer_sequence<int, kTaps>{});
  });
}

constexpr int kFewTaps = 7;

void storeSums(BitRow dst, MaskView mask, int count, const RCkernel& kernel, const int32_t* sums) {
  const auto few = [&]<int... kCount>(std::integer_sequence<int, kCount...>) {
    return ((kernel.nTaps == kCount + 1 &&
             (storeSumsOfFew<kCount + 1>(dst, mask, count, kernel, sums), true)) ||
            ...);
  };
  if (few(std::make_integer_sequence<int, kFewTaps>{})) return;
  storeBits(dst, mask, count, kernel,
            [&](int x) { return windowSum(kernel, [&](ptrdiff_t k) { return sums[x + k]; }); });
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
  storeSums(bitRowAt(dst, dstOffset), viewOfMask(mask, maskBit, 0), count, *rcKernel,
            static_cast<const int32_t*>(src) + srcOffset);
}
