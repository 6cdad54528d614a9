// The arithmetic line kernels of the MMX and SSE builds. linerows.h explains their forms.
#pragma once

#include "linerows.h"

extern "C" {

// The square kernels take whole regions. Without a mask, strides and skips count samples; with one,
// bytes. A skip leads from the end of one pixel, row or plane to the start of the next.
using OwnSqrLine = void(const void* src, void* dst, int width, int height, int planes,
                        int srcRowSkip, int dstRowSkip, int srcPlaneSkip, int dstPlaneSkip);
using OwnSqrOne = void(const void* src, void* dst, int width, int height, int srcStride,
                       int dstStride, int srcRowSkip, int dstRowSkip);
using OwnSqrAlpha = void(const void* src, void* dst, int nProc, int width, int height, int srcSkip,
                         int dstSkip, int srcRowSkip, int dstRowSkip);
using OwnSqrLineMask = void(const void* src, void* dst, const void* mask, int maskBit, int width,
                            int height, int planes, int srcStep, int dstStep, int maskStep,
                            int srcPlaneSkip, int dstPlaneSkip);
using OwnSqrOneMask = void(const void* src, void* dst, const void* mask, int maskBit, int width,
                           int height, int srcStride, int dstStride, int srcStep, int dstStep,
                           int maskStep);
using OwnSqrAlphaMask = void(const void* src, void* dst, const void* mask, int maskBit, int width,
                             int height, int lastOffset, int srcStride, int dstStride, int srcStep,
                             int dstStep, int maskStep);

// Each alias names a function type, so these lists declare functions, not pointers. With C linkage
// the symbol carries no parameter types, so a definition with a different parameter list still
// links unless its file includes this header.
OwnLine2 ownAdd8ULine1, ownAdd8SLine1, ownAdd16ULine1, ownAdd16SLine1, ownAdd32SLine1,
    ownSub8ULine1, ownSub8SLine1, ownSub16ULine1, ownSub16SLine1, ownSub32SLine1, ownMul8ULine1,
    ownMul8SLine1;
// Multiplication has an 8S form only among the Line kernels above, so a choice by depth must treat
// 8S apart here and for Alpha.
OwnOne2 ownAdd8UOne1, ownAdd8SOne1, ownAdd16UOne1, ownAdd16SOne1, ownAdd32SOne1, ownSub8UOne1,
    ownSub8SOne1, ownSub16UOne1, ownSub16SOne1, ownSub32SOne1, ownMul8UOne1;
OwnAlpha2 ownAdd8UAlpha1, ownAdd8SAlpha1, ownAdd16UAlpha1, ownAdd16SAlpha1, ownAdd32SAlpha1,
    ownSub8UAlpha1, ownSub8SAlpha1, ownSub16UAlpha1, ownSub16SAlpha1, ownSub32SAlpha1,
    ownMul8UAlpha1;
// Masked addition and subtraction come in 8 bits only, while the shifts and squares below have
// masked forms for 16 and 32 bits too.
OwnLineMask2 ownAdd8ULineMask1, ownAdd8SLineMask1, ownSub8ULineMask1, ownSub8SLineMask1;
OwnOneMask2 ownAdd8UOneMask1, ownAdd8SOneMask1, ownSub8UOneMask1, ownSub8SOneMask1;
OwnAlphaMask2 ownAdd8UAlphaMask1, ownAdd8SAlphaMask1, ownSub8UAlphaMask1, ownSub8SAlphaMask1;
// Signedness matters to a right shift: in ShiftRight the byte 0xFB moved by 1 gives 125 as 8U (251
// >> 1) but -3 as 8S (-5 >> 1).
OwnLine1 ownRShS8ULine1, ownRShS8SLine1, ownRShS16ULine1, ownRShS16SLine1, ownRShS32SLine1;
OwnOne1 ownRShS8UOne1, ownRShS8SOne1, ownRShS16UOne1, ownRShS16SOne1, ownRShS32SOne1;
OwnAlpha1 ownRShS8UAlpha1, ownRShS8SAlpha1, ownRShS16UAlpha1, ownRShS16SAlpha1, ownRShS32SAlpha1;
OwnLineMask1 ownRShS8ULineMask1, ownRShS8SLineMask1, ownRShS16ULineMask1, ownRShS16SLineMask1,
    ownRShS32SLineMask1;
OwnOneMask1 ownRShS8UOneMask1, ownRShS8SOneMask1, ownRShS16UOneMask1, ownRShS16SOneMask1,
    ownRShS32SOneMask1;
OwnAlphaMask1 ownRShS8UAlphaMask1, ownRShS8SAlphaMask1, ownRShS16UAlphaMask1, ownRShS16SAlphaMask1,
    ownRShS32SAlphaMask1;
// The largest 16U square, 65535 * 65535 = 4294836225, overflows an int but fits the uint32_t that
// Product selects for Square.
OwnSqrLine ownSqr8ULine3, ownSqr8SLine3, ownSqr16ULine3, ownSqr16SLine3, ownSqr32SLine3;
OwnSqrOne ownSqr8UOne2, ownSqr8SOne2, ownSqr16UOne2, ownSqr16SOne2, ownSqr32SOne2;
// The skips leave out the samples that are not processed: with nProc 3 in pixels of 4 samples,
// srcSkip is 1.
OwnSqrAlpha ownSqr8UAlpha3, ownSqr8SAlpha3, ownSqr16UAlpha3, ownSqr16SAlpha3, ownSqr32SAlpha3;
OwnSqrLineMask ownSqr8ULineMask3, ownSqr8SLineMask3, ownSqr16ULineMask3, ownSqr16SLineMask3,
    ownSqr32SLineMask3;
OwnSqrOneMask ownSqr8UOneMask2, ownSqr8SOneMask2, ownSqr16UOneMask2, ownSqr16SOneMask2,
    ownSqr32SOneMask2;
OwnSqrAlphaMask ownSqr8UAlphaMask2, ownSqr8SAlphaMask2, ownSqr16UAlphaMask2, ownSqr16SAlphaMask2,
    ownSqr32SAlphaMask2;

// Only in the SSE build.
OwnLine2 ownAdd32FLine1, ownSub32FLine1, ownMul32FLine1;
// Code that the MMX build also compiles must not refer to the 32F kernels, or it will not link.
OwnOne2 ownAdd32FOne1, ownSub32FOne1, ownMul32FOne1;
OwnAlpha2 ownAdd32FAlpha1, ownSub32FAlpha1, ownMul32FAlpha1;
OwnSqrLine ownSqr32FLine3;
OwnSqrOne ownSqr32FOne2;
OwnSqrAlpha ownSqr32FAlpha3;
OwnSqrLineMask ownSqr32FLineMask3;
// Strides change unit with the mask: for adjacent pixels of three floats srcStride is 12 here, but
// 3 for ownSqr32FOne2.
OwnSqrOneMask ownSqr32FOneMask2;
OwnSqrAlphaMask ownSqr32FAlphaMask2;

}  // extern "C"
