// The block processors, which run a caller's function over pixels in memory.
#pragma once

#include "pointwise.h"
#include "zem/user.h"

namespace zem {

// The views of the block start at the first processed channel.
void process(const Block& block, bool planar, ZemUserFunc cbFunc);
void processFP(const Block& block, bool planar, ZemUserFuncFP cbFunc);

// The views of the block start at channel 0, and each has the depth of its own image.
Fault processPixel(const Block& block, const ZemImage& src, ZemImage& dst, ZemUserFuncPixel cbFunc);

}  // namespace zem
