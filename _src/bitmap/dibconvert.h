// The one reader and the one writer behind the packed and the separate forms, which differ in where
// the bits lie, in their run-length routines and in the wording of their reports.
#pragma once

#include <memory>

#include "dib.h"
#include "functionref.h"

// ownDecompressRLE and ownCompressRLE for separate bits. These report their failures.
extern "C" {
void* ownDecompressRLE_Sep(const BITMAPINFOHEADER* dibHeader, const char* dibData);
int ownCompressRLE_Sep(BITMAPINFOHEADER* dibHeader, char* dibData);
}

namespace zem {

// How one function words the conditions that a header can fail.
struct HeaderMessages {
  const char* size = "(dib->biSize != sizeof(BITMAPINFOHEADER))";
  const char* planes = "(dib->biPlanes != 1)";
  const char* compression =
      "(dib->biCompression != 0) && (dib->biCompression != 1) && "
      "(dib->biCompression != 2) && (dib->biCompression != 3)";
  const char* rle8 = "(dib->biBitCount != 8) && (dib->biCompression == 1)";
  const char* rle4 = "(dib->biBitCount != 4) && (dib->biCompression == 2)";
  const char* topDown =
      "(dib->biHeight < 0) && ( (dib->biCompression == 1) || (dib->biCompression == 2) )";
  const char* colors = "(dib->biClrUsed > 0x8000)";
  const char* colors8 = "( dib->biBitCount==8 && dib->biClrUsed>256 )";
  const char* colors4 = "( dib->biBitCount==4 && dib->biClrUsed>16 )";
};

// The same for the other arguments of a writer.
struct WriterMessages {
  HeaderMessages header{};
  const char* size = "(image->width != dib->biWidth || image->height != abs_biHeight)";
  const char* dither = "(dither != 1 && dither != 2 && dither != 4 && dither != 8 && dither != 16)";
  const char* palette =
      "(paletteConversion != 0 && paletteConversion != 1 && paletteConversion != 2)";
  const char* bitCount = "dib->biBitCount is bad";
};

struct WriterOptions {
  int dither;
  int paletteConversion;
};

constexpr Fault kBadDibSize{ZEM_ERR_BAD_SIZE, "Bitmap is empty or too large"};
constexpr Fault kNoImageData{ZEM_ERR_NO_MEMORY,
                             "Not enough memory to allocate data for destination image"};

// ---- Checks ----

Fault findHeaderFault(const BITMAPINFOHEADER& dib, const HeaderMessages& messages);

inline bool hasSoundSize(const BITMAPINFOHEADER& dib) {
  return dib.biWidth > 0 && dib.biHeight != 0 && bitsSizeOf(dib) >= 0;
}

// The arguments of a reader and of a writer. These faults are all reported as ZEM_ERR_BAD_ARG;
// their own status is the one that a separate form returns.
Fault findReaderFault(const BITMAPINFOHEADER& dib, const ZemImage& image,
                      const HeaderMessages& messages);
Fault findWriterFault(const ZemImage& image, const BITMAPINFOHEADER& dib, WriterOptions options,
                      const WriterMessages& messages);

// ---- Conversions. They give 0, or a status after reporting it. ----

// Once the header is known to be sound, it asks `findBits` for uncompressed bits, or `decode` for
// the rows of a run-length bitmap, which are null after a report.
int readBitmap(const Reporter& report, const BITMAPINFOHEADER& dib,
               FunctionRef<const void*()> findBits, ZemImage& image, const HeaderMessages& messages,
               FunctionRef<void*()> decode);

// Leaves the bits uncompressed. `findBits` is asked once the colour table has its final length.
int writeBitmap(const Reporter& report, const ZemImage& image, BITMAPINFOHEADER& dib,
                WriterOptions options, const WriterMessages& messages,
                FunctionRef<void*()> findBits);

// A record of the image core, freed with all of its parts.
struct FreeImage {
  void operator()(ZemImage* image) const { zemDeallocate(image, ZEM_FREE_ALL); }
};
using ImagePointer = std::unique_ptr<ZemImage, FreeImage>;

}  // namespace zem
