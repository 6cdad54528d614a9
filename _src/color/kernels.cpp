// The generic build leaves conversion and the twist to the plain code.
#include "kernels.h"

namespace zem {

bool convertInVectors(const ZemImage&, const ZemImage&, View, View, Size) { return false; }

bool twistInVectors(int, View, View, Size, const ZemColorTwist&, int) { return false; }

int wholeScale(double scale) { return saturateTruncated<int>(scale); }

}  // namespace zem
