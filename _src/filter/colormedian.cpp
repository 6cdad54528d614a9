// The colour median: the pixel of a window that is nearest to all the others.
#include "colormedian.h"

#include <cstring>

#include "kernels.h"

namespace zem {
namespace {

template <Sample T, class Sum>
class ColorMedian {
 public:
  explicit ColorMedian(const WindowBlock& block) : block_{block}, cells_{block.window.area()} {}

  bool run() {
    if (!cells_) return false;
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
  using Distances = ColorDistances<T>;

  void filterPixel(View window, View target) const {
    const int width = block_.window.size.width;
    int count = 0;
    for (int j = 0; j < block_.window.size.height; ++j) {
      for (int i = 0; i < width; ++i, ++count) {
        // A window's row has a few cells: vectors over them would test their overlap every pixel.
        keepScalar();
        for (int c = 0; c < kColorChannels; ++c) {
          cells_[count].color[c] = window.channel(c).row<T>(j)[i * window.stride<T>()];
        }
      }
    }
    const int best = Distances::findMedian(cells_.data(), count);
    const View median = window.at(best % width, best / width);
    for (int c = 0; c < kColorChannels; ++c) {
      std::memmove(target.channel(c).data, median.channel(c).data, sizeof(T));
    }
  }

  const WindowBlock& block_;
  Buffer<typename Distances::template Cell<Sum>> cells_;
};

}  // namespace

bool filterColorMediansPlainly(const WindowBlock& block) {
  return withSampleType(block.depth, [&]<Sample T>() {
    using Distances = ColorDistances<T>;
    // Narrow sums free registers: in wide ones, i386 carries half of each on the stack.
    if (block.window.area() <= Distances::narrowCells()) {
      return ColorMedian<T, typename Distances::NarrowSum>{block}.run();
    }
    return ColorMedian<T, typename Distances::Sum>{block}.run();
  });
}

}  // namespace zem
