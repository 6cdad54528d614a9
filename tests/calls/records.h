// The table's calls that create records and buffers, or exchange pictures with bitmaps.
#pragma once

#include <algorithm>
#include <cstring>

#include "pixels.h"
#include "scene.h"

namespace zem::test {

// Creates headers, regions, tile records, rectangles and bitmaps through the library, notes
// whether that worked, and releases them by the matching library call. Only facts such as "not
// null" are kept, since addresses would differ from run to run. The bitmap call goes further and
// sends an image through a bitmap built in local memory and back.
inline void createImage(Scene& s) {
  // A range from the depth to itself gives the scene's own depth, yet still lets number stray to
  // another value.
  ZemImage* image =
      zemCreateImageHeader(s.number(1, 4), 0, s.number(s.shape.depth, s.shape.depth), "RGB", "BGR",
                           s.number(0, 1), s.number(0, 1), s.code({4, 8, 16, 32}), s.number(1, 40),
                           s.number(1, 40), nullptr, nullptr, nullptr, nullptr);
  if (!image) return;
  s.oneIn(2) ? zemAllocateImage(image, 1, s.number(0, 9))
             : zemAllocateImageFP(image, 1, s.single(0, 9));
  s.keep(image->imageData != nullptr);
  // The samples go first, because the header holds the only pointer to them.
  zemDeallocateImage(image);
  zemDeallocateHeader(image);
}

inline void createAttachments(Scene& s) {
  ZemImage owner{};
  owner.roi = zemCreateROI(0, 0, 0, 1, 1);
  zemSetROI(owner.roi, 1, 2, 3, 4, 5);
  owner.tileInfo = zemCreateTileInfo(nullptr, nullptr, s.number(1, 9), s.number(1, 9));
  s.keep(owner.roi && owner.tileInfo);
  // The owner is a local variable, so the flags name just its two attachments and not the header.
  zemDeallocate(&owner, ZEM_FREE_ROI | ZEM_FREE_TILE_INFO);
}

inline void getRect(Scene& s) {
  int rowStep = 0;
  void* buffer = ownGetRect(s.src(), s.number(-9, 20), s.number(-9, 20), s.extent(1, 30),
                            s.extent(1, 20), &rowStep);
  s.status(buffer ? ZEM_OK : ZEM_ERR_FAILED);
  ownFreeRect(buffer);
}

// From an image into a bitmap and back. Damaged bitmaps have a fuzzer of their own.
template <bool separate>
void bitmap(Scene& s) {
  // Room for 256 colours at every bit count, so that the samples start at one fixed offset.
  constexpr int kTableBytes = 256 * sizeof(RGBQUAD);
  s.shape.inMemory = s.shape.whole = true;
  s.shape.model = s.shape.layout.channels == 1   ? "GRAY"
                  : s.shape.layout.channels == 3 ? "BGR"
                                                 : "RGBA";
  Image& src = s.src();
  const int bits = s.pick(std::array{1, 4, 8, 16, 24, 32});
  const bool runs = (bits == 4 || bits == 8) && s.oneIn(2);
  // The bitmap has the image's size, which a spoiled record may not tell.
  const int width = std::max(src->width, 1), height = std::max(src->height, 1);
  BITMAPINFOHEADER header{sizeof header, width, height, 1, uint16_t(bits)};
  header.biCompression = !runs ? BI_RGB : bits == 8 ? BI_RLE8 : BI_RLE4;
  if (s.oneIn(4)) header.biHeight = -height;
  // Rows are padded to four bytes: 13 pixels of 24 bits are 312 bits, and (312 + 31) / 32 * 4
  // gives 40 bytes. The size uses the positive height even when biHeight is negative.
  std::vector<char> block(sizeof header + kTableBytes + (width * bits + 31) / 32 * 4 * height);
  auto* dib = static_cast<BITMAPINFOHEADER*>(std::memcpy(block.data(), &header, sizeof header));
  char* data = block.data() + sizeof header + kTableBytes;
  const int dithered = dither(s);
  const int palette = s.oneIn(16) ? ZEM_PALETTE_MEDIAN_CUT : s.number(0, ZEM_PALETTE_POPULATE);

  separate ? s.status(zemConvertToDIBSep(src, dib, data, dithered, palette))
           : zemConvertToDIB(src, dib, dithered, palette);
  // After a failed conversion the block holds no complete bitmap to read back.
  if (zemGetErrStatus() < 0) return;
  if (separate) return s.status(zemConvertFromDIBSep(dib, data, s.dst()));
  zemConvertFromDIB(dib, s.dst());
  int cloned = 0;
  ZemImage* translated = zemTranslateDIB(dib, &cloned);
  s.keep(translated != nullptr);
  // Unless the samples were cloned, only the header is freed, as the samples then still belong to
  // the block.
  zemDeallocate(translated, cloned ? ZEM_FREE_ALL : ZEM_FREE_HEADER);
}

}  // namespace zem::test
