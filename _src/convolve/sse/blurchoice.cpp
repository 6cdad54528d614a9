// The box blur of the SSE build, which first offers 8U and 32F blocks to the core routines.
#include <xmmintrin.h>

#include <cstring>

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

// On i386 an SSE conversion truncates without the x87's control word, and gives the lowest int
// beyond the range and for a NaN; the float's bits tell those apart.
template <Sample T>
void truncate(const float* means, T* out, int count) {
  for (int i = 0; i < count; ++i) {
#ifdef __x86_64__
    out[i] = saturateTruncated<T>(means[i]);
#else
    constexpr uint32_t kMagnitude = 0x7fffffff, kInfinity = 0x7f800000, kTwoTo31 = 0x4f000000;
    uint32_t bits;
    std::memcpy(&bits, means + i, sizeof bits);
    const T whole = saturate<T>(_mm_cvtt_ss2si(_mm_load_ss(means + i)));
    const T limited = bits >= kTwoTo31 && bits <= kInfinity ? kHighest<T> : whole;
    out[i] = (bits & kMagnitude) > kInfinity ? T{0} : limited;
#endif
  }
}

}  // namespace

void truncateMeans(const float* means, int8_t* out, int count) { truncate(means, out, count); }
void truncateMeans(const float* means, int16_t* out, int count) { truncate(means, out, count); }
void truncateMeans(const float* means, int32_t* out, int count) { truncate(means, out, count); }

bool blurBlock(const WindowBlock& block) {
  const int result = offerToCore(block);
  if (result == OWN_BLUR_DECLINED) return blurWithRunningSums(block, SignedMeans::kTruncated);
  return result != OWN_BLUR_NO_MEMORY;
}

}  // namespace zem
