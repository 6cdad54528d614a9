// The colour median: the pixel of a window that is nearest to all the others.
#include "colormedian.h"

#include <algorithm>
#include <array>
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

// A window of `kCells` integer pixels, whose colours and sums stay in registers. In a work block,
// as the larger windows keep them, each pixel stored its few cells and read them straight back,
// and how long that took followed where the block lay: a 3 x 1 window in plane order took from
// 28 to 57 ns a pixel from one offset of the block to the next.
template <Sample T, int kCells>
class FewCellMedian {
 public:
  explicit FewCellMedian(const WindowBlock& block) : block_{block} {
    const int width = block.window.size.width;
    for (int k = 0; k < kCells; ++k) {
      offsets_[k] = k / width * block.src.rowStep + k % width * block.src.pixelStep;
    }
  }

  bool run() const {
    for (int y = 0; y < block_.size.height; ++y) {
      forEachRun(block_.mask.row(y), block_.size.width, [&](int first, int length) {
        for (int x = first; x < first + length; ++x) {
          filterPixel(block_.src.row<const uint8_t>(y) + x * block_.src.pixelStep,
                      block_.dst.at(x, y));
        }
      });
    }
    return true;
  }

 private:
  using Distances = ColorDistances<T>;

  const T& sampleAt(const uint8_t* window, ptrdiff_t offset, int c) const {
    return *reinterpret_cast<const T*>(window + offset + c * block_.src.channelStep);
  }

  // The sums are exact, so the order in which they add up is free; the first least one wins.
  void filterPixel(const uint8_t* window, View target) const {
    std::array<typename Distances::Color, kCells> colors;
    for (int k = 0; k < kCells; ++k) {
      for (int c = 0; c < kColorChannels; ++c) colors[k][c] = sampleAt(window, offsets_[k], c);
    }
    std::array<int, kCells> sums{};
    for (int i = 0; i < kCells; ++i) {
      for (int k = i + 1; k < kCells; ++k) {
        const int distance = Distances::distanceOf(colors[i], colors[k]);
        sums[i] += distance;
        sums[k] += distance;
      }
    }
    int best = 0, least = sums[0];
    for (int k = 1; k < kCells; ++k) {
      best = sums[k] < least ? k : best;
      least = std::min(least, sums[k]);
    }
    for (int c = 0; c < kColorChannels; ++c) {
      std::memmove(target.channel(c).data, &sampleAt(window, offsets_[best], c), sizeof(T));
    }
  }

  const WindowBlock& block_;
  std::array<ptrdiff_t, kCells> offsets_;
};

constexpr int kFewestCells = 2;
constexpr int kMostFewCells = 5;

template <Sample T, int kCells = kFewestCells>
bool filterFewCells(const WindowBlock& block) {
  if constexpr (kCells > kMostFewCells) {
    return false;
  } else {
    if (block.window.area() == kCells) return FewCellMedian<T, kCells>{block}.run();
    return filterFewCells<T, kCells + 1>(block);
  }
}

// False for a window of more cells, or of floats.
bool filterFewCellMedians(const WindowBlock& block) {
  return withSampleType(block.depth, [&]<Sample T>() {
    if constexpr (ColorDistances<T>::kFloat) {
      return false;
    } else {
      return filterFewCells<T>(block);
    }
  });
}

// Out of line: with the few cells' code beside it, the loop of the larger windows had other
// registers and ran up to 15% longer.
[[gnu::noinline]] bool filterAnyColorMedians(const WindowBlock& block) {
  return withSampleType(block.depth, [&]<Sample T>() {
    using Distances = ColorDistances<T>;
    // Narrow sums free registers: in wide ones, i386 carries half of each on the stack.
    if (block.window.area() <= Distances::narrowCells()) {
      return ColorMedian<T, typename Distances::NarrowSum>{block}.run();
    }
    return ColorMedian<T, typename Distances::Sum>{block}.run();
  });
}

}  // namespace

bool filterColorMediansPlainly(const WindowBlock& block) {
  if (block.window.area() <= kMostFewCells && filterFewCellMedians(block)) return true;
  return filterAnyColorMedians(block);
}

}  // namespace zem
