// The argument checks of the compositing functions. Each reports its first failure.
#pragma once

#include "frame.h"

namespace zem {

// The header of a record, and that its alpha channel is its last.
bool checkRecord(const Reporter& report, const ZemImage& image, const char* alphaMessage);

bool checkMultiplySScale(const Reporter& report, const ZemImage* src, const ZemImage* dst);
bool checkMultiplyScale(const Reporter& report, const CompositeImages& images);
bool checkPreMultiply(const Reporter& report, const ZemImage* image, int alphaValue);

// The colour images of both compositing functions; then what each needs of its alphas.
bool checkColourImages(const Reporter& report, const CompositeImages& images);
bool checkConstantAlphas(const Reporter& report, const CompositeImages& images, int aA, int aB);
bool checkAlphaImages(const Reporter& report, const CompositeImages& images);

bool checkModes(const Reporter& report, int compositeType, int premulAlpha, int divideMode);

}  // namespace zem
