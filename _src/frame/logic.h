// What the files of this family share of the logical operations.
#pragma once

#include "pointwise.h"

namespace zem {

// The kernels that differ between the builds. None of them takes a 1-bit block.
void andBlock(const Block& block);
void orBlock(const Block& block);
void xorBlock(const Block& block);

// zemAnd, under its name, with the second of two 1-bit sources inverted.
void andInverted(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

}  // namespace zem
