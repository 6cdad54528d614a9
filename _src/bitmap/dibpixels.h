// Moving pixels between bitmaps and images. They pass, a part of a row at a time, as RGBQUADs whose
// reserved byte is alpha.
#pragma once

#include <span>

#include "dib.h"
#include "functionref.h"

namespace zem {

using Colors = std::span<RGBQUAD>;

enum class Sequence { kUnknown, kGray, kBgr, kRgb };

Sequence sequenceOf(const ZemImage& image);

// Whether pixels of this depth and number of channels, or of this bit count, can be moved.
bool hasPixelForm(const ZemImage& image);
bool hasPixelForm(const BITMAPINFOHEADER& dib);

// Visits all pixels of an image in runs, with places counted from the top of the picture.
void readImageColors(const ZemImage& image, Sequence sequence,
                     FunctionRef<void(Point, Colors)> visit);

// `bits` are uncompressed. The image is in memory and at least as large as the bitmap.
void copyBitmapToImage(const BITMAPINFOHEADER& dib, const void* bits, const ZemImage& image);

// The same for an image of the bitmap's size.
void copyImageToBitmap(const ZemImage& image, const BITMAPINFOHEADER& dib, void* bits);

}  // namespace zem
