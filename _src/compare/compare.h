// What the files of the comparisons share.
#pragma once

#include "checks.h"
#include "comparison.h"

namespace zem {

// Runs a comparison of checked images, tiled or not, whose mask is the combined one.
Fault walkComparison(const Comparison& call);

// The build's kernel for images in memory.
void compareBlock(const Comparison& block);

}  // namespace zem
