// The walk that hands an image to the moment kernels, and the direct sum of a single moment.
#include "momentsums.h"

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

// The sum of sample * x^m * y^n, with y^n applied once for each row.
template <Sample T>
double ownMoment(View view, Rect rect, MaskView mask, int m, int n) {
  const ptrdiff_t stride = view.stride<T>();
  long double total = 0;
  for (int y = 0; y < rect.height; ++y) {
    const T* row = view.row<T>(y);
    long double sum = 0;
    forEachRun(mask.row(y), rect.width, [&](int first, int length) {
      for (int x = first; x < first + length; ++x) sum += row[x * stride] * power(rect.x + x, m);
    });
    total += sum * power(rect.y + y, n);
  }
  return static_cast<double>(total);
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

  View view = viewOfRegion(image);
  Rect rect = regionOf(image);
  const MaskView mask = maskOf(image);
  if (m > n && !mask) {
    // Going by columns keeps the higher power out of the inner loop.
    std::swap(view.pixelStep, view.rowStep);
    std::swap(m, n);
    rect = {rect.y, rect.x, rect.height, rect.width};
  }
  return withSampleType(image.depth,
                        [&]<Sample T>() { return ownMoment<T>(view, rect, mask, m, n); });
}

}  // namespace zem
