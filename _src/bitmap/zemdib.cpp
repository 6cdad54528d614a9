// The conversions of packed bitmaps.
#include "dibconvert.h"
#include "dibpixels.h"
#include "palettes.h"
#include "x87control.h"

namespace zem {
namespace {

// Converts between images and packed bitmaps, whose bits are found from the header alone.
// zemTranslateDIB checks the header, picks the form of the image, and then either points the image
// at the bitmap's own bits or allocates pixels and has zemConvertFromDIB fill them.
// zemConvertToDIB goes the other way, and packs the rows into runs once they are written. The
// helpers hand back a Fault, which the public function reports.
constexpr char kModule[] = "zemDIB";

// The image that stands for a bitmap.
struct Translation {
  // Whether the image can use the bitmap's bits where they lie. If not, its pixels are a converted
  // copy.
  bool shared;
  int channels;
  int depth = ZEM_DEPTH_8U;
};

Translation translationOf(const BITMAPINFOHEADER& dib) {
  const int bits = dib.biBitCount;
  // With BI_BITFIELDS the masks set the place of each channel, so the bits cannot be taken as BGRA
  // and are copied.
  if (bits == 32) return {dib.biCompression != BI_BITFIELDS, 4};
  // Of the bitmaps that end here only 24-bit ones already hold BGR bytes. 16-bit pixels and
  // indices into other tables must be expanded to three channels.
  if (bits > 8 || !IsStandardGrayPalette(&dib)) return {bits == 24, 3};
  // Only in a full ramp is an index its own gray value.
  if (bits == 4 || isRunLength(dib) || GetColorTableSize(&dib) != 1 << bits) return {false, 1};
  return {true, 1, bits == 1 ? ZEM_DEPTH_1U : ZEM_DEPTH_8U};
}

constexpr int kPlaneAlign = 32;

// Makes a header without pixels. The sign of biHeight goes into the origin, so the height itself
// is the plain row count.
ZemImage* createHeader(const BITMAPINFOHEADER& dib, Translation form) {
  const bool gray = form.channels == 1;
  const bool alpha = form.channels == 4;
  return zemCreateImageHeader(form.channels, alpha ? 4 : 0, form.depth,
                              gray    ? "GRAY"
                              : alpha ? "RGBA"
                                      : "RGB",
                              gray    ? "G"
                              : alpha ? "BGRA"
                                      : "BGR",
                              form.shared ? ZEM_ORDER_PIXEL : ZEM_ORDER_PLANE,
                              dib.biHeight > 0 ? ZEM_ORIGIN_BOTTOM_LEFT : ZEM_ORIGIN_TOP_LEFT,
                              form.shared ? kDibAlign : kPlaneAlign, dib.biWidth,
                              int(rowCountOf(dib)), nullptr, nullptr, nullptr, nullptr);
}

// Leaves `image` null if the conversion failed, which has then made its own report.
Fault translate(const BITMAPINFOHEADER& dib, int& cloneData, ImagePointer& image) {
  constexpr HeaderMessages kMessages{.size = "( dib->biSize != sizeof(BITMAPINFOHEADER) )"};
  if (const Fault fault = findHeaderFault(dib, kMessages)) return fault;
  if (!hasPixelForm(dib)) return {ZEM_ERR_BAD_ARG, "dib->biBitCount is bad"};
  if (!hasSoundSize(dib)) return kBadDibSize;

  const Translation form = translationOf(dib);
  const int planeStep = GetAlignWidth(dib.biWidth, 8, kPlaneAlign);
  // Only a copy needs new memory, so a shared image skips this test. A negative product marks a
  // size that cannot be represented.
  if (!form.shared && checkedProduct({planeStep, rowCountOf(dib), form.channels}) < 0) {
    return kBadDibSize;
  }
  // Set only after the header has passed, so an earlier fault leaves the caller's variable as it
  // was.
  cloneData = !form.shared;
  image.reset(createHeader(dib, form));
  if (!image) {
    return {ZEM_ERR_NO_MEMORY, "Not enough memory to allocate header for destination image"};
  }
  if (form.shared) {
    // The image borrows these bits, so the bitmap must outlive it.
    image->imageData = GetImageData(&dib);
    return {};
  }
  zemAllocateImage(image.get(), 0, 0);
  if (!image->imageData) return kNoImageData;
  zemConvertFromDIB(&dib, image.get());
  // The conversion returns nothing, so the pending error is the only sign of failure. The empty
  // fault that follows keeps it from being reported twice.
  if (errorPending()) image.reset();
  return {};
}

}  // namespace
}  // namespace zem

using namespace zem;

ZemImage* zemTranslateDIB(const BITMAPINFOHEADER* dib, int* cloneData) {
  const FullPrecision precision;
  const Reporter report{"zemTranslateDIB", kModule};
  if (!report.require(dib != nullptr, ZEM_ERR_BAD_ARG, "( dib == 0 )") ||
      !report.require(cloneData != nullptr, ZEM_ERR_BAD_ARG, "( cloneData == 0 )")) {
    return nullptr;
  }
  ImagePointer image;
  const Fault fault = translate(*dib, *cloneData, image);
  // On success the caller takes over the image, and cloneData tells whether its pixels are its own
  // (1) or the bitmap's (0).
  return report.require(!fault, fault) ? image.release() : nullptr;
}

void zemConvertFromDIB(const BITMAPINFOHEADER* dib, ZemImage* image) {
  const FullPrecision precision;
  const Reporter report{"zemConvertFromDIB", kModule};
  if (!dib) report(ZEM_ERR_BAD_ARG, "dib==0");
  if (!image) report(ZEM_ERR_BAD_ARG, "image==0");
  // A report can return, so the pointers are tested again before they are dereferenced.
  if (!dib || !image || errorPending()) return;
  const auto findBits = [&] { return GetImageData(dib); };
  readBitmap(report, *dib, findBits, *image, {}, [&] {
    void* rows = ownDecompressRLE(dib);
    if (!rows) report(ZEM_ERR_INTERNAL, "Impossible to decompress RLE DIB");
    return rows;
  });
}

void zemConvertToDIB(const ZemImage* image, BITMAPINFOHEADER* dib, int dither,
                     int paletteConversion) {
  const FullPrecision precision;
  const Reporter report{"zemConvertToDIB", kModule};
  if (!checkHeaders(report, {image})) return;
  if (!dib) return report(ZEM_ERR_BAD_ARG, "dib==0");
  const int status = writeBitmap(report, *image, *dib, {dither, paletteConversion}, {},
                                 [&] { return GetImageData(dib); });
  // ownCompressRLE gets nothing but the bitmap, so the plain rows must already be in it. After a
  // failed write there is nothing worth packing.
  if (status == ZEM_OK && isRunLength(*dib)) ownCompressRLE(dib);
}
