// The sums of a float kernel along one row, in single precision.
#include "convlines.h"
#include "vectorfloat.h"

namespace zem::simd {
namespace {

constexpr int kLanes = Floats::kLanes;

// The nine values lie row by row and are applied in that order, without flipping the kernel.
// kPixelStep is the distance in floats between neighbouring taps, so each of the three source rows
// must be readable for len + 2 * kPixelStep floats.
template <int kPixelStep>
[[gnu::flatten]] void convolve3x3(const void* src, int srcStep, void* dstRow, int len,
                                  const float* values, const uint8_t* mask) {
  constexpr int kSide = 3, kTaps = kSide * kSide;
  Floats taps[kTaps];
  std::transform(values, values + kTaps, taps, Floats::splat);
  const auto sumsAt = [&](ptrdiff_t i, auto load) {
    Floats rows[kSide];
    for (int row = 0; row < kSide; ++row) {
      const float* samples = rowBelow<float>(src, row, srcStep) + i;
      const Floats* tap = taps + row * kSide;
      // With a kPixelStep of 3, the sum for sample 0 reads floats 0, 3 and 6 of each row, which
      // keeps the channels apart.
      rows[row] = tap[0] * load(samples) + tap[1] * load(samples + kPixelStep) +
                  tap[2] * load(samples + 2 * kPixelStep);
    }
    return rows[0] + rows[1] + rows[2];
  };
  const auto loadFour = [](const float* from) { return Floats::load(from); };
  // The same sum for one sample, rounded as the lanes round: left to itself, the compiler does one
  // lane on the x87, in extended precision.
  const auto sumAt = [&](ptrdiff_t i) {
    float rows[kSide];
    for (int row = 0; row < kSide; ++row) {
      const float* samples = rowBelow<float>(src, row, srcStep) + i;
      const float* tap = values + row * kSide;
      const auto product = [&](int k) {
        return roundedTo<float>(tap[k] * samples[k * kPixelStep]);
      };
      // Float addition is not associative, so the grouping must stay that of sumsAt: the first two
      // products, then the third, and the rows likewise. Otherwise a sample's result would depend
      // on whether it fell in a whole vector or in the rest.
      rows[row] = roundedTo<float>(roundedTo<float>(product(0) + product(1)) + product(2));
    }
    return roundedTo<float>(roundedTo<float>(rows[0] + rows[1]) + rows[2]);
  };

  auto* dst = static_cast<float*>(dstRow);
  ptrdiff_t i = 0;
  if (mask) {
    for (; i <= len - kLanes; i += kLanes) {
      // There is one mask byte for each sample, not for each pixel, and any nonzero byte selects.
      const Floats selected = greater(Floats::load(mask + i), Floats::zero());
      if (topBits(selected) == 0) continue;
      // Lanes that are not selected get back the value just read from dst. A block with none
      // selected was skipped above, before any sum was formed.
      select(selected, sumsAt(i, loadFour), Floats::load(dst + i)).store(dst + i);
    }
  } else {
    for (; i <= len - kLanes; i += kLanes) sumsAt(i, loadFour).store(dst + i);
  }
  for (; i < len; ++i) {
    if (!mask || mask[i]) dst[i] = sumAt(i);
  }
}

// Adds one row of a kernel.
void addTaps(float* work, int len, const float* taps, int count, const float* samples,
             ptrdiff_t pixelStep) {
  // Four vectors share each tap.
  constexpr int kVectors = 4;
  ptrdiff_t i = 0;
  for (; i <= len - kVectors * kLanes; i += kVectors * kLanes) {
    // The sums start from what work holds and stay in vectors over all the taps, so work is read
    // and written once for each block.
    Floats sums[kVectors];
    for (int v = 0; v < kVectors; ++v) sums[v] = Floats::load(work + i + v * kLanes);
    for (int k = 0; k < count; ++k) {
      const Floats tap = Floats::splat(taps[k]);
      const float* under = samples + i + k * pixelStep;
      for (int v = 0; v < kVectors; ++v) sums[v] = sums[v] + tap * Floats::load(under + v * kLanes);
    }
    for (int v = 0; v < kVectors; ++v) sums[v].store(work + i + v * kLanes);
  }
#if defined(__i386__) && !defined(__clang__)
  // GCC for i386 forms a lone lane's products on the x87, rounded in the x87's mode, and the rest
  // of a row keeps that here.
  for (; i < len; ++i) {
    // The one sample fills every lane, and only the first lane is stored.
    Floats sum = Floats::splat(work[i]);
    for (int k = 0; k < count; ++k) {
      sum = sum + Floats::splat(taps[k]) * Floats::splat(samples[i + k * pixelStep]);
    }
    sum.store(work + i, 1);
  }
#else
  // The rest a vector at a time, the last one in part: each lane is a sample's own sum, rounded
  // as above.
  for (; i < len; i += kLanes) {
    // With four lanes and a len of 21, the blocks above cover 16 samples, the first pass here four
    // and the last pass one. The partial loads and the partial store keep that pass within the
    // row.
    const int lanes = int(std::min<ptrdiff_t>(kLanes, len - i));
    Floats sum = Floats::load(work + i, lanes);
    for (int k = 0; k < count; ++k) {
      sum = sum + Floats::splat(taps[k]) * Floats::load(samples + i + k * pixelStep, lanes);
    }
    sum.store(work + i, lanes);
  }
#endif
}

}  // namespace
}  // namespace zem::simd

using namespace zem;
using namespace zem::simd;

// The sums are added to work, so the caller must set it before the call. Each sample gathers its
// taps one after another, row by row, whereas convolve3x3 sums each row first, so the two can
// differ in the last bits for the same kernel.
void ownsdConvolve32FVAJ(const void* src, int pixelStep, const OwnConvSlot* slot, int nRows,
                         int nCols, void* work, int len, int srcStep) {
  for (int row = 0; row < nRows; ++row) {
    addTaps(static_cast<float*>(work), len, slot->fValues + ptrdiff_t{row} * nCols, nCols,
            rowBelow<float>(src, row, srcStep), pixelStep);
  }
}

void ownsdConv32FC1K3VAJ(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolve3x3<1>(src, srcStep, dst, len, slot->fValues, nullptr);
}

// If maskRow is null, every sample is written, as in the form without a mask.
void ownsdConv32FC1K3MVAJ(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolve3x3<1>(src, srcStep, dst, len, slot->fValues, slot->maskRow);
}

// len counts floats, so a row of 10 pixels with three channels needs a len of 30.
void ownsdConv32FC3K3VAJ(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolve3x3<3>(src, srcStep, dst, len, slot->fValues, nullptr);
}

void ownsdConv32FC3K3MVAJ(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolve3x3<3>(src, srcStep, dst, len, slot->fValues, slot->maskRow);
}

// The Z forms forward their arguments unchanged and give the same results as the forms they call.
void ownsdZConv32FC1K3VAJ(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  ownsdConv32FC1K3VAJ(src, srcStep, dst, len, slot);
}

void ownsdZConv32FC1K3MVAJ(const void* src, int srcStep, void* dst, int len,
                           const OwnConvSlot* slot) {
  ownsdConv32FC1K3MVAJ(src, srcStep, dst, len, slot);
}

void ownsdZConv32FC3K3VAJ(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  ownsdConv32FC3K3VAJ(src, srcStep, dst, len, slot);
}

void ownsdZConv32FC3K3MVAJ(const void* src, int srcStep, void* dst, int len,
                           const OwnConvSlot* slot) {
  ownsdConv32FC3K3MVAJ(src, srcStep, dst, len, slot);
}
