// The colour twist in 16-bit weights and 32-bit sums.
#include "colorlines.h"
#include "vectorpixels.h"

namespace zem::simd {
namespace {

using Words = Vec<int16_t>;
using Ints = Vec<int32_t>;

// Each output channel k is (w0*a + w1*b + w2*c + constant) >> shift, clamped to T and only then
// moved by the block's offset. Nothing here adds a rounding term, so any rounding must already be
// part of the block's constants.
template <Lane T>
class Twist {
 public:
  // At most one of raise_ and lower_ is non-zero, so a signed offset becomes one saturating step
  // on unsigned lanes. Its magnitude must fit T, as the cast keeps only the low bits.
  Twist(const OwnTwistBlock& block, int shift)
      : raise_{V::splat(static_cast<T>(std::max(block.offset, 0)))},
        lower_{V::splat(static_cast<T>(std::max(-block.offset, 0)))},
        shift_{shift} {
    for (int k = 0; k < 3; ++k) {
      const int16_t* weights = block.weights[k];
      // 16-bit samples are multiplied as their distance from the middle of the range.
      const uint32_t middle = sizeof(T) == 1 ? 0 : 0x8000;
      // The products take signed words, where a sample of 40000 would read as -25536, so weigh
      // gets 40000 - 32768 = 7232. This term restores the rest: with a weight of 8192, 7232 * 8192
      // + 32768 * 8192 = 40000 * 8192. The arithmetic is unsigned, so negative weights wrap modulo
      // 2^32 and still give the right low bits.
      const uint32_t constant =
          block.constants[k] + middle * (weights[0] + weights[1] + weights[2]);
      rows_[k].firstTwo = interleaveLow(Words::splat(weights[0]), Words::splat(weights[1]));
      // The zero beside the third weight cancels the second copy of c that weigh pairs with it.
      rows_[k].third = interleaveLow(Words::splat(weights[2]), Words::zero());
      rows_[k].constant = Ints::splat(static_cast<int32_t>(constant));
    }
  }

  template <int kChannels>
  PixelGroup<T, kChannels> operator()(PixelGroup<T, kChannels> group) const {
    for (int half = 0; half < 2; ++half) {
      // All three inputs are copied out before the loop writes to the group, or the second output
      // would be computed from the first one's result.
      const V a = group.at(0, half), b = group.at(1, half), c = group.at(2, half);
      for (int k = 0; k < 3; ++k) {
        // Example with 8 bits: a shifted sum of 300 and an offset of -50 give 255 and then 205,
        // not 250.
        group.at(k, half) =
            subtractSaturated(addSaturated(channel(k, a, b, c), raise_.get()), lower_.get());
      }
    }
    return group;
  }

 private:
  using V = Vec<T>;

  // Under clang on i386 a plain copy of a vector from memory goes through general registers: the
  // weights are read whole.
  struct Row {
    Carried<int16_t> firstTwo;
    Carried<int16_t> third;
    Carried<int32_t> constant;
  };

  template <Lane Result>
  Vec<Result> weigh(const Row& row, Words a, Words b, Words c) const {
    const auto sums = [&](Words ab, Words cc) {
      return (multiplyAddPairs(ab, row.firstTwo.get()) + multiplyAddPairs(cc, row.third.get()) +
              row.constant.get()) >>
             shift_;
    };
    return narrowSaturated<Result>(sums(interleaveLow(a, b), interleaveLow(c, c)),
                                   sums(interleaveHigh(a, b), interleaveHigh(c, c)));
  }

  V channel(int k, V a, V b, V c) const {
    if constexpr (sizeof(T) == 1) {
      // Narrowing to signed words first loses nothing: what they clamp lies far outside 0 to 255
      // and ends at the same bound.
      return narrowSaturated<T>(weigh<int16_t>(rows_[k], widenLow(a), widenLow(b), widenLow(c)),
                                weigh<int16_t>(rows_[k], widenHigh(a), widenHigh(b), widenHigh(c)));
    } else {
      return weigh<T>(rows_[k], flipSign(a), flipSign(b), flipSign(c));
    }
  }

  std::array<Row, 3> rows_;
  Carried<T> raise_;
  Carried<T> lower_;
  int shift_;
};

template <Lane T>
void twistPlanes(const void* src, void* dst, int width, int shift, int srcPlaneSize,
                 int dstPlaneSize, const OwnTwistBlock& block) {
  using Group = PixelGroup<T, 3>;
  runMmx([=] {
    // Building the twist already makes vectors, so it happens inside runMmx, and once for all
    // blocks.
    const Twist<T> twist{block, shift};
    forEachBlock<Group::kPixels>(width, [&](ptrdiff_t x, auto count) {
      twist(Group::fromPlanes(static_cast<const T*>(src) + x, srcPlaneSize, count))
          .toPlanes(static_cast<T*>(dst) + x, dstPlaneSize, count);
    });
  });
}

// A fourth channel is stored back as it was.
template <Lane T, int kChannels>
void twistPixels(const void* src, void* dst, int width, int shift, const OwnTwistBlock& block) {
  using Group = PixelGroup<T, kChannels>;
  runMmx([=] {
    const Twist<T> twist{block, shift};
    forEachBlock<Group::kPixels>(width, [&](ptrdiff_t x, auto count) {
      T* const to = static_cast<T*>(dst) + kChannels * x;
      Group result = twist(Group::fromPixels(static_cast<const T*>(src) + kChannels * x, count));
      if constexpr (kChannels == 4) {
        // toPixels writes all four channels, so the destination's fourth is read first and put in
        // place of the source's.
        Group old = Group::fromPixels(to, count);
        for (int half = 0; half < 2; ++half) result.at(3, half) = old.at(3, half);
      }
      result.toPixels(to, count);
    });
  });
}

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

void ownColor_Twist_8U_Plane(const void* src, void* dst, int width, int scalingValue,
                             int srcPlaneSize, int dstPlaneSize, const OwnTwistBlock* block) {
  twistPlanes<uint8_t>(src, dst, width, scalingValue, srcPlaneSize, dstPlaneSize, *block);
}

void ownColor_Twist_16U_Plane(const void* src, void* dst, int width, int scalingValue,
                              int srcPlaneSize, int dstPlaneSize, const OwnTwistBlock* block) {
  twistPlanes<uint16_t>(src, dst, width, scalingValue, srcPlaneSize, dstPlaneSize, *block);
}

void ownColorTwist8UPixel(const void* src, void* dst, int count, int scalingValue, int nChannels,
                          const OwnTwistBlock* block) {
  const auto kernel = nChannels == 3 ? twistPixels<uint8_t, 3> : twistPixels<uint8_t, 4>;
  kernel(src, dst, count, scalingValue, *block);
}

void ownColor_Twist_16U_Pixel(const void* src, void* dst, int count, int scalingValue,
                              int nChannels, const OwnTwistBlock* block) {
  const auto kernel = nChannels == 3 ? twistPixels<uint16_t, 3> : twistPixels<uint16_t, 4>;
  // Here count is in samples, while ownColorTwist8UPixel takes pixels: 640 three-channel pixels
  // arrive as 1920.
  kernel(src, dst, count / nChannels, scalingValue, *block);
}
