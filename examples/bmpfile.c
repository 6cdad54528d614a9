/* A .bmp file is a packed bitmap behind a header of its own, which says where the bits start. */
#include "bmpfile.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#pragma pack(push, 1)
/* Moves pictures between .bmp files and library images by way of one memory block laid out like
   the file. Reading loads the whole file, checks the header against the real length, and only then
   passes pointers into the block to the library. Writing lets the library fill such a block and
   then stores it with a single fwrite. The struct is packed to 54 bytes, 14 before the 40-byte
   bitmap header, because it is laid straight over those bytes. */
typedef struct FileHeader {
  char magic[2];
  uint32_t fileSize;
  uint32_t reserved;
  uint32_t bitsOffset;
  BITMAPINFOHEADER dib;
} FileHeader;
#pragma pack(pop)

/* A few bytes of run lengths can claim any size, so set a limit. */
enum { MOST_PIXELS = 1 << 27 };

/* Gives 0, so that a caller can report a failure and return it in one statement. */
static int refuse(const char* path, const char* reason) {
  fprintf(stderr, "%s: %s\n", path, reason);
  return 0;
}

int libraryFailed(void) {
  const char *function, *message;
  const int status = zemGetLastError(&function, &message);
  if (status < 0) fprintf(stderr, "%s: %s (status %d)\n", function, message, status);
  return status < 0;
}

static int isRunLength(const BITMAPINFOHEADER* dib) {
  return dib->biCompression == BI_RLE8 || dib->biCompression == BI_RLE4;
}

/* The two lengths that zem/bitmap.h asks a caller to vouch for. */

static int64_t tableBytes(const BITMAPINFOHEADER* dib) {
  const int bits = dib->biBitCount;
  const int masks = dib->biCompression == BI_BITFIELDS && (bits == 16 || bits == 32) ? 3 : 0;
  /* With no count given, a palette depth has a full table: 4 << 8 is 1024 bytes for 256 entries. */
  if (dib->biClrUsed == 0 && bits <= 8) return 4 << bits;
  /* Widening before the sum and product keeps a huge biClrUsed from wrapping round to a small
     table. */
  return 4 * ((int64_t)dib->biClrUsed + masks);
}

static int64_t plainBitsBytes(const BITMAPINFOHEADER* dib) {
  /* Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, hence 4 words or 16
     bytes. The height may be negative, so only its size counts. */
  return ((int64_t)dib->biWidth * dib->biBitCount + 31) / 32 * 4 * llabs(dib->biHeight);
}

static char* readWholeFile(const char* path, long* length) {
  FILE* file = fopen(path, "rb");
  char* bytes = NULL;
  if (!file) return NULL;
  /* The length must be known and positive before malloc sees it, and the second fseek returns to
     the start for fread. If any step fails, bytes stays null. */
  if (fseek(file, 0, SEEK_END) == 0 && (*length = ftell(file)) > 0 && *length <= INT32_MAX &&
      fseek(file, 0, SEEK_SET) == 0) {
    bytes = malloc(*length);
  }
  /* The file is read as one item, so a short read gives 0 and the partial block is dropped. */
  if (bytes && fread(bytes, *length, 1, file) != 1) {
    free(bytes);
    bytes = NULL;
  }
  fclose(file);
  return bytes;
}

/* Makes sure that the library stays inside the file. */
static int checkFile(const char* path, FileHeader* file, long length) {
  BITMAPINFOHEADER* dib = &file->dib;
  /* The length is tested first, since the magic and all later fields may be read only if the block
     holds a whole header. */
  if (length < (long)sizeof *file || memcmp(file->magic, "BM", 2) != 0) {
    return refuse(path, "not a bitmap file");
  }
  if (dib->biSize != sizeof *dib) return refuse(path, "only 40-byte headers are supported");
  /* llabs makes the product 64 bits wide, so it cannot overflow. With a width of at least 1, the
     limit also bounds the height, which lets imageOf use plain abs. */
  if (dib->biWidth < 1 || dib->biHeight == 0 || dib->biWidth * llabs(dib->biHeight) > MOST_PIXELS) {
    return refuse(path, "the picture is empty or too large");
  }
  const int64_t room = (int64_t)length - file->bitsOffset;
  /* The bits may not overlap the header or table. An offset past the end makes room negative and
     fails here too. The size of a run-length picture does not follow from its dimensions, so one
     byte is enough. */
  if (file->bitsOffset < (int64_t)sizeof *file + tableBytes(dib) ||
      room < (isRunLength(dib) ? 1 : plainBitsBytes(dib))) {
    return refuse(path, "the file is shorter than its header says");
  }
  /* Replaces the header's own claim with the bytes that are really left in the file. */
  if (isRunLength(dib)) dib->biSizeImage = (uint32_t)room;
  return 1;
}

static ZemImage* imageOf(const FileHeader* file) {
  ZemImage* image =
      zemCreateImageHeader(3, 0, ZEM_DEPTH_8U, "RGB", "RGB", ZEM_ORDER_PIXEL, ZEM_ORIGIN_TOP_LEFT,
                           4, file->dib.biWidth, abs(file->dib.biHeight), NULL, NULL, NULL, NULL);
  if (image) zemConvertFromDIBSep(&file->dib, (const char*)file + file->bitsOffset, image);
  if (!libraryFailed()) return image;
  zemDeallocate(image, ZEM_FREE_ALL);
  return NULL;
}

ZemImage* readBmpFile(const char* path) {
  long length = 0;
  FileHeader* file = (FileHeader*)readWholeFile(path, &length);
  const int sound = file ? checkFile(path, file, length) : refuse(path, "cannot be read");
  ZemImage* image = sound ? imageOf(file) : NULL;
  free(file);
  return image;
}

static int writeWholeFile(const char* path, FileHeader* header) {
  const BITMAPINFOHEADER* dib = &header->dib;
  header->bitsOffset = (uint32_t)(sizeof *header + tableBytes(dib));
  /* A run-length size comes from biSizeImage, which starts at zero in writeBmpFile, so this must
     run after the conversion. */
  header->fileSize =
      header->bitsOffset + (uint32_t)(isRunLength(dib) ? dib->biSizeImage : plainBitsBytes(dib));
  FILE* file = fopen(path, "wb");
  const int written = file && fwrite(header, header->fileSize, 1, file) == 1;
  /* Buffered bytes may fail to reach the disk only at fclose, so its result counts. It comes
     before written in the test so that the file is closed even after a failed write. */
  return (file && fclose(file) == 0 && written) || refuse(path, "cannot be written");
}

int writeBmpFile(const char* path, const ZemImage* image, int bitCount, int compression, int dither,
                 int palette) {
  const FileHeader header = {.magic = {'B', 'M'},
                             .dib = {.biSize = sizeof header.dib,
                                     .biWidth = image->width,
                                     .biHeight = image->height,
                                     .biPlanes = 1,
                                     .biBitCount = (uint16_t)bitCount,
                                     .biCompression = (uint32_t)compression}};
  /* For uncompressed forms this equals the file size: 256 by 256 pixels of 24 bits take 54 +
     196608 bytes. */
  FileHeader* file =
      calloc(sizeof header + tableBytes(&header.dib) + plainBitsBytes(&header.dib), 1);
  if (!file) return refuse(path, "out of memory");
  *file = header;
  zemConvertToDIB(image, &file->dib, dither, palette);
  /* A failed conversion stops before fopen, which would empty an existing file. */
  const int written = !libraryFailed() && writeWholeFile(path, file);
  free(file);
  return written;
}
