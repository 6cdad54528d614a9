// The kernel of the box blur.
#pragma once

#include "neighbourhood.h"

namespace zem {

// How the means of 8S, 16S and 32S samples become whole.
enum class SignedMeans { kRounded, kTruncated };

// These give false without memory. The x87 must be set to its full precision.
bool blurWithRunningSums(const WindowBlock& block, SignedMeans signedMeans);
bool blurBlock(const WindowBlock& block);  // the build's own choice

// What a window's sum is multiplied by.
inline float blurScale(Window window) {
  return roundedTo<float>(roundedTo<double>(1.0L / window.area()));
}

}  // namespace zem
