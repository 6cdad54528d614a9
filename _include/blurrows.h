// The core routines behind the box blur of the SSE build.
#pragma once

#include "zem/types.h"

extern "C" {

enum { OWN_BLUR_DECLINED = 0, OWN_BLUR_DONE = 1, OWN_BLUR_NO_MEMORY = -4 };

// Blurs width x height pixels from the region of `rect`, which holds all their windows, into that
// of `dst`, under that of `mask` if there is one. `scale` is the float nearest to 1 / (nRows *
// nCols), and the x87 is set to its full precision. The results are the generic build's. Plane
// order and a channel of interest are declined.
using OwnBlurKernel = int(const ZemImage* rect, ZemImage* dst, const ZemImage* mask, int width,
                          int height, int nRows, int nCols, int anchorX, int anchorY, float scale);

OwnBlurKernel ownBlur8uVaj;  // also declines more than 4096 cells or 257 rows
OwnBlurKernel ownBlur32fVaj;

}  // extern "C"
