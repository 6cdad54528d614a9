// Arithmetic with a constant. A request whose result needs no arithmetic goes to a logical
// operation, before any header is checked.
#include "kernels.h"
#include "x87control.h"
#include "zem/arithmetic.h"

using namespace zem;

namespace {

bool isUnsignedSample(int depth) { return depth == ZEM_DEPTH_8U || depth == ZEM_DEPTH_16U; }

// The highest sample less the lowest, for 8 or 16 bits.
int spanOf(int depth) { return (1 << bitsPerSample(depth)) - 1; }

// Beyond these limits every result saturates anyway.
int limitSubtrahend(int value, bool flip, int depth) {
  // Other depths get their value back unchanged. The unsigned 8 and 16 bit depths have had their
  // extremes turned into logical operations by zemSubtractS before this is called.
  if (depth != ZEM_DEPTH_8S && depth != ZEM_DEPTH_16S) return value;
  // For 8S, s - 255 is at most -128 and s + 255 at least 127, so -255 to 255 is enough. Flipped, v
  // - s reaches 127 for every s from v = 254 on, and -128 from v = -256 down, so the range moves
  // by -1.
  const int centre = flip ? -1 : 0;
  return std::clamp(value, centre - spanOf(depth), centre + spanOf(depth));
}

template <Sample T>
void multiplyByConstant(const Block& block, int value) {
  // Beyond these limits every product but 0 saturates anyway.
  const int64_t limit = std::max<int64_t>(kHighest<T>, -int64_t{kLowest<T>});
  // The clamp is done in 64 bits because the negated lowest 32-bit value does not fit an int. For
  // 8S the range is -128 to 128: a value of 1000 becomes 128, and 1 * 128 still saturates to 127
  // while -1 * 128 gives -128.
  const auto factor = static_cast<Product<T>>(std::clamp<int64_t>(value, kLowest<T>, limit));
  mapSamples<T>(block, [factor](T a) { return saturate<T>(factor * a); });
}

}  // namespace

void zemMultiplyS(const ZemImage* srcImage, ZemImage* dstImage, int value) {
  const FullPrecision precision;
  const Reporter report{"zemMultiplyS", "zemmuls"};
  if (!srcImage) return report(ZEM_ERR_BAD_ARG, "srcImage==0");
  const int depth = srcImage->depth;
  if (depth == ZEM_DEPTH_32F) {
    return report(ZEM_ERR_BAD_ARG, "For processing depth 32F use function zemMultiplySFP");
  }
  if (depth == ZEM_DEPTH_1U) return zemAndS(srcImage, dstImage, value);
  // With unsigned samples a factor below 1 gives products of 0 or less, which all saturate to 0.
  // ANDing with 0 writes that directly, and multiplyByConstant then meets only positive factors
  // for these depths.
  if (!isSigned(depth) && value < 1) return zemAndS(srcImage, dstImage, 0);
  mapImage(report, srcImage, dstImage, [value](const Block& block) {
    withIntegerType(block.depth, [&]<Sample T>() { multiplyByConstant<T>(block, value); });
  });
}

void zemSubtractS(const ZemImage* srcImage, ZemImage* dstImage, int value, int flip) {
  const FullPrecision precision;
  const Reporter report{"zemSubtractS", "zemsubs"};
  if (!srcImage) return report(ZEM_ERR_BAD_ARG, "srcImage==0");
  const int depth = srcImage->depth;
  const bool flipped = flip != 0;
  if (depth == ZEM_DEPTH_32F) {
    return report(ZEM_ERR_BAD_ARG, "For processing depth 32F use function zemSubtractSFP");
  }
  if (depth == ZEM_DEPTH_1U) {
    // s - 0 is s and 1 - s its inverse; s - 1 and 0 - s saturate to 0.
    const int bit = value & 1;
    return (bit != 0) == flipped ? zemXorS(srcImage, dstImage, bit)
                                 : zemAndS(srcImage, dstImage, 0);
  }
  if (isUnsignedSample(depth)) {
    const int highest = spanOf(depth);
    // For 8U, highest is 255: s - 255 and 0 - s are never above 0, so the result is all zeros.
    if (flipped ? value <= 0 : value >= highest) return zemAndS(srcImage, dstImage, 0);
    // At the other end s + 255 is at least 255, and 510 - s is at least 255 even for s = 255.
    // ORing with -1 sets every bit, which is the highest unsigned sample.
    if (flipped ? value >= 2 * highest : value <= -highest) return zemOrS(srcImage, dstImage, -1);
  }
  const SubtractConstant op{limitSubtrahend(value, flipped, depth), flipped};
  mapImage(report, srcImage, dstImage,
           [op](const Block& block) { subtractConstantBlock(block, op); });
}

void zemRShiftS(const ZemImage* srcImage, ZemImage* dstImage, unsigned int nShift) {
  const FullPrecision precision;
  const Reporter report{"zemRShiftS", "zemrshs"};
  if (!srcImage) return report(ZEM_ERR_BAD_ARG, "srcImage==0");
  // A shift by 0 is a plain copy, made by XOR with 0 whatever the depth.
  if (nShift == 0) return zemXorS(srcImage, dstImage, 0);
  const int depth = srcImage->depth;
  const unsigned bits = bitsPerSample(depth);
  if (nShift >= bits && !isSigned(depth)) return zemAndS(srcImage, dstImage, 0);
  // Shifting by the full width or more is undefined in C++, so the count stops at bits - 1. For 8S
  // a shift of 20 becomes 7, which leaves -1 for negative samples and 0 for the others, as a
  // longer shift would.
  const ShiftRight op{static_cast<int>(std::min(nShift, bits - 1))};
  mapImage(
      report, srcImage, dstImage, [op](const Block& block) { shiftBlock(block, op); },
      depth == ZEM_DEPTH_32F ? "This function does not support depth 32F" : nullptr);
}
