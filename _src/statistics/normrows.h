// The parts of a norm over the rows of a block, in plain code.
#pragma once

#include <cmath>

#include "normkernels.h"
#include "pointwise.h"

namespace zem {

// |a - b| without wrapping: exact for integers, in extended precision for floats.
template <Sample T>
auto distanceBetween(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::abs(static_cast<long double>(a) - b);
  } else {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<Unsigned>(Unsigned(std::max(a, b)) - Unsigned(std::min(a, b)));
  }
}

// A norm says how a magnitude or the result of a stretch of samples enters a result. Stretches are
// gathered in Partial, which is as narrow as kStretch samples allow, and the whole block in Total.
constexpr ptrdiff_t kStretch = 65536;

template <Sample T>
struct LargestMagnitude {
  using Total = decltype(distanceBetween(T{}, T{}));
  using Partial = Total;
  static Partial add(Partial largest, Partial magnitude) { return std::max(largest, magnitude); }
  static Total merge(Total largest, Partial partial) { return add(largest, partial); }
};

template <Sample T>
struct SumOfMagnitudes {
  using Total = std::conditional_t<sizeof(T) == 4, long double, uint64_t>;
  using Partial = std::conditional_t<sizeof(T) == 4, long double, uint32_t>;
  static Partial add(Partial sum, Partial magnitude) { return sum + magnitude; }
  static Total merge(Total sum, Partial partial) { return sum + partial; }
};

template <Sample T>
struct SumOfSquares {
  using Total = std::conditional_t<sizeof(T) == 4, long double, uint64_t>;
  using Partial = std::conditional_t<sizeof(T) == 1, uint32_t, Total>;
  static Partial add(Partial sum, Partial magnitude) { return sum + magnitude * magnitude; }
  static Total merge(Total sum, Partial partial) { return sum + partial; }
};

// Enters magnitude(i) for each i below `count`.
template <class Norm, class Magnitude>
void gatherRun(typename Norm::Total& total, ptrdiff_t count, Magnitude magnitude) {
  for (ptrdiff_t i = 0; i < count;) {
    typename Norm::Partial partial = 0;
    for (const ptrdiff_t end = i + std::min(count - i, kStretch); i < end; ++i) {
      partial = Norm::add(partial, magnitude(i));
    }
    total = Norm::merge(total, partial);
  }
}

// The norm of op(a, b), which gives a magnitude, before any square root.
template <class Norm, Sample T, class Op>
double gatherBlock(const Block& block, Op op) {
  typename Norm::Total total = 0;
  forEachSampleRun<T>(block, [&](const SampleRun<T>& run) {
    if (run.contiguous()) {
      gatherRun<Norm>(total, run.count, [&](ptrdiff_t i) { return op(run.a[i], run.b[i]); });
    } else {
      gatherRun<Norm>(total, run.count, [&](ptrdiff_t i) {
        return op(run.a[i * run.aStride], run.b[i * run.bStride]);
      });
    }
  });
  return static_cast<double>(total);
}

// What a norm kernel is asked, in views. Without a second image, b has no data.
struct NormRequest {
  View a;
  View b;
  MaskView mask;
  Size size;
  int channels;
  int normType;
};

// Writes the outputs of a norm kernel for planes and returns true, or leaves them to plain code.
bool measurePlanesInVectors(int depth, const NormRequest& request, double* out1, double* out2);

// That part of the norm of a - b, or of a alone if b has no data.
template <Sample T>
double normPart(const NormRequest& request, View a, View b) {
  const Block block{0, request.size, request.channels, a, b.data ? b : a, a, request.mask};
  const auto gather = [&](auto op) {
    switch (plainNormOf(request.normType)) {
      case ZEM_NORM_C: return gatherBlock<LargestMagnitude<T>, T>(block, op);
      case ZEM_NORM_L1: return gatherBlock<SumOfMagnitudes<T>, T>(block, op);
      default: return gatherBlock<SumOfSquares<T>, T>(block, op);
    }
  };
  if (b.data) return gather([](T x, T y) { return distanceBetween(x, y); });
  return gather([](T x, T) { return distanceBetween(x, T{}); });
}

// Writes the outputs of a norm kernel.
template <Sample T>
void measureNorm(const NormRequest& request, double* out1, double* out2) {
  if (!isServedNorm(request.normType, request.b.data != nullptr)) {
    *out1 = kNormNotServed;
    return;
  }
  *out1 = normPart<T>(request, request.a, request.b);
  if (isRelativeNorm(request.normType)) *out2 = normPart<T>(request, request.b, {});
}

}  // namespace zem
