// The rows of zemThreshold in plain code.
#include "thresholdrows.h"

namespace zem {
namespace {

// Strides count samples, not bytes, and a sample equal to the threshold gets the highest value.
template <Sample Src, Sample Dst>
void thresholdRun(const Src* src, ptrdiff_t srcStride, Dst* dst, ptrdiff_t dstStride, int count,
                  Src threshold) {
  // The highest value is the lowest with every bit flipped: so a sample's result flips all of them
  // or none, without a branch, which samples on both sides of the threshold mispredict.
  static_assert(kHighest<Dst> == static_cast<Dst>(~kLowest<Dst>));
  const auto result = [=](Src sample) {
    // The comparison gives 0 or 1, and negating it gives no bits or all bits: for int8_t, -128 ^ 0
    // stays -128 and -128 ^ -1 is 127; for uint8_t, 0 ^ -1 is cut to 255.
    return static_cast<Dst>(kLowest<Dst> ^ -static_cast<Dst>(sample >= threshold));
  };
  if (srcStride == 1 && dstStride == 1) {
    for (int i = 0; i < count; ++i) dst[i] = result(src[i]);
  } else {
    for (int i = 0; i < count; ++i) dst[i * dstStride] = result(src[i * srcStride]);
  }
}

// Writes only within the runs that forEachRun reports, so the other destination pixels keep their
// values.
template <Sample Src, Sample Dst>
void thresholdToSamples(const ThresholdBlock& block) {
  // Loses nothing, since the threshold lies in the range of Src.
  const auto threshold = static_cast<Src>(block.threshold);
  // If both sides are packed, a run of 10 pixels in 3 channels is one run of 30 samples; otherwise
  // each channel is walked with its own strides.
  const bool packed = block.src.isPacked(block.channels, sizeof(Src)) &&
                      block.dst.isPacked(block.channels, sizeof(Dst));
  for (int y = 0; y < block.size.height; ++y) {
    forEachRun(block.mask.row(y), block.size.width, [&](int x, int length) {
      const View src = block.src.at(x, y), dst = block.dst.at(x, y);
      if (packed) {
        return thresholdRun(src.row<Src>(0), 1, dst.row<Dst>(0), 1, length * block.channels,
                            threshold);
      }
      for (int c = 0; c < block.channels; ++c) {
        thresholdRun(src.channel(c).row<Src>(0), src.stride<Src>(), dst.channel(c).row<Dst>(0),
                     dst.stride<Dst>(), length, threshold);
      }
    });
  }
}

template <Sample Src>
void thresholdToBits(const ThresholdBlock& block) {
  const auto threshold = static_cast<Src>(block.threshold);
  const ptrdiff_t stride = block.src.stride<Src>();
  for (int c = 0; c < block.channels; ++c) {
    for (int y = 0; y < block.size.height; ++y) {
      const Src* src = block.src.channel(c).row<Src>(y);
      const auto reaches = [=](int x) { return src[x * stride] >= threshold; };
      packBits(block.dst.channel(c).bits(y), block.size.width, reaches, block.mask.row(y));
    }
  }
}

}  // namespace

// A 1-bit destination branches off before the second withIntegerType, which picks a whole sample
// type for Dst.
void thresholdBlock(const ThresholdBlock& block) {
  if (thresholdInVectors(block)) return;
  withIntegerType(block.srcDepth, [&]<Sample Src>() {
    if (block.dstDepth == ZEM_DEPTH_1U) return thresholdToBits<Src>(block);
    withIntegerType(block.dstDepth, [&]<Sample Dst>() { thresholdToSamples<Src, Dst>(block); });
  });
}

}  // namespace zem
