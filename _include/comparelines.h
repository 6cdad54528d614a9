// The vector body of the comparisons, which the MMX build shares, and the SSE build's kernels for
// whole rectangles.
#pragma once

#include "comparison.h"

namespace zem {

// The body of the kernels below: an exact relation between whole samples or, in the SSE build,
// floats, in planes or in pixels of one or three channels.
void compareInVectors(const Comparison& block);

}  // namespace zem

extern "C" {

// These compare the rectangle that starts at each record's region. An int value is within the range
// of the samples.
using OwnCompare = void(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                        int height);
using OwnCompareMask = void(const ZemImage* img1, const ZemImage* img2, ZemImage* res,
                            const ZemImage* mask, int width, int height);
using OwnCompareInt = void(const ZemImage* img, int value, ZemImage* res, int width, int height);
using OwnCompareIntMask = void(const ZemImage* img, int value, ZemImage* res, const ZemImage* mask,
                               int width, int height);
using OwnCompareFloat = void(const ZemImage* img, float value, ZemImage* res, int width,
                             int height);
using OwnCompareFloatMask = void(const ZemImage* img, float value, ZemImage* res,
                                 const ZemImage* mask, int width, int height);

// Plane order.
OwnCompare ownLtPlchar, ownLtPlshort, ownLtPlfloat, ownGtPlchar, ownGtPlshort, ownGtPlfloat,
    ownEqPlchar, ownEqPlshort, ownEqPlfloat;
OwnCompareInt ownLtSPlchar, ownLtSPlshort, ownGtSPlchar, ownGtSPlshort, ownEqSPlchar, ownEqSPlshort;
OwnCompareFloat ownLtSPlfloat, ownGtSPlfloat, ownEqSPlfloat;

// Pixel order, three channels.
OwnCompare vajLess8u3, vajLess8s3, vajLess3float, vajGreater8u3, vajGreater8s3, vajGreater3float,
    vajEqual8_3, vajEqual3float;
OwnCompareMask vajLess8u3M, vajLess8s3M, vajLess3floatM, vajGreater8u3M, vajGreater8s3M,
    vajGreater3floatM, vajEqual8M3, vajEqual3floatM;
OwnCompareInt vajLessS8u3, vajLessS8s3, vajGreaterS8u3, vajGreaterS8s3, vajEqualS8_3;
OwnCompareIntMask vajLessS8u3M, vajLessS8s3M, vajGreaterS8u3M, vajGreaterS8s3M, vajEqualS8M3;
OwnCompareFloat vajLessS3float, vajGreaterS3float, vajEqualS3float;
OwnCompareFloatMask vajLessS3floatM, vajGreaterS3floatM, vajEqualS3floatM;
void vajEqual3FPEps(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                    int height, float eps);
void vajEqual3FPEpsM(const ZemImage* img1, const ZemImage* img2, ZemImage* res,
                     const ZemImage* mask, int width, int height, float eps);
void vajEqualS3FPEps(const ZemImage* img, float value, ZemImage* res, int width, int height,
                     float eps);
void vajEqualS3FPEpsM(const ZemImage* img, float value, ZemImage* res, const ZemImage* mask,
                      int width, int height, float eps);

}  // extern "C"
