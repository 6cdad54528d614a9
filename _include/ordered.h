// Mapping samples in memory order, for operations whose results depend on the order of the calls.
#pragma once

#include "pointwise.h"

namespace zem {

// dst = op(a) over the selected samples of a block: pixel by pixel, and in plane order one plane
// after another. Unlike mapSamples, it never reorders the samples of a row.
template <Sample T, class Op>
void mapSamplesInOrder(const Block& block, bool planar, Op op) {
  const int planes = planar ? block.channels : 1;
  const int channels = planar ? 1 : block.channels;
  const ptrdiff_t srcStride = block.a.stride<T>();
  const ptrdiff_t dstStride = block.dst.stride<T>();
  for (int plane = 0; plane < planes; ++plane) {
    for (int y = 0; y < block.size.height; ++y) {
      const T* src = block.a.channel(plane).row<T>(y);
      T* dst = block.dst.channel(plane).row<T>(y);
      forEachRun(block.mask.row(y), block.size.width, [&](ptrdiff_t first, ptrdiff_t length) {
        for (ptrdiff_t x = first; x < first + length; ++x) {
          for (int c = 0; c < channels; ++c) dst[x * dstStride + c] = op(src[x * srcStride + c]);
        }
      });
    }
  }
}

}  // namespace zem
