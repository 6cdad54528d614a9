// Carrying level counts and level maps over regions, masks and tiles.
#pragma once

#include "checks.h"

namespace zem {

// The number of levels of a 1U, 8U or 16U image.
inline int levelCount(const ZemImage& image) { return 1 << image.depth; }

// Adds the counts of a checked image: levelCount entries for each processed channel.
Fault ownHist(const ZemImage& image, int* counts);

// Maps one checked image into another, by levelCount samples for each processed channel.
Fault ownMap(const ZemImage& srcImage, ZemImage& dstImage, const void* map);

}  // namespace zem
