// The footprints of decimation's rows and columns.
#include <bit>
#include <cmath>

#include "decimate.h"

namespace zem::resample {
namespace {

// The whole part, toward zero, of the float nearest to `value` (of two, the even one), saturated
// to an int. Worked out on the bits of the double, it heeds neither the rounding mode nor the
// x87's precision, and no branch follows the fraction: a test for the positions near a whole
// number, the only ones that the float can move, was mispredicted every few positions, and the
// float itself took a call of the maths library and trips through memory on the x87.
int wholeOfNearestFloat(double value) {
  constexpr int kFractionBits = 52, kDropped = kFractionBits - 23, kBias = 1023;
  constexpr uint64_t kSign = uint64_t{1} << 63, kHidden = uint64_t{1} << kFractionBits;
  if (value != value) return 0;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  // Half an ending bit of the float rounds to the even one; a carry moves into the exponent.
  const uint64_t magnitude = bits & ~kSign;
  const uint64_t halfBelow = (uint64_t{1} << (kDropped - 1)) - 1;
  const uint64_t rounded =
      (magnitude + halfBelow + ((magnitude >> kDropped) & 1)) & ~((uint64_t{1} << kDropped) - 1);
  const int exponent = static_cast<int>(rounded >> kFractionBits) - kBias;
  const bool negative = (bits & kSign) != 0;
  if (exponent < 0) return 0;
  if (exponent >= 31) return negative ? kLowest<int> : kHighest<int>;
  const auto whole =
      static_cast<int>(((rounded & (kHidden - 1)) | kHidden) >> (kFractionBits - exponent));
  return negative ? -whole : whole;
}

int inRegion(const DecimationAxis& axis, int whole) {
  return axis.origin + std::min(whole, axis.extent - 1 - axis.origin);
}

int truncatedPixelAt(const DecimationAxis& axis, double position) {
  return inRegion(axis, saturateTruncated<int>(position));
}

// Inlined into the walk by GCC for i386, the x87's truncation made a small decimation a fifth
// slower; clang's inlined walk is the faster one.
#if defined(__clang__) || defined(__x86_64__)
constexpr bool kTruncatesApart = false;
#else
constexpr bool kTruncatesApart = true;
#endif

[[gnu::noinline, maybe_unused]] int truncatedPixelApart(const DecimationAxis& axis,
                                                        double position) {
  return truncatedPixelAt(axis, position);
}

// The pixel at a position in the region, in a build that rounds positions to a float or in one that
// does not: each has a walk of its own, so that the other's work costs it nothing.
template <bool kInSingle>
int pixelAt(const DecimationAxis& axis, double position) {
  if constexpr (kInSingle) {
    return inRegion(axis, wholeOfNearestFloat(position));
  } else if constexpr (kTruncatesApart) {
    return truncatedPixelApart(axis, position);
  } else {
    return truncatedPixelAt(axis, position);
  }
}

template <bool kInSingle>
Footprint pointAt(const DecimationAxis& axis, double position) {
  const int pixel = pixelAt<kInSingle>(axis, position);
  return {pixel, pixel, double(pixel), 0, 0};
}

// At the image's end the taps stay inside, and the fraction grows past 1.
template <bool kInSingle>
Footprint tapsAt(const DecimationAxis& axis, double position, int taps) {
  const int lead = taps / 2 - 1;
  const int first = std::clamp(pixelAt<kInSingle>(axis, position) - lead, 0, axis.extent - taps);
  const double inImage = std::min(axis.origin + position, axis.extent - 1.0);
  return {first, first + taps - 1, inImage, inImage - (first + lead), 0};
}

// The pixels between two edges in the region. A last pixel with no more than `least` is left out.
Footprint areaBetween(const DecimationAxis& axis, double from, double to, double least) {
  const int room = axis.extent - axis.origin;
  from = std::clamp(from, 0.0, room - 1.0);
  to = std::min(to, double(room));
  const int first = truncatedWhole<int>(from), end = std::max(truncatedWhole<int>(to), first + 1);
  const bool cut = to - end > least;
  return {axis.origin + first, axis.origin + end - (cut ? 0 : 1), axis.origin + from,
          1 - (from - first), cut ? to - end : 1};
}

// Where area n begins: on the edge of a pixel where it lies that close short of one.
double areaEdge(const DecimationAxis& axis, int n) {
  const double position = n * double{axis.scale};
  const auto next = static_cast<double>(ceiledWhole<int64_t>(position));
  return position + kEdgeTolerance > next ? next : position;
}

// An area of bits that would pass the image's end is moved back.
Footprint bitArea(const DecimationAxis& axis, double from, double to) {
  const int room = axis.extent - axis.origin;
  if (to >= room) from = double(room) - axis.scale;
  return areaBetween(axis, from, to, kEdgeTolerance);
}

template <bool kInSingle>
void layAll(std::span<Footprint> table, const DecimationAxis& axis, int interpolation, int depth,
            Direction direction) {
  const bool bits = depth == ZEM_DEPTH_1U;
  // Along a row of bits the position is a float that counts from the first byte's first bit.
  const bool drifts = bits && direction == Direction::kAcross;
  const int firstBit = axis.origin % 8;
  const auto after = [&](double position) {
    return drifts ? double{nearestFloat(position + firstBit + axis.scale)} - firstBit
                  : position + axis.scale;
  };

  // Sums of a float in doubles are exact for any image, so that no rounding mode moves them.
  double position = interpolation == ZEM_INTER_NN && !axis.whole ? 0.5 : 0;
  double edge = 0;  // where the next area of samples begins
  for (size_t i = 0; i < table.size(); ++i, position = after(position)) {
    if (interpolation == ZEM_INTER_SUPER && bits) {
      table[i] = bitArea(axis, position, after(position));
    } else if (interpolation == ZEM_INTER_SUPER) {
      const double end = areaEdge(axis, int(i) + 1);
      table[i] = areaBetween(axis, edge, end, 0);
      edge = end;
    } else if (interpolation == ZEM_INTER_NN || bits || axis.whole || i == 0) {
      table[i] = pointAt<kInSingle>(axis, position);
    } else {
      table[i] = tapsAt<kInSingle>(axis, position, tapsOf(interpolation));
    }
  }
}

}  // namespace

void layFootprints(std::span<Footprint> table, const DecimationAxis& axis, int interpolation,
                   int depth, Direction direction) {
  const auto lay = kConventions.decimatesInSingle ? layAll<true> : layAll<false>;
  lay(table, axis, interpolation, depth, direction);
}

}  // namespace zem::resample
