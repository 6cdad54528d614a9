// The colour median: the pixel of a window that is nearest to all the others.
#include <array>
#include <cmath>
#include <cstring>

#include "kernels.h"

namespace zem {
namespace {

constexpr int kColorChannels = 3;

template <Sample T>
class ColorMedian {
 public:
  explicit ColorMedian(const WindowBlock& block)
      : block_{block}, colors_{block.window.area()}, sums_{block.window.area()} {}

  bool run() {
    if (!colors_ || !sums_) return false;
    for (int y = 0; y < block_.size.height; ++y) {
      forEachRun(block_.mask.row(y), block_.size.width, [&](int first, int length) {
        for (int x = first; x < first + length; ++x) {
          filterPixel(block_.src.at(x, y), block_.dst.at(x, y));
        }
      });
    }
    return true;
  }

 private:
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

  void filterPixel(View window, View target) const {
    const int width = block_.window.size.width;
    int count = 0;
    for (int j = 0; j < block_.window.size.height; ++j) {
      for (int i = 0; i < width; ++i, ++count) {
        for (int c = 0; c < kColorChannels; ++c) {
          colors_[count][c] = window.channel(c).row<T>(j)[i * window.stride<T>()];
        }
      }
    }
    const int best = findMedian(count);
    const View median = window.at(best % width, best / width);
    for (int c = 0; c < kColorChannels; ++c) {
      std::memmove(target.channel(c).data, median.channel(c).data, sizeof(T));
    }
  }

  // The first colour whose distances have the least sum.
  int findMedian(int count) const {
    const Color* colors = colors_.data();
    Sum* sums = sums_.data();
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

  const WindowBlock& block_;
  Buffer<Color> colors_;
  Buffer<Sum> sums_;
};

}  // namespace

bool ownColMedFilter(const WindowBlock& block) {
  return withSampleType(block.depth, [&]<Sample T>() { return ColorMedian<T>{block}.run(); });
}

}  // namespace zem
