// The box blur of the generic and MMX builds.
#include "blur.h"

namespace zem {

bool blurBlock(const WindowBlock& block) {
  return blurWithRunningSums(block, SignedMeans::kRounded);
}

}  // namespace zem
