// The conversions of bitmaps whose bits lie apart from the header.
#include "dibconvert.h"
#include "x87control.h"

namespace zem {
namespace {

// Converts between images and bitmaps whose bits come through a pointer of their own. Both
// directions use the shared readBitmap and writeBitmap, and give them a callback that yields
// dibData and a table of message texts. Run-length bits are decoded through a second callback on
// the way in, and encoded in a separate step after the rows are written on the way out. The
// results are status codes, besides the reports.
constexpr char kModule[] = "zemDIBSp";
// The run-length helpers below use these two reporters as well, so their faults appear under the
// name of the public conversion.
constexpr Reporter kReader{"zemConvertFromDIBSep", kModule};
constexpr Reporter kWriter{"zemConvertToDIBSep", kModule};

// Each text spells out the condition that failed, and the field name ties it to its check.
constexpr HeaderMessages kReaderMessages{
    .size = "(dibHeader->biSize != sizeof(BITMAPINFOHEADER))",
    .planes = "(dibHeader->biPlanes != 1)",
    .compression =
        "( ( dibHeader->biCompression != 0 ) && ( dibHeader->biCompression != 1 ) && "
        "( dibHeader->biCompression != 2 ) && ( dibHeader->biCompression != 3 ) )",
    .rle8 = "(dibHeader->biBitCount != 8) && (dibHeader->biCompression == 1)",
    .rle4 = "(dibHeader->biBitCount != 4) && (dibHeader->biCompression == 2)",
    .topDown =
        "(dibHeader->biHeight < 0) && "
        "( (dibHeader->biCompression == 1) || (dibHeader->biCompression == 2) )",
    .colors = "(dibHeader->biClrUsed > 0x8000)",
    .colors8 = "(dibHeader->biBitCount==8 && dibHeader->biClrUsed>256)",
    .colors4 = "(dibHeader->biBitCount==4 && dibHeader->biClrUsed>16 )",
};

// The conditions are the reader's, but four of the texts differ in brackets and spacing. Callers
// can see the texts, so merging the two tables would change the output.
constexpr HeaderMessages kWriterHeaderMessages{
    .size = kReaderMessages.size,
    .planes = kReaderMessages.planes,
    .compression =
        "(dibHeader->biCompression != 0) && (dibHeader->biCompression != 1) && "
        "(dibHeader->biCompression != 2) && (dibHeader->biCompression != 3)",
    .rle8 = "( (dibHeader->biBitCount != 8) && (dibHeader->biCompression == 1) )",
    .rle4 = "( (dibHeader->biBitCount != 4) && (dibHeader->biCompression == 2) )",
    .topDown =
        "( (dibHeader->biHeight < 0) && "
        "((dibHeader->biCompression == 1) || (dibHeader->biCompression == 2)) )",
    .colors = kReaderMessages.colors,
    .colors8 = kReaderMessages.colors8,
    .colors4 = kReaderMessages.colors4,
};

// The size text compares with the absolute height, since biHeight is negative for a top-down
// bitmap.
constexpr WriterMessages kWriterMessages{
    .header = kWriterHeaderMessages,
    .size = "( image->width != dibHeader->biWidth || image->height != abs_biHeight )",
    .dither = "( dither != 1 && dither != 2 && dither != 4 && dither != 8 && dither != 16 )",
    .palette = "( paletteConversion != 0 && paletteConversion != 1 && paletteConversion != 2 )",
    .bitCount = "dibHeader->biBitCount is bad",
};

// Stops at the first null pointer, so a call makes one report at most.
bool checkBitmap(const Reporter& report, const BITMAPINFOHEADER* dibHeader, const char* dibData) {
  return report.require(dibHeader != nullptr, ZEM_ERR_BAD_ARG, "( 0 == dibHeader )") &&
         report.require(dibData != nullptr, ZEM_ERR_BAD_ARG, "( 0 == dibData )");
}

}  // namespace
}  // namespace zem

using namespace zem;

void* ownDecompressRLE_Sep(const BITMAPINFOHEADER* dibHeader, const char* dibData) {
  Buffer<uint8_t> rows;
  const Fault fault = decodeRuns(*dibHeader, dibData, rows);
  // The caller owns the rows that are released here. Null means that the fault has already been
  // reported.
  return kReader.require(!fault, fault) ? rows.release() : nullptr;
}

int ownCompressRLE_Sep(BITMAPINFOHEADER* dibHeader, char* dibData) {
  // The runs replace the plain rows in dibData, and the header is passed as writable too.
  const Fault fault = encodeRuns(*dibHeader, dibData);
  return fault ? kWriter.status(fault) : ZEM_OK;
}

int zemConvertFromDIBSep(const BITMAPINFOHEADER* dibHeader, const char* dibData, ZemImage* image) {
  const FullPrecision precision;
  // This must come first, as the header is dereferenced further down.
  if (!checkBitmap(kReader, dibHeader, dibData)) return ZEM_ERR_BAD_ARG;
  if (!kReader.require(image != nullptr, ZEM_ERR_BAD_ARG, "( 0 == image )"))
    return ZEM_ERR_NULL_MASK;
  const auto findBits = [&] { return dibData; };
  // Unlike the packed version, this adds no report for a null result, because ownDecompressRLE_Sep
  // has made one.
  const auto decode = [&] { return ownDecompressRLE_Sep(dibHeader, dibData); };
  return readBitmap(kReader, *dibHeader, findBits, *image, kReaderMessages, decode);
}

int zemConvertToDIBSep(const ZemImage* image, BITMAPINFOHEADER* dibHeader, char* dibData,
                       int dither, int paletteConversion) {
  const FullPrecision precision;
  // The image is checked first, and a failure there skips the bitmap's checks. Either failure
  // gives the same status.
  if (!checkHeaders(kWriter, {image}) || !checkBitmap(kWriter, dibHeader, dibData)) {
    return ZEM_ERR_BAD_ARG;
  }
  const int status = writeBitmap(kWriter, *image, *dibHeader, {dither, paletteConversion},
                                 kWriterMessages, [&] { return dibData; });
  // Encoding reads the rows that writeBitmap has just put into dibData, so it runs only after a
  // successful write. Its own failure then becomes the result of the call.
  return status == ZEM_OK && isRunLength(*dibHeader) ? ownCompressRLE_Sep(dibHeader, dibData)
                                                     : status;
}
