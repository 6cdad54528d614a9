// Error diffusion in place, for a kernel that reaches kReach pixels sideways and kReach rows down.
// The errors of one row are the only state: the shares of the rows below go into their samples.
#pragma once

#include <span>

#include "colorrows.h"
#include "guards.h"
#include "zem/dither.h"

namespace zem {

template <int kReach>
struct InPlaceKernel {
  const int* weights;  // for the pixels that follow one, in raster order
  int fractionBits;

  // The share that goes dx pixels right and dy rows down.
  int64_t weight(int dx, int dy) const { return weights[dy * (2 * kReach + 1) + dx - 1]; }
};

// What all rows and channels of a call share.
struct InPlaceLayout {
  int width;
  int height;
  int step;
  int pixStride;
  int shift;
};

// One row of a tile, and the tile's neighbours. A whole block is a tile without any.
struct InPlaceRow {
  int y;
  int* errors;
  int errWidth;
  bool hasLeft = false;
  int rightWidth = 0;
  int belowHeight = 0;
};

// One channel of a tile and of the tiles to its right and below it, which may be null.
struct InPlaceChannel {
  void* tile;
  void* right = nullptr;
  void* below = nullptr;
};

template <Sample T>
bool canDither(const InPlaceLayout& layout) {
  return layout.width > 0 && layout.height > 0 && layout.shift >= 0 &&
         layout.shift <= std::numeric_limits<T>::digits;
}

// The cells of a channel hold the errors of the row, then those of the first kReach pixels to its
// right, and from errWidth + kReach on those of the last kReach pixels to its left.
template <Sample T, int kReach>
class RowDitherer {
 public:
  RowDitherer(InPlaceKernel<kReach> kernel, const InPlaceLayout& layout, const InPlaceRow& row,
              int channel)
      : kernel_{kernel},
        layout_{layout},
        row_{row},
        cells_{row.errors + channel * (ptrdiff_t{row.errWidth} + 2 * kReach)},
        leftEnd_{cells_ + row.errWidth + 2 * kReach} {}

  void run(const InPlaceChannel& data) {
    const int width = layout_.width;
    if (!row_.hasLeft) std::fill_n(leftEnd_ - 2 * kReach, 2 * kReach, 0);

    // The first pixels were done together with the tile to the left.
    for (int x = row_.hasLeft ? kReach : 0; x < width; ++x) quantise(at(data.tile, x, row_.y), x);
    for (int i = 0; i < kReach; ++i) {
      cells_[width + i] = 0;
      if (data.right && i < row_.rightWidth) quantise(at(data.right, i, row_.y), width + i);
    }
    for (int dy = 1; dy <= kReach; ++dy) {
      const int beyond = row_.y - layout_.height + dy;
      if (beyond < 0) spreadDown(data.tile, row_.y + dy, dy);
      if (beyond >= 0 && data.below && beyond < row_.belowHeight)
        spreadDown(data.below, beyond, dy);
    }
    if (data.right) handOver();
  }

 private:
  T& at(void* first, ptrdiff_t x, int y) const {
    return viewOfPixels<T>(first, layout_.pixStride, layout_.step)
        .template row<T>(y)[x * layout_.pixStride];
  }

  int error(int x) const { return x < 0 ? leftEnd_[x] : cells_[x]; }

  T withShare(T sample, int64_t sum) const {
    return saturate<T>(sample + (sum >> kernel_.fractionBits));
  }

  void quantise(T& sample, int x) {
    int64_t sum = 0;
    for (int dx = 1; dx <= kReach; ++dx) sum += kernel_.weight(dx, 0) * error(x - dx);
    const int value = withShare(sample, sum);
    const int dropped = kHighest<T> >> layout_.shift;
    sample = saturate<T>((value + dropped / 2) & ~dropped);
    cells_[x] = value - sample;
  }

  void spreadDown(void* first, int y, int dy) const {
    for (int x = 0; x < layout_.width; ++x) {
      int64_t sum = 0;
      for (int dx = -kReach; dx <= kReach; ++dx) sum += kernel_.weight(dx, dy) * error(x - dx);
      T& sample = at(first, x, y);
      sample = withShare(sample, sum);
    }
  }

  // Leaves the cells as the tile to the right expects them.
  void handOver() {
    for (int i = -kReach; i < 0; ++i) leftEnd_[i] = error(layout_.width + i);
    for (int i = 0; i < kReach; ++i) cells_[i] = cells_[row_.errWidth + i];
  }

  InPlaceKernel<kReach> kernel_;
  InPlaceLayout layout_;
  InPlaceRow row_;
  int* cells_;
  int* leftEnd_;
};

template <Sample T, int kReach>
void ditherTileRow(InPlaceKernel<kReach> kernel, std::span<const InPlaceChannel> channels,
                   const InPlaceLayout& layout, const InPlaceRow& row) {
  if (!canDither<T>(layout) || layout.width > row.errWidth) return;
  for (size_t c = 0; c < channels.size(); ++c) {
    RowDitherer<T, kReach>{kernel, layout, row, int(c)}.run(channels[c]);
  }
}

template <int kReach, class T, class... More>
void ditherBlock(const Reporter& report, InPlaceKernel<kReach> kernel, const InPlaceLayout& layout,
                 T* first, More*... more) {
  if (!canDither<T>(layout)) return;
  const std::array channels{InPlaceChannel{first}, InPlaceChannel{more}...};
  const Buffer<int> errors{int64_t{layout.width} + 2 * kReach, channels.size()};
  if (!errors) return report(ZEM_ERR_NO_MEMORY, "no memory for errr array");
  for (int y = 0; y < layout.height; ++y) {
    ditherTileRow<T>(kernel, channels, layout, {y, errors.data(), layout.width});
  }
}

inline std::array<InPlaceChannel, 1> grayOf(InPlaceChannel tiles) { return {tiles}; }

// The red, green and blue channels of tiles laid out like `image`.
inline Triple<InPlaceChannel> rgbOf(const ZemImage* image, InPlaceChannel tiles, int step,
                                    int planeHeight) {
  const auto split = [&](void* data) {
    return data ? rgbChannels(*image, data, step, planeHeight).first : Triple<void*>{};
  };
  const Triple<void*> tile = split(tiles.tile), right = split(tiles.right),
                      below = split(tiles.below);
  return {{{tile[0], right[0], below[0]},
           {tile[1], right[1], below[1]},
           {tile[2], right[2], below[2]}}};
}

}  // namespace zem
