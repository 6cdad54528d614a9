// Where the parts of a bitmap lie.
#include "dib.h"

using namespace zem;

int GetColorTableSize(const BITMAPINFOHEADER* dib) {
  constexpr int kMasks = 3;
  const int used = static_cast<int>(dib->biClrUsed);
  switch (dib->biBitCount) {
    case 1:
    case 4:
    // Zero colours used means a full palette: 4 bits give 1 << 4 = 16 entries.
    case 8: return used != 0 ? used : 1 << dib->biBitCount;
    case 16:
    // The three channel masks lie ahead of the pixels and are as wide as palette entries, so they
    // count as entries.
    case 32: return dib->biCompression == BI_BITFIELDS ? used + kMasks : used;
    default: return used;
  }
}

char* GetImageData(const BITMAPINFOHEADER* dib) {
  return reinterpret_cast<char*>(colorTableOf(*dib) + GetColorTableSize(dib));
}

int GetAlignWidth(int width, int bits, int align) {
  const int64_t unit = int64_t{8} * align;
  // Rounds up to whole units of align bytes: 5 pixels of 4 bits at align 2 are 20 bits, (20 + 15)
  // / 16 = 2 units, so 4 bytes.
  return checkedProduct({(int64_t{width} * bits + unit - 1) / unit, align});
}
