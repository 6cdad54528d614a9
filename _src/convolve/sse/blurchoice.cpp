// The box blur of the SSE build, which first offers 8U and 32F blocks to the core routines.
#include "../blur.h"
#include "blurrows.h"
#include "viewrecord.h"

namespace zem {
namespace {

// Whether the view is known to start at a pixel's first sample: a lone channel may be any of them.
bool holdsWholePixels(const WindowBlock& block, View view) {
  return block.channels > 1 || view.isPacked(1, bytesPerSample(block.depth));
}

int offerToCore(const WindowBlock& block) {
  if (block.depth != ZEM_DEPTH_8U && block.depth != ZEM_DEPTH_32F) return OWN_BLUR_DECLINED;
  if (!holdsWholePixels(block, block.src) || !holdsWholePixels(block, block.dst))
    return OWN_BLUR_DECLINED;
  const Size size = block.size;
  const Window window = block.window;
  ViewRecord src{block.src, block.depth, block.channels, block.sourceSize(),
                 rectAt(window.anchor, size)};
  ViewRecord dst{block.dst, block.depth, block.channels, size, rectAt({}, size)};
  ViewRecord mask{block.mask, size};
  OwnBlurKernel* kernel = block.depth == ZEM_DEPTH_8U ? ownBlur8uVaj : ownBlur32fVaj;
  return kernel(src.image(), dst.image(), mask.image(), size.width, size.height, window.size.height,
                window.size.width, window.anchor.x, window.anchor.y, blurScale(window));
}

}  // namespace

bool blurBlock(const WindowBlock& block) {
  const int result = offerToCore(block);
  if (result == OWN_BLUR_DECLINED) return blurWithRunningSums(block, SignedMeans::kTruncated);
  return result != OWN_BLUR_NO_MEMORY;
}

}  // namespace zem
