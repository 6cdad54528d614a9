// The colour tables of bitmaps.
#pragma once

#include "dib.h"

extern "C" {

// Whether the table rises evenly from black to white, which takes two entries at least.
int IsStandardGrayPalette(const BITMAPINFOHEADER* dib);

// Fills a table of 2, 16 or 256 entries with standard colours or a gray ramp; gives 0 for others.
int SetPopulatePalette(BITMAPINFOHEADER* dib, int gray);

// Builds the table from an image in memory by median cut, and sets biClrUsed. Gives 0 for more than
// 8 bits, for channels that it does not know and for a lack of memory.
int ownSetMCPalette(BITMAPINFOHEADER* dib, const ZemImage* image);

}  // extern "C"

namespace zem {

constexpr int kWhite = 255;

constexpr RGBQUAD colorOf(int red, int green, int blue) {
  return {uint8_t(blue), uint8_t(green), uint8_t(red), 0};
}

constexpr RGBQUAD grayOf(int value) { return colorOf(value, value, value); }

constexpr bool isGray(RGBQUAD color, int value) {
  return color.rgbRed == value && color.rgbGreen == value && color.rgbBlue == value;
}

}  // namespace zem
