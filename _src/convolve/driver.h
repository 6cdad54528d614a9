// Feeding a convolution chain with the rows of a block.
#pragma once

#include <bit>

#include "chain.h"
#include "windowrows.h"

namespace zem {

// The chain reads the source as values of type V, and startRow(y) is called before each row. False
// without memory.
template <Sample V, class StartRow>
bool feedChain(const WindowBlock& block, const OwnConvChain& chain, StartRow startRow) {
  // The chain runs over whole source pixels; what it makes of an alpha channel is dropped.
  const int lanes = chain.pixelStep;
  WindowBlock wholePixels = block;
  wholePixels.channels = lanes;

  SourceRows<V> source{wholePixels, block.window.size.height};
  const ResultRows results{block, lanes};
  const Buffer<float> sums{2, block.size.width, lanes};
  if (!source || !results || !sums) return false;

  const int len = results.count();
  const int srcStep = static_cast<int>(source.step() * sizeof(V));
  const Point anchor = block.window.anchor;
  const bool saturates = block.depth != ZEM_DEPTH_32F;
  // The samples that a masked kernel skips still pass through the later steps.
  if (chain.masked) std::fill_n(sums.data(), 2 * len, 0.0f);
  for (int y = 0; y < block.size.height; ++y) {
    startRow(y);
    const V* centre = source.at(y) + anchor.y * source.step() + anchor.x * lanes;
    void* row = results.at<void>(y);
    ownCnv2DString(centre, std::countr_zero(sizeof(V)), lanes, srcStep, len, sums.data(),
                   saturates ? &sums[len] : row, saturates ? row : nullptr, &chain);
    results.commit(y);
  }
  return true;
}

}  // namespace zem
