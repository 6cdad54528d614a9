// The nearest-neighbour, linear and cubic kernels of decimation.
#include "decimate.h"
#include "rowcache.h"

namespace zem::resample {
namespace {

// The value at a footprint whose i-th pixel is tap(i).
template <int kTaps, class TapValue>
double interpolate(const Footprint& at, TapValue tap) {
  if (at.first == at.last) return tap(0);
  const double t = at.head;
  if constexpr (kTaps == 2) {
    return (1 - t) * tap(0) + t * tap(1);
  } else {
    // Lagrange's cubic through the taps at -1, 0, 1 and 2.
    constexpr double F6 = static_cast<float>(1.0 / 6);
    const double a = tap(0), b = tap(1), c = tap(2), d = tap(3);
    return (6 * b + t * (-2 * a - 3 * b + 6 * c - d) + t * t * (3 * a - 6 * b + 3 * c) +
            t * t * t * (-a + 3 * b - 3 * c + d)) *
           F6;
  }
}

template <Sample T, int kTaps>
void decimateChannel(const DecimationPart& part, View src, View dst, double* work) {
  const Size size = part.transfer.size;
  const ptrdiff_t stride = src.stride<T>();
  const bool inSingle = kTaps == 4 && kConventions.decimatesInSingle;
  const auto across = [&](double* out, int y) {
    const T* row = src.row<T>(y - part.blockOrigin.y);
    for (int x = 0; x < size.width; ++x) {
      const T* taps = row + (part.columns[x].first - part.blockOrigin.x) * stride;
      out[x] = interpolate<kTaps>(part.columns[x], [&](int i) { return taps[i * stride]; });
    }
  };
  RowCache<double, kTaps> cache{work, size.width};
  for (int y = 0; y < size.height; ++y) {
    const Footprint at = part.rows[y];
    const auto rows = cache.fetch(at.first, across, at.last - at.first + 1);
    T* out = dst.row<T>(y);
    for (int x = 0; x < size.width; ++x) {
      const double value = interpolate<kTaps>(at, [&](int i) { return rows[i][x]; });
      out[x * dst.stride<T>()] = saturateTruncated<T>(inSingle ? roundedTo<float>(value) : value);
    }
  }
}

}  // namespace

void decimateNearest(const DecimationPart& part) {
  pickPixels(
      part.transfer,
      [columns = part.columns, left = part.blockOrigin.x](int x) {
        return columns[x].first - left;
      },
      [&](int y) { return part.rows[y].first - part.blockOrigin.y; });
}

void decimateInterpolated(const DecimationPart& part, int interpolation, double* work) {
  const Transfer& job = part.transfer;
  withResampledType(job.depth, [&]<Sample T>() {
    const auto kernel =
        interpolation == ZEM_INTER_CUBIC ? decimateChannel<T, 4> : decimateChannel<T, 2>;
    for (int c = 0; c < job.channels; ++c)
      kernel(part, job.src.channel(c), job.dst.channel(c), work);
  });
}

}  // namespace zem::resample
