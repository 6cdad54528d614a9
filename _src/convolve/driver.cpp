// Feeding a convolution chain with the rows of a block as floats.
#include "chain.h"
#include "windowrows.h"

namespace zem {

bool convolveBlock(const WindowBlock& block, const OwnConvChain& chain) {
  constexpr int kFloatShift = 2;
  // The chain runs over whole source pixels; what it makes of an alpha channel is dropped.
  const int lanes = chain.pixelStep;
  WindowBlock wholePixels = block;
  wholePixels.channels = lanes;

  SourceRows<float> source{wholePixels, block.window.size.height};
  const ResultRows results{block, lanes};
  const Buffer<float> sums{2, block.size.width, lanes};
  if (!source || !results || !sums) return false;

  const int len = results.count();
  const int srcStep = static_cast<int>(source.step() * sizeof(float));
  const Point anchor = block.window.anchor;
  const bool saturates = block.depth != ZEM_DEPTH_32F;
  for (int y = 0; y < block.size.height; ++y) {
    const float* centre = source.at(y) + anchor.y * source.step() + anchor.x * lanes;
    void* row = results.at<void>(y);
    ownCnv2DString(centre, kFloatShift, lanes, srcStep, len, sums.data(),
                   saturates ? &sums[len] : row, saturates ? row : nullptr, &chain);
    results.commit(y);
  }
  return true;
}

}  // namespace zem
