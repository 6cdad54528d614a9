// The arithmetic of float scaling. Every step is rounded to a 24-bit significand by hand, so that
// all targets agree. On the x87 that needs each step formed in full first, so the arithmetic runs
// with all 64 bits of precision, whatever precision the caller has set.
#include "scaling.h"

#include <array>
#include <cmath>

#include "x87control.h"

namespace zem {
namespace {

// Rounds to a float's precision, but not to its range.
template <std::floating_point Real>
double to24Bits(Real value) {
  // Outside a float's normal range a plain rounding would give infinity or drop bits. There the
  // fraction is rounded apart from its exponent: 1e39 splits into about 0.735 and 130, and ldexp
  // joins them again in a double.
  const Real magnitude = std::abs(value);
  if ((magnitude >= FLT_MIN && magnitude <= FLT_MAX) || value == 0) return roundedTo<float>(value);
  int exponent = 0;
  const double fraction = roundedTo<float>(std::frexp(value, &exponent));
  return std::ldexp(fraction, exponent);
}

// Rounds twice, after the product and after the sum, and both must stay to match the other
// targets. The product of a 24-bit scale and a float has at most 48 significant bits, which a
// double holds; with a 32-bit integer it can need 56, hence the long double.
template <Sample T>
double mapped(T sample, const Scaling& scaling) {
  // A type in which the product is exact.
  using Product = std::conditional_t<std::is_same_v<T, int32_t>, long double, double>;
  return to24Bits(to24Bits(static_cast<Product>(sample) * scaling.scale) + scaling.offset);
}

template <Sample T>
T toInteger(float sample, const Scaling& scaling) {
  // Written as a negation so that NaN also takes this branch and becomes the lowest value. A
  // sample equal to maxVal is not cut off below but goes through the map.
  if (!(sample >= scaling.minVal)) return kLowest<T>;
  if (sample > scaling.maxVal) return kHighest<T>;
  return saturateRounded<T>(mapped(sample, scaling));
}

// numerator / 255, rounded to seven significant decimal digits.
constexpr float sevenDigits(int numerator) {
  // Zero must return here, since the loop below would never end for it. Negative numerators mirror
  // the positive ones, so both signs round alike.
  if (numerator <= 0) return numerator == 0 ? 0 : -sevenDigits(-numerator);
  // The power grows until the quotient has seven digits. For numerator 1 it stops at 10^9, where
  // the quotient is 3921568; rounding gives 3921569, and so 0.003921569.
  int64_t power = 1;
  while (numerator * power / 255 < 1'000'000) power *= 10;
  const int64_t digits = (numerator * power + 255 / 2) / 255;
  return static_cast<float>(static_cast<double>(digits) / static_cast<double>(power));
}

using ByteTable = std::array<float, 256>;

constexpr ByteTable tableOfQuotients(int firstNumerator, int step) {
  ByteTable table{};
  for (int i = 0; i < 256; ++i) table[i] = sevenDigits(firstNumerator + i * step);
  return table;
}

constexpr ByteTable table8u32f = tableOfQuotients(0, 1);
// Index 0 stands for sample -128 and gives -1; index 255 stands for 127 and gives 1. Sample 0 has
// index 128 and numerator 1, so it becomes 1/255 and not 0.
constexpr ByteTable table8s32f = tableOfQuotients(-255, 2);

template <Sample Src, Sample Dst, class Convert>
void convertBlock(const ScaleBlock& block, Convert convert) {
  const ptrdiff_t srcStride = block.src.stride<Src>();
  const ptrdiff_t dstStride = block.dst.stride<Dst>();
  for (int y = 0; y < block.size.height; ++y) {
    for (int c = 0; c < block.channels; ++c) {
      const Src* src = block.src.channel(c).row<Src>(y);
      Dst* dst = block.dst.channel(c).row<Dst>(y);
      for (int x = 0; x < block.size.width; ++x) dst[x * dstStride] = convert(src[x * srcStride]);
    }
  }
}

template <Sample T>
void convertToFloat(Scaling scaling, const ScaleBlock& block) {
  if constexpr (sizeof(T) == 1) {
    // The table serves only the exact ranges 0 to 1 for unsigned and -1 to 1 for signed bytes. Its
    // entries are rounded in decimal, so they need not equal what mapped would give.
    if (scaling.minVal == (std::is_signed_v<T> ? -1 : 0) && scaling.maxVal == 1) {
      const ByteTable& table = std::is_signed_v<T> ? table8s32f : table8u32f;
      return convertBlock<T, float>(block, [&](T sample) { return table[sample - kLowest<T>]; });
    }
  }
  convertBlock<T, float>(block,
                         [=](T sample) { return static_cast<float>(mapped(sample, scaling)); });
}

}  // namespace

// Needs maxVal > minVal, which findRefusal checks beforehand: an empty range would divide by zero
// on the way to integers.
Scaling scalingFor(int srcDepth, int dstDepth, float minVal, float maxVal) {
  Scaling scaling{srcDepth, dstDepth == ZEM_DEPTH_32F, minVal, maxVal, 0, 0};
  if (!scaling.toFloat) scaling.integerDepth = dstDepth;
  const SavedControlWord control;
  control.useExtendedPrecision();
  const long double range = roundedTo<double>(static_cast<long double>(maxVal) - minVal);
  withIntegerType(scaling.integerDepth, [&]<Sample T>() {
    constexpr double kMinimum = kLowest<T>;
    constexpr double kSteps = kHighest<T> - kMinimum;
    if (scaling.toFloat) {
      // Signed bytes to -1..1 have a range of 2 and 255 steps: the scale is 2/255 and the offset
      // -1 + 128 * 2/255, or 1/255. The offset is derived from the rounded scale, so the order
      // matters.
      scaling.scale = to24Bits(range * roundedTo<double>(1 / kSteps));
      scaling.offset = kMinimum == 0 ? minVal : to24Bits(minVal - kMinimum * scaling.scale);
    } else {
      // The inverse map: -1..1 to signed bytes gives the scale 127.5 and the offset 127.5 - 128 =
      // -0.5, so that 1 becomes 127 and -1 becomes -128.
      scaling.scale = to24Bits(kSteps / range);
      scaling.offset = to24Bits(to24Bits(-minVal * scaling.scale) + kMinimum);
    }
  });
  return scaling;
}

// Does not set the x87's precision itself; the caller must have done so, as ownScaleFP does around
// scaleBlock.
void scaleSamples(const Scaling& scaling, const ScaleBlock& block) {
  withIntegerType(scaling.integerDepth, [&]<Sample T>() {
    if (scaling.toFloat) return convertToFloat<T>(scaling, block);
    convertBlock<float, T>(block,
                           [scaling](float sample) { return toInteger<T>(sample, scaling); });
  });
}

}  // namespace zem
