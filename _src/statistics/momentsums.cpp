// The walk that hands an image to the moment kernels, and the direct sum of a single moment.
#include "momentsums.h"

#include <algorithm>
#include <array>

#include "tiles.h"

namespace zem {
namespace {

MaskView maskOf(const ZemImage& image) {
  return viewOfMask(isMaskedImage(image) ? image.maskROI : nullptr);
}

long double power(long double base, int exponent) {
  long double result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// The power of a whole order, multiplied out in the same order as power() does.
template <int kOrder>
long double power(long double base) {
  long double result = 1;
  for (int i = 0; i < kOrder; ++i) result *= base;
  return result;
}

// The sum of sample * x^m along a run, added to sum. The order is fixed so that the loop over the
// pixels holds neither a loop of its own nor a branch around one: with them, its speed changed by
// up to a sixth with where the linker put it.
template <int kOrder, Sample T>
long double addRun(const T* samples, ptrdiff_t stride, int length, int column, long double sum) {
  for (int x = 0; x < length; ++x) sum += samples[x * stride] * power<kOrder>(column + x);
  return sum;
}

// The sum of sample * x^m * y^n, with y^n applied once for each row.
template <int kOrder, Sample T>
double ownMoment(View view, Rect rect, MaskView mask, int n) {
  const ptrdiff_t stride = view.stride<T>();
  long double total = 0;
  for (int y = 0; y < rect.height; ++y) {
    const T* row = view.row<T>(y);
    long double sum = 0;
    forEachRun(mask.row(y), rect.width, [&](int first, int length) {
      sum = addRun<kOrder>(row + first * stride, stride, length, rect.x + first, sum);
    });
    total += sum * power(rect.y + y, n);
  }
  return static_cast<double>(total);
}

template <Sample T>
double ownMoment(View view, Rect rect, MaskView mask, int m, int n) {
  static_assert(kMaxMomentOrder == 3);
  switch (m) {
    case 0: return ownMoment<0, T>(view, rect, mask, n);
    case 1: return ownMoment<1, T>(view, rect, mask, n);
    case 2: return ownMoment<2, T>(view, rect, mask, n);
    default: return ownMoment<3, T>(view, rect, mask, n);
  }
}

// The sum of sample * x^m * y^n grouped by columns: each column's sum of sample * y^n, from the top
// row down, times x^m, from the left column on. The image is read row by row all the same, into the
// running sums of a stripe of columns, and a few rows at a time, so that a column's sum leaves the
// floating-point unit once for each few rows. Whole samples without a weight (n = 0) are summed in
// 64-bit integers: no sum of fewer than 2^31 of them reaches 2^63, so extended precision would
// have held each one exactly too.
template <Sample T, class Sum>
double momentByColumns(View view, Rect rect, int m, int n) {
  constexpr int kStripe = 512, kRowsAtOnce = 4;
  const ptrdiff_t stride = view.stride<T>();
  const auto term = [](T sample, long double weight) {
    if constexpr (std::is_integral_v<Sum>) {
      return Sum{sample};
    } else {
      return sample * weight;
    }
  };
  long double total = 0;
  for (int first = 0; first < rect.width; first += kStripe) {
    const int width = std::min(kStripe, rect.width - first);
    std::array<Sum, kStripe> sums;
    std::fill_n(sums.begin(), width, Sum{0});
    int y = 0;
    for (; y + kRowsAtOnce <= rect.height; y += kRowsAtOnce) {
      std::array<const T*, kRowsAtOnce> rows;
      std::array<long double, kRowsAtOnce> weights;
      for (int k = 0; k < kRowsAtOnce; ++k) {
        rows[k] = view.row<T>(y + k) + first * stride;
        weights[k] = power(rect.y + y + k, n);
      }
      for (int x = 0; x < width; ++x) {
        Sum sum = sums[x];
        for (int k = 0; k < kRowsAtOnce; ++k) sum += term(rows[k][x * stride], weights[k]);
        sums[x] = sum;
      }
    }
    for (; y < rect.height; ++y) {
      const T* row = view.row<T>(y) + first * stride;
      const long double weight = power(rect.y + y, n);
      for (int x = 0; x < width; ++x) sums[x] += term(row[x * stride], weight);
    }
    for (int x = 0; x < width; ++x) {
      total += static_cast<long double>(sums[x]) * power(rect.x + first + x, m);
    }
  }
  return static_cast<double>(total);
}

template <Sample T>
double ownMomentByColumns(View view, Rect rect, int m, int n) {
  if constexpr (std::is_integral_v<T>) {
    if (n == 0) return momentByColumns<T, int64_t>(view, rect, m, n);
  }
  return momentByColumns<T, long double>(view, rect, m, n);
}

}  // namespace

std::optional<MomentSums> sumMoments(const ZemImage& image) {
  const Rect region = regionOf(image);
  const MaskView mask = maskOf(image);
  OwnMoments* const kernel = momentKernelFor(image, static_cast<bool>(mask));

  MomentSums sums{};
  Operand src{image, ZEM_TILE_READ};
  const TileFault fault = walkInStep(region.size(), std::array{&src}, [&](Rect piece) {
    const Point corner = region.origin() + piece.origin();
    const View view = src.view(piece.origin());
    const MaskView bits = mask.at(piece.origin());
    const int stepOrBit = image.depth == ZEM_DEPTH_1U ? view.bit : int(view.pixelStep);
    MomentSums part{};
    kernel(corner.x, corner.y, view.data, int(view.rowStep), stepOrBit, bits.first.bytes,
           int(bits.rowStep), bits.first.bit, piece.width, piece.height, part.data());
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += part[i];
  });
  if (fault) return std::nullopt;
  return sums;
}

std::optional<double> sumMoment(const ZemImage& image, int m, int n) {
  if (image.tileInfo || image.depth == ZEM_DEPTH_1U) {
    const std::optional<MomentSums> sums = sumMoments(image);
    if (!sums) return std::nullopt;
    return (*sums)[momentIndex(m, n)];
  }

  const View view = viewOfRegion(image);
  const Rect rect = regionOf(image);
  const MaskView mask = maskOf(image);
  return withSampleType(image.depth, [&]<Sample T>() {
    // Grouping by columns keeps the higher power out of the inner loop.
    return m > n && !mask ? ownMomentByColumns<T>(view, rect, m, n)
                          : ownMoment<T>(view, rect, mask, m, n);
  });
}

}  // namespace zem
