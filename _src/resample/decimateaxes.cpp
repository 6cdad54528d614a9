// The footprints of decimation's rows and columns.
#include <cmath>

#include "decimate.h"

namespace zem::resample {
namespace {

// Out of line, so that the few instructions around its call stay inline in the walk.
[[gnu::noinline]] int wholeOfNearestFloat(double position) {
  return saturateTruncated<int>(double{nearestFloat(position)});
}

// The pixel at a position in the region. Rounding to a float changes the whole part of a position
// only where it lies within a part in 2^24 of its size short of the next whole number away from
// zero: only there is the float worked out.
int pixelAt(const DecimationAxis& axis, double position) {
  int whole = saturateTruncated<int>(position);
  if (kConventions.decimatesInSingle &&
      std::abs(position) * kFloatReach >= std::abs(static_cast<double>(whole)) + 1) {
    whole = wholeOfNearestFloat(position);
  }
  return axis.origin + std::min(whole, axis.extent - 1 - axis.origin);
}

Footprint pointAt(const DecimationAxis& axis, double position) {
  const int pixel = pixelAt(axis, position);
  return {pixel, pixel, double(pixel), 0, 0};
}

// At the image's end the taps stay inside, and the fraction grows past 1.
Footprint tapsAt(const DecimationAxis& axis, double position, int taps) {
  const int lead = taps / 2 - 1;
  const int first = std::clamp(pixelAt(axis, position) - lead, 0, axis.extent - taps);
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

}  // namespace

void layFootprints(std::span<Footprint> table, const DecimationAxis& axis, int interpolation,
                   int depth, Direction direction) {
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
      table[i] = pointAt(axis, position);
    } else {
      table[i] = tapsAt(axis, position, tapsOf(interpolation));
    }
  }
}

}  // namespace zem::resample
