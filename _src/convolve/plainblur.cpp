// The box blur of the generic and MMX builds.
#include "blur.h"

namespace zem {

bool blurBlock(const WindowBlock& block) {
  return blurWithRunningSums(block, SignedMeans::kRounded);
}

// The common kernel names these; builds that round their means never call them.
template <Sample T>
void truncate(const float* means, T* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = saturateTruncated<T>(means[i]);
}

void truncateMeans(const float* means, int8_t* out, int count) { truncate(means, out, count); }
void truncateMeans(const float* means, int16_t* out, int count) { truncate(means, out, count); }
void truncateMeans(const float* means, int32_t* out, int count) { truncate(means, out, count); }

}  // namespace zem
