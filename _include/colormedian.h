// The definition of the colour median, which every faster form must reproduce.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "pointwise.h"
#include "samples.h"

namespace zem {

constexpr int kColorChannels = 3;

template <Sample T>
struct ColorDistances {
  static constexpr bool kFloat = std::is_floating_point_v<T>;
  using Value = std::conditional_t<kFloat, double, int>;
  using Sum = std::conditional_t<kFloat, float, int64_t>;
  // Holds a colour's distances to all the others of a window with up to `narrowCells` cells.
  using NarrowSum = std::conditional_t<kFloat, float, uint32_t>;
  using Color = std::array<Value, kColorChannels>;

  // The most cells whose sums NarrowSum holds exactly: 5.6 million of bytes, 21846 of words.
  static constexpr int64_t narrowCells() {
    if constexpr (kFloat) {
      return std::numeric_limits<int64_t>::max();
    } else {
      constexpr int64_t kFarthest = 3 * (int64_t{kHighest<T>} - kLowest<T>);
      return int64_t{std::numeric_limits<uint32_t>::max()} / kFarthest + 1;
    }
  }

  template <class S>
  static S added(S sum, Value distance) {
    if constexpr (kFloat) {
      return roundedTo<float>(sum + distance);
    } else {
      return static_cast<S>(sum + static_cast<S>(distance));
    }
  }

  static Value distanceOf(const Color& a, const Color& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  }

  // A colour and the sum of its distances side by side, so that one pointer walks both.
  template <class S>
  struct Cell {
    Color color;
    S sum;
  };

  // The first cell whose colour's distances have the least sum. Its sums are of Sum, or of
  // NarrowSum where `count` is at most narrowCells(): exact in either, and so is the choice.
  template <class S>
  static int findMedian(Cell<S>* cells, int count) {
    for (int i = 0; i < count; ++i) cells[i].sum = 0;
    for (int i = 0; i < count; ++i) {
      const Color& color = cells[i].color;
      S sum = cells[i].sum;
      Cell<S>* other = cells + i + 1;
      Cell<S>* const end = cells + count;
      // Two cells a step, each sum taking its distances in the same order as one a step would.
      // One a step, the same object code took up to 1.3 times as long in one program as in
      // another, following where it lay; two a step it is faster than the fastest of those. The
      // compiler's vectors over a window's few cells, which gather each cell's colour and sum,
      // take longer than this loop.
      for (; end - other >= 2; other += 2) {
        keepScalar();
        const Value first = distanceOf(color, other[0].color);
        const Value second = distanceOf(color, other[1].color);
        sum = added(added(sum, first), second);
        other[0].sum = added(other[0].sum, first);
        other[1].sum = added(other[1].sum, second);
      }
      if (other != end) {
        const Value distance = distanceOf(color, other->color);
        sum = added(sum, distance);
        other->sum = added(other->sum, distance);
      }
      cells[i].sum = sum;
    }
    int best = 0;
    for (int i = 1; i < count; ++i) best = cells[i].sum < cells[best].sum ? i : best;
    return best;
  }
};

}  // namespace zem
