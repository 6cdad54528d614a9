// The parts of a norm over planes, in vectors. The lanes past the end of a row hold 0 in both
// images, so they add nothing.
#pragma once

#include "statisticslines.h"
#include "vector.h"
#include "views.h"

namespace zem::simd {

// The leading arguments of every norm kernel.
struct NormPlanes {
  const void* a;
  const void* b;
  int aStep;
  int bStep;
  int aPlaneStep;
  int bPlaneStep;
  int planes;
  int width;
  int height;

  NormPlanes second() const { return {b, nullptr, bStep, 0, bPlaneStep, 0, planes, width, height}; }

  // Calls visit(row of a, row of b or null).
  template <Sample T, class Visit>
  void forEachRow(Visit visit) const {
    const View first = viewOfPlanes<T>(a, aPlaneStep, aStep);
    const View other = viewOfPlanes<T>(b, bPlaneStep, bStep);
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < height; ++y) {
        visit(first.channel(plane).row<T>(y), b ? other.channel(plane).row<T>(y) : nullptr);
      }
    }
  }
};

// Calls visit(|a - b|) for each vector of a run. The lanes are to be read as unsigned.
template <Lane T, class Visit>
void forEachDistance(const T* a, const T* b, int count, Visit visit) {
  using V = Vec<T>;
  const auto distance = [](V x, V y) { return max(x, y) - min(x, y); };
  if (b) {
    forEachBlock<V::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
      visit(distance(V::load(a + i, lanes), V::load(b + i, lanes)));
    });
  } else {
    forEachBlock<V::kLanes>(count, [&](ptrdiff_t i, auto lanes) {
      const V x = V::load(a + i, lanes);
      visit(std::is_signed_v<T> ? distance(x, V::zero()) : x);
    });
  }
}

// Magnitudes are compared as signed lanes, counted from the lowest value.
template <Lane T>
[[gnu::noinline]] int64_t largestDistance(const NormPlanes& planes) {
  using Signed = std::make_signed_t<T>;
  return runMmx([=] {
    const auto lowest = Vec<Signed>::splat(kLowest<Signed>);
    Vec<Signed> largest = lowest;
    planes.forEachRow<T>([&](const T* a, const T* b) {
      forEachDistance(a, b, planes.width, [&](Vec<T> distances) {
        largest = max(largest, distances.template as<Signed>() ^ lowest);
      });
    });
    return std::ranges::max(largest.lanes()) - int64_t{kLowest<Signed>};
  });
}

// No 32-bit lane overflows within this many samples.
constexpr int kNormStretch = 16384;

template <Lane T, bool kSquares>
[[gnu::noinline]] uint64_t sumOfDistances(const NormPlanes& planes) {
  return runMmx([=] {
    uint64_t total = 0;
    planes.forEachRow<T>([&](const T* a, const T* b) {
      for (int x = 0, count; x < planes.width; x += count) {
        count = std::min(planes.width - x, kNormStretch);
        auto sums = Vec<int32_t>::zero();
        forEachDistance(a + x, b ? b + x : nullptr, count, [&](Vec<T> distances) {
          const auto d = distances.template as<std::make_unsigned_t<T>>();
          if constexpr (kSquares) {
            sums = sums + multiplyAddPairs(widenLow(d), widenLow(d)) +
                   multiplyAddPairs(widenHigh(d), widenHigh(d));
          } else if constexpr (sizeof(T) == 1) {
            sums = sums + sumDistances(d, d.zero());
          } else {
            sums = sums + widenLow(d) + widenHigh(d);
          }
        });
        total += sumLanes(sums);
      }
    });
    return total;
  });
}

}  // namespace zem::simd
