// The standard colour tables and gray ramps.
#include "palettes.h"

namespace zem {
namespace {

int rampValue(int index, int count) { return index * kWhite / (count - 1); }

// Bits 0 to 2 of the index switch red, green and blue on, and bit 3 brightens them. Bright black is
// light gray.
RGBQUAD st_Palette16(int index) {
  constexpr int kBright = 8;
  if (index == kBright) return grayOf(192);
  const int on = index > kBright ? kWhite : 128;
  return colorOf(index & 1 ? on : 0, index & 2 ? on : 0, index & 4 ? on : 0);
}

// Three bits of red, three of green and two of blue.
RGBQUAD st_Palette256(int index) {
  constexpr int kEightLevels[] = {0, 32, 64, 96, 128, 160, 192, 255};
  constexpr int kFourLevels[] = {0, 64, 128, 255};
  return colorOf(kEightLevels[index >> 5], kEightLevels[(index >> 2) & 7], kFourLevels[index & 3]);
}

}  // namespace
}  // namespace zem

using namespace zem;

int IsStandardGrayPalette(const BITMAPINFOHEADER* dib) {
  const int count = GetColorTableSize(dib);
  if (count < 2) return 0;
  for (int i = 0; i < count; ++i) {
    if (!isGray(colorTableOf(*dib)[i], rampValue(i, count))) return 0;
  }
  return 1;
}

int SetPopulatePalette(BITMAPINFOHEADER* dib, int gray) {
  const int count = GetColorTableSize(dib);
  if (count != 2 && count != 16 && count != 256) return 0;
  const auto standard = count == 16 ? st_Palette16 : st_Palette256;
  for (int i = 0; i < count; ++i) {
    colorTableOf(*dib)[i] = gray || count == 2 ? grayOf(rampValue(i, count)) : standard(i);
  }
  return 1;
}
