/* Exchanging pictures with device-independent bitmaps.
 *
 * A packed bitmap is one block, at any address: a header of 40 bytes (no other size is served), a
 * table of 4-byte words, and the bits. The Sep forms take the bits apart from the rest.
 *
 * The functions are given no length, so before handing over a bitmap from outside make sure that
 * these bytes exist. Nothing else is read, whatever they hold:
 * - the header, 40 bytes;
 * - the table, 4 * N bytes. N is biClrUsed; but 2, 16 or 256 if that is 0 and biBitCount is 1, 4
 *   or 8; and biClrUsed + 3 for BI_BITFIELDS with 16 or 32 bits;
 * - uncompressed bits: |biHeight| rows of (biWidth * biBitCount + 31) / 32 * 4 bytes;
 * - BI_RLE8 and BI_RLE4 bits: biSizeImage bytes. If that is 0 the stream is trusted to end with its
 *   own end mark, so set it to the length that you have.
 * A short run-length stream can still describe a picture of up to INT_MAX bytes.
 *
 * Regions and masks are ignored and tiled images are refused (ZEM_ERR_BAD_ARG). An image is 1U, 8U
 * or 16U with one channel, or 8U or 16U with three or four, and its channelSeq is "G", "GRAY",
 * "BGR", "BGRA", "RGB" or "RGBA" (else ZEM_ERR_BAD_CHANNEL_SEQ). Origins are honoured: the top of
 * the picture stays the top. Colours pass as bytes: a 16U sample is its high byte, and a narrow bit
 * field is shifted, so that 31 in five bits is 248. A field with a zero mask is 0. In 32 bits,
 * whatever lies above the three colour fields is alpha.
 *
 * Errors of all five: ZEM_ERR_BAD_ARG for a null argument or a header that contradicts itself;
 * ZEM_ERR_BAD_SIZE for a width below 1, a height of 0 or more than INT_MAX bytes; ZEM_ERR_INTERNAL
 * for a form that has no conversion; ZEM_ERR_NO_MEMORY.
 */
#ifndef ZEM_BITMAP_H
#define ZEM_BITMAP_H

#include <stdint.h>

#include "dither.h"
#include "types.h"

/* A caller that has its own declarations of the format includes them first. They are recognised by
 * the macro BI_RGB, or by ZEM_HAVE_BITMAP_TYPES. */
#if !defined(BI_RGB) && !defined(ZEM_HAVE_BITMAP_TYPES)

#define BI_RGB 0       /* uncompressed; 5-5-5 in 16 bits and 8-8-8-8 in 32 */
#define BI_RLE8 1      /* run lengths of 8-bit indices, bottom-up only */
#define BI_RLE4 2      /* run lengths of 4-bit indices, bottom-up only */
#define BI_BITFIELDS 3 /* the table begins with the masks of red, green and blue */

#pragma pack(push, 1)

/* The header of a bitmap. */
typedef struct BITMAPINFOHEADER {
  uint32_t biSize; /* 40 */
  int32_t biWidth;
  int32_t biHeight;        /* negative if the top row is stored first */
  uint16_t biPlanes;       /* 1 */
  uint16_t biBitCount;     /* 1, 4, 8, 16, 24 or 32 */
  uint32_t biCompression;  /* BI_... */
  uint32_t biSizeImage;    /* the length of run-length bits */
  int32_t biXPelsPerMeter; /* not used */
  int32_t biYPelsPerMeter; /* not used */
  uint32_t biClrUsed;      /* entries of the colour table; 0 for the full number */
  uint32_t biClrImportant; /* not used */
} BITMAPINFOHEADER;

/* An entry of the colour table. */
typedef struct RGBQUAD {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved; /* read as alpha */
} RGBQUAD;

#pragma pack(pop)

#endif

/* What becomes of the colour table of a bitmap of up to 8 bits before it is written. */
#define ZEM_PALETTE_KEEP 0       /* it stays as the caller filled it */
#define ZEM_PALETTE_POPULATE 1   /* 2, 16 or 256 entries become standard colours, or a gray ramp */
#define ZEM_PALETTE_MEDIAN_CUT 2 /* it is built from the image, and biClrUsed is set */

#ifdef __cplusplus
extern "C" {
#endif

/* A new image with the bitmap's picture, or null after a failure.
 *
 * If the bits already are an image (24 bits; 32 bits without masks; 1 or 8 uncompressed bits with
 * a full gray ramp) it shares them and *cloneData is 0: keep the bitmap, and free only the header.
 * Otherwise *cloneData is 1 and it owns 8U planes: one for a gray ramp, four for 32 bits, else
 * three. That conversion fails while a negative status is pending.
 */
ZemImage* zemTranslateDIB(const BITMAPINFOHEADER* dib, int* cloneData);

/* Fills the top-left corner of an image that is at least as large (else ZEM_ERR_BAD_SIZE), first
 * allocating its pixels if it has none. It does nothing while a negative status is pending.
 *
 * Gray is (18 B + 183 G + 54 R) / 256, so white is 254, and a bit is 1 from 128 up. Alpha is 0 if
 * the bitmap has none. An index past the table is black, and pixels that a run-length stream skips
 * have index 0. A stream that breaks off, overruns a row or ends one early is ZEM_ERR_INTERNAL.
 */
void zemConvertFromDIB(const BITMAPINFOHEADER* dib, ZemImage* image);

/* zemConvertFromDIB, whatever status is pending. A bad stream is ZEM_ERR_BAD_ARG. Returns 0 or a
 * negative status, which for a bad image record is more specific than the ZEM_ERR_BAD_ARG that is
 * reported. */
int zemConvertFromDIBSep(const BITMAPINFOHEADER* dibHeader, const char* dibData, ZemImage* image);

/* Writes an image into a bitmap whose header has the image's size. Each pixel of up to 8 bits gets
 * the nearest entry of the table. Row padding is left as it is.
 *
 * The block needs room for the uncompressed bits and, for a median cut, for a full table; the bits
 * follow the table as it ends up. Run-length encoding sets biSizeImage or, if it would save
 * nothing, changes biCompression to BI_RGB.
 * A `dither` other than ZEM_DITHER_NONE first reduces each channel to 2 (1 bit), 16 (4 bits) or 256
 * levels with zemReduceBits. That fails (ZEM_ERR_INTERNAL) for a 1-bit image, for a colour image
 * with a 1-bit bitmap, and unless the status is ZEM_OK.
 */
void zemConvertToDIB(const ZemImage* image, BITMAPINFOHEADER* dib, int dither,
                     int paletteConversion);

/* zemConvertToDIB with a result as for zemConvertFromDIBSep. */
int zemConvertToDIBSep(const ZemImage* image, BITMAPINFOHEADER* dibHeader, char* dibData,
                       int dither, int paletteConversion);

#ifdef __cplusplus
}
#endif

#endif
