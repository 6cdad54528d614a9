// The definition of the colour median, which every faster form must reproduce.
#pragma once

#include <array>
#include <cmath>

#include "samples.h"

namespace zem {

constexpr int kColorChannels = 3;

template <Sample T>
struct ColorDistances {
  static constexpr bool kFloat = std::is_floating_point_v<T>;
  using Value = std::conditional_t<kFloat, double, int>;
  using Sum = std::conditional_t<kFloat, float, int64_t>;
  using Color = std::array<Value, kColorChannels>;

  static Sum added(Sum sum, Value distance) {
    if constexpr (kFloat) {
      return roundedTo<float>(sum + distance);
    } else {
      return sum + distance;
    }
  }

  static Value distanceOf(const Color& a, const Color& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  }

  // The first colour whose distances have the least sum. `sums` is work memory.
  static int findMedian(const Color* colors, Sum* sums, int count) {
    std::fill_n(sums, count, 0);
    for (int i = 0; i < count; ++i) {
      Sum sum = sums[i];
      for (int j = i + 1; j < count; ++j) {
        const Value distance = distanceOf(colors[i], colors[j]);
        sum = added(sum, distance);
        sums[j] = added(sums[j], distance);
      }
      sums[i] = sum;
    }
    return static_cast<int>(std::min_element(sums, sums + count) - sums);
  }
};

}  // namespace zem
