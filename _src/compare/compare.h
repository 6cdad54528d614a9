// What the files of the comparisons share.
#pragma once

#include "checks.h"
#include "comparison.h"

namespace zem {

// Runs a comparison of checked images, tiled or not, whose mask is the combined one.
Fault walkComparison(const Comparison& call);

// The build's kernel for images in memory.
void compareBlock(const Comparison& block);

// Of the layouts that the vector kernels take; no image, for a constant, fits either. One channel
// in pixel order is a plane too.
inline bool isPlanes(const ZemImage* image) {
  return !image || isPlanar(*image) || image->nChannels == 1;
}

inline bool isTriples(const ZemImage* image) {
  return !image || (!isPlanar(*image) && image->nChannels == 3 && processedChannels(*image) == 3);
}

}  // namespace zem
