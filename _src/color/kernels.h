// What each build supplies to conversion, the twist and bit reduction.
#pragma once

#include "views.h"
#include "zem/color.h"

namespace zem {

// These two process an unmasked block and return true, or leave it to the plain code.
bool convertInVectors(const ZemImage& srcImage, const ZemImage& dstImage, View src, View dst,
                      Size size);
bool twistInVectors(int depth, View src, View dst, Size size, const ZemColorTwist& twist,
                    int offset);

// The fixed-point step between the codes of two levels, from its exact value.
int wholeScale(double scale);

}  // namespace zem
