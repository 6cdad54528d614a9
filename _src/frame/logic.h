// What the other operations of this family need of the logical ones.
#pragma once

#include "zem/types.h"

namespace zem {

// zemAnd, under its name, with the second of two 1-bit sources inverted.
void andInverted(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

}  // namespace zem
