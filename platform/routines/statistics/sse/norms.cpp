// The largest magnitudes of 32-bit planes.
#include "../mmx/norms.h"

#include "vectorfloat.h"

namespace zem::simd {
namespace {

// Rounding keeps the order of distances, so only those that round to the largest so far, or more,
// are formed exactly. A NaN is never the largest.
long double largestFloatDistance(const NormPlanes& planes) {
  long double largest = 0;
  // Starting at the least positive float instead of zero skips the lanes where both values are
  // equal, which cannot raise the maximum.
  float bound = std::numeric_limits<float>::denorm_min();
  planes.forEachRow<float>([&](const float* a, const float* b) {
    forEachBlock<Floats::kLanes>(planes.width, [&](ptrdiff_t i, auto lanes) {
      const Floats x = Floats::load(a + i, lanes);
      // Without a second input the distance is taken from zero, which makes it the magnitude of
      // the first.
      const Floats y = b ? Floats::load(b + i, lanes) : Floats::zero();
      const Floats rounded = abs(x - y);
      // The set of rivals is fixed before the loop, so a bound raised inside it takes effect from
      // the next block. Each step clears the lowest set bit: 1010 gives lane 1, then lane 3.
      for (unsigned rivals = topBits(greaterOrEqual(rounded, Floats::splat(bound))); rivals != 0;
           rivals &= rivals - 1) {
        const int k = std::countr_zero(rivals);
        // The lanes are subtracted again in the wider type. For 16777216 and -1 the float distance
        // rounds to 16777216, while the exact one is 16777217.
        largest =
            std::max(largest, std::abs(static_cast<long double>(x.lanes()[k]) - y.lanes()[k]));
        // The bound stays a rounded distance, so that later ones are compared like with like.
        bound = std::max(bound, rounded.lanes()[k]);
      }
    });
  });
  return largest;
}

}  // namespace
}  // namespace zem::simd

using namespace zem::simd;

long double VajNorm32SpC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                         int bPlaneStep, int planes, int width, int height) {
  return largestDistance<int32_t>(
      {a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// An integer distance is at most 4294967295, which a double holds exactly, so these casts lose
// nothing.
void VajNorm32SpRC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, double* out1, double* out2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *out1 = static_cast<double>(largestDistance<int32_t>(both));
  *out2 = static_cast<double>(largestDistance<int32_t>(both.second()));
}

long double VajNorm32FpC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                         int bPlaneStep, int planes, int width, int height) {
  return largestFloatDistance({a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height});
}

// The planes are walked twice, once for each result. Unlike VajNorm32FpC, this narrows the results
// to double.
void VajNorm32FpRC(const void* a, const void* b, int aStep, int bStep, int aPlaneStep,
                   int bPlaneStep, int planes, int width, int height, double* out1, double* out2) {
  const NormPlanes both{a, b, aStep, bStep, aPlaneStep, bPlaneStep, planes, width, height};
  *out1 = static_cast<double>(largestFloatDistance(both));
  *out2 = static_cast<double>(largestFloatDistance(both.second()));
}
