// The nearest-neighbour, linear and cubic kernels of decimation.
#include <array>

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

constexpr int kSingleBlock = 64;

template <Sample T, int kTaps, bool kInSingle>
void decimateChannel(const DecimationPart& part, View src, View dst, double* work) {
  const Size size = part.transfer.size;
  const ptrdiff_t stride = src.stride<T>();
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
    const ptrdiff_t step = dst.stride<T>();
    const auto value = [&](int x) {
      return interpolate<kTaps>(at, [&](int i) { return rows[i][x]; });
    };
    if constexpr (kInSingle) {
      // On the x87 rounding to a float is a store: a block is stored before any of it is read back,
      // so that no conversion waits on its own store.
      std::array<float, kSingleBlock> single;
      for (int x = 0; x < size.width; x += kSingleBlock) {
        const int count = std::min(kSingleBlock, size.width - x);
        for (int i = 0; i < count; ++i) single[i] = static_cast<float>(value(x + i));
        for (int i = 0; i < count; ++i) out[(x + i) * step] = saturateTruncated<T>(single[i]);
      }
    } else {
      for (int x = 0; x < size.width; ++x) out[x * step] = saturateTruncated<T>(value(x));
    }
  }
}

// decimateChannel for all channels of pixels that lie together in the source and the
// destination: a row of values holds `Channels` for each pixel, and the rows down, one sample
// after another, are what the compiler can vectorise. Kept apart from the kernel of one channel,
// whose own loops run faster without the channels' indices.
template <Sample T, int kTaps, bool kInSingle, class Channels>
void decimatePixels(const DecimationPart& part, Channels channels, double* work) {
  const Size size = part.transfer.size;
  const View src = part.transfer.src, dst = part.transfer.dst;
  const ptrdiff_t stride = src.stride<T>();
  const int samples = size.width * channels;
  const auto across = [&](double* out, int y) {
    const T* row = src.row<T>(y - part.blockOrigin.y);
    for (int x = 0; x < size.width; ++x) {
      const T* taps = row + (part.columns[x].first - part.blockOrigin.x) * stride;
      for (int c = 0; c < channels; ++c) {
        out[x * channels + c] =
            interpolate<kTaps>(part.columns[x], [&](int i) { return taps[i * stride + c]; });
      }
    }
  };
  RowCache<double, kTaps> cache{work, samples};
  for (int y = 0; y < size.height; ++y) {
    const Footprint at = part.rows[y];
    const auto rows = cache.fetch(at.first, across, at.last - at.first + 1);
    T* out = dst.row<T>(y);
    const auto value = [&](int i) {
      return interpolate<kTaps>(at, [&](int k) { return rows[k][i]; });
    };
    if constexpr (kInSingle) {
      std::array<float, kSingleBlock> single;
      for (int i = 0; i < samples; i += kSingleBlock) {
        const int count = std::min(kSingleBlock, samples - i);
        for (int k = 0; k < count; ++k) single[k] = static_cast<float>(value(i + k));
        for (int k = 0; k < count; ++k) out[i + k] = saturateTruncated<T>(single[k]);
      }
    } else {
      for (int i = 0; i < samples; ++i) out[i] = saturateTruncated<T>(value(i));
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
    // A float result is rounded to a float in any case.
    const bool inSingle = kConventions.decimatesInSingle && std::is_integral_v<T>;
    // On the x87 the values go one by one either way, and the kernel of one channel is the faster.
    const auto together = [&](View view) {
      return view.channelStep == ptrdiff_t{sizeof(T)} &&
             view.pixelStep == ptrdiff_t{sizeof(T)} * job.channels;
    };
    if (!kOnX87<double> && job.channels > 1 && together(job.src) && together(job.dst)) {
      return withSmallCount(job.channels, [&](auto channels) {
        using Channels = decltype(channels);
        const auto kernel = interpolation != ZEM_INTER_CUBIC ? decimatePixels<T, 2, false, Channels>
                            : inSingle                       ? decimatePixels<T, 4, true, Channels>
                                       : decimatePixels<T, 4, false, Channels>;
        kernel(part, channels, work);
      });
    }
    const auto kernel = interpolation != ZEM_INTER_CUBIC ? decimateChannel<T, 2, false>
                        : inSingle                       ? decimateChannel<T, 4, true>
                                                         : decimateChannel<T, 4, false>;
    for (int c = 0; c < job.channels; ++c)
      kernel(part, job.src.channel(c), job.dst.channel(c), work);
  });
}

}  // namespace zem::resample
