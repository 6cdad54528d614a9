// The walkers of compositing. Each processes width x height pixels from the region origins of
// checked images in memory, under a mask that may be null, and cannot fail.
#pragma once

#include "zem/types.h"

extern "C" {

using OwnMultiplySScale = void(const ZemImage* src, ZemImage* dst, int value, int width, int height,
                               const ZemImage* mask);
using OwnMultiplyScale = void(const ZemImage* a, const ZemImage* b, ZemImage* dst, int width,
                              int height, const ZemImage* mask);
using OwnPreMultiplyAlpha = void(ZemImage* image, int alphaValue, int width, int height,
                                 const ZemImage* mask);
using OwnAlphaC = void(const ZemImage* a, const ZemImage* b, ZemImage* dst, int aA, int aB,
                       int premulAlpha, int divideMode, int width, int height,
                       const ZemImage* mask);

// alphaB and alphaDst may be null.
using OwnAlpha = void(const ZemImage* a, const ZemImage* b, ZemImage* dst, const ZemImage* alphaA,
                      const ZemImage* alphaB, ZemImage* alphaDst, int premulAlpha, int divideMode,
                      int width, int height, const ZemImage* mask);

OwnMultiplySScale ownMultiplySScale_8U, ownMultiplySScale_16U;
OwnMultiplyScale ownMultiplyScale_8U, ownMultiplyScale_16U;
OwnPreMultiplyAlpha ownPreMultiplyAlpha_8U, ownPreMultiplyAlpha_16U;
OwnAlphaC ownAlphaC_OVER_8U, ownAlphaC_IN_8U, ownAlphaC_OUT_8U, ownAlphaC_ATOP_8U, ownAlphaC_XOR_8U,
    ownAlphaC_PLUS_8U;
OwnAlphaC ownAlphaC_OVER_16U, ownAlphaC_IN_16U, ownAlphaC_OUT_16U, ownAlphaC_ATOP_16U,
    ownAlphaC_XOR_16U, ownAlphaC_PLUS_16U;
OwnAlpha ownAlpha_OVER_8U, ownAlpha_IN_8U, ownAlpha_OUT_8U, ownAlpha_ATOP_8U, ownAlpha_XOR_8U,
    ownAlpha_PLUS_8U;
OwnAlpha ownAlpha_OVER_16U, ownAlpha_IN_16U, ownAlpha_OUT_16U, ownAlpha_ATOP_16U, ownAlpha_XOR_16U,
    ownAlpha_PLUS_16U;

}  // extern "C"
