// The arithmetic of the generic cross-correlation. Sums over 8-bit and 16-bit samples are exact;
// all else is formed in extended precision.
#include "correlation.h"

#include <cmath>

#include "x87control.h"

namespace zem {
namespace {

template <Sample T>
constexpr bool kHasExactSums = sizeof(T) < 4;

// Holds the sum of the products over any template.
template <Sample T>
using Total = std::conditional_t<kHasExactSums<T>, int64_t, long double>;

// Holds the sum of kProductsPerPartial products, and vectorises better.
template <Sample T>
using Partial = std::conditional_t<sizeof(T) == 1, int32_t, Total<T>>;
constexpr int kProductsPerPartial = kHighest<int32_t> / (255 * 255);

// The outputs, or columns, that are summed side by side.
constexpr int kBlock = 128;

// What a coefficient of 1 becomes: the largest float within the type's range.
template <Sample T>
constexpr float kScale = std::is_same_v<T, int32_t> ? 2147483520.0f
                                                    : static_cast<float>(kHighest<T>);

template <Sample T>
Partial<T> product(T a, T b) {
  return static_cast<Partial<T>>(a) * b;
}

// The sum of the products of two blocks of samples, row by row.
template <Sample T>
Total<T> dotProduct(View a, View b, Size size) {
  const ptrdiff_t stride = a.stride<T>();
  Total<T> total = 0;
  for (int y = 0; y < size.height; ++y) {
    Total<T> sum = 0;
    for (int x = 0; x < size.width; ++x) {
      sum += product(a.row<T>(y)[x * stride], b.row<T>(y)[x * stride]);
    }
    total += sum;
  }
  return total;
}

// The cross terms of `count` neighbouring windows.
template <Sample T>
void crossTerms(View tpl, Size tplSize, View src, int count, Total<T>* totals) {
  if constexpr (!kHasExactSums<T>) {
    for (int i = 0; i < count; ++i) totals[i] = dotProduct<T>(tpl, src.at(i, 0), tplSize);
  } else {
    const ptrdiff_t stride = src.stride<T>();
    Partial<T> sums[kBlock] = {};
    const auto flush = [&] {
      for (int i = 0; i < count; ++i) totals[i] += std::exchange(sums[i], 0);
    };
    std::fill_n(totals, count, 0);
    for (int y = 0, products = 0; y < tplSize.height; ++y) {
      for (int x = 0; x < tplSize.width; ++x) {
        const T weight = tpl.row<T>(y)[x * stride];
        const T* samples = src.row<T>(y) + x * stride;
        for (int i = 0; i < count; ++i) sums[i] += product(weight, samples[i * stride]);
        if (++products % kProductsPerPartial == 0) flush();
      }
    }
    flush();
  }
}

// The sum of the squares down each column. That of 32-bit samples is a float after every row.
template <Sample T>
void AloneColumnVariance(View src, Size size, float* energies) {
  const ptrdiff_t stride = src.stride<T>();
  for (int first = 0, count; first < size.width; first += count) {
    count = std::min(kBlock, size.width - first);
    std::conditional_t<kHasExactSums<T>, int64_t, float> sums[kBlock] = {};
    for (int y = 0; y < size.height; ++y) {
      const T* samples = src.at(first, 0).row<T>(y);
      for (int i = 0; i < count; ++i) {
        const auto sum = sums[i] + product(samples[i * stride], samples[i * stride]);
        if constexpr (kHasExactSums<T>) {
          sums[i] = sum;
        } else {
          sums[i] = roundedTo<float>(sum);
        }
      }
    }
    for (int i = 0; i < count; ++i) energies[first + i] = static_cast<float>(sums[i]);
  }
}

// Rounded energies can lift a coefficient above 1, so even a float result is limited.
template <Sample T>
T scaledCoefficient(long double cross, const float* columns, int width, float tplEnergy) {
  long double energy = 0;
  for (int x = 0; x < width; ++x) energy += columns[x];
  const long double norm = std::sqrt(energy * tplEnergy);
  const long double result = cross / (norm > FLT_MIN ? norm : 1) * kScale<T>;
  return saturateRounded<T>(std::clamp<long double>(result, kLowest<T>, kHighest<T>));
}

template <Sample Src, Sample Dst>
void correlateRow(const CorrBlock& block, int y) {
  const auto [tplWidth, tplHeight] = block.tplSize;
  const View src = block.src.at(0, y);
  Dst* dst = block.dst.row<Dst>(y);
  AloneColumnVariance<Src>(src, {block.size.width + (tplWidth - 1), tplHeight}, block.colEnergy);
  forEachRun(block.mask.row(y), block.size.width, [&, width = tplWidth](int start, int length) {
    for (int first = start, count; first < start + length; first += count) {
      count = std::min(kBlock, start + length - first);
      Total<Src> cross[kBlock];
      crossTerms<Src>(block.tpl, block.tplSize, src.at(first, 0), count, cross);
      for (int i = 0; i < count; ++i) {
        dst[(first + i) * block.dst.stride<Dst>()] =
            scaledCoefficient<Dst>(cross[i], block.colEnergy + first + i, width, *block.tplEnergy);
      }
    }
  });
}

template <Sample T>
long double energyOf(const void* data, int step, Size size, int pixelStride) {
  const FullPrecision precision;
  const View samples = viewOfPixels<T>(data, pixelStride, step);
  return dotProduct<T>(samples, samples, size);
}

}  // namespace

void correlate(int srcDepth, int dstDepth, const CorrBlock& block, int channels) {
  if (block.size.empty()) return;
  const auto row = withSampleType(srcDepth, [&]<Sample T>() {
    return dstDepth == ZEM_DEPTH_32F ? &correlateRow<T, float> : &correlateRow<T, T>;
  });
  for (int c = 0; c < channels; ++c) {
    for (int y = 0; y < block.size.height; ++y) row(block.channel(c), y);
  }
}

}  // namespace zem

using namespace zem;

long double Variance8u(const void* data, int step, int width, int height, int pixelStride) {
  return energyOf<uint8_t>(data, step, {width, height}, pixelStride);
}

long double Variance8s(const void* data, int step, int width, int height, int pixelStride) {
  return energyOf<int8_t>(data, step, {width, height}, pixelStride);
}

long double Variance16u(const void* data, int step, int width, int height, int pixelStride) {
  return energyOf<uint16_t>(data, step, {width, height}, pixelStride);
}

long double Variance16s(const void* data, int step, int width, int height, int pixelStride) {
  return energyOf<int16_t>(data, step, {width, height}, pixelStride);
}

long double Variance32s(const void* data, int step, int width, int height, int pixelStride) {
  return energyOf<int32_t>(data, step, {width, height}, pixelStride);
}

long double Variance32f(const void* data, int step, int width, int height, int pixelStride) {
  return energyOf<float>(data, step, {width, height}, pixelStride);
}
