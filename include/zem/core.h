/* The image core: image records, memory and the error status. */
#ifndef ZEM_CORE_H
#define ZEM_CORE_H

#include "types.h"

/* The parts that zemDeallocate can free. */
#define ZEM_FREE_HEADER 1
#define ZEM_FREE_DATA 2
#define ZEM_FREE_ROI 4
#define ZEM_FREE_TILE_INFO 8
#define ZEM_FREE_MASK 16 /* the mask image with all of its own parts */
#define ZEM_FREE_ALL 31

/* The size in bytes of the block that zemGetContext gives. */
#define ZEM_CONTEXT_SIZE 8192

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Error status ----
 *
 * There is one status for the whole process. It is sticky: a call that succeeds leaves it alone,
 * and many operations do nothing while it is negative. Clear it with zemSetErrStatus(ZEM_OK).
 */

/* Makes `status` the current status, remembers the two texts (which may be null), and returns
 * `status`. It never prints or aborts. The last report wins. */
int zemError(int status, const char* funcName, const char* message, const char* fileName, int line);

/* The current status; negative while a failure is pending. */
int zemGetErrStatus(void);

/* Sets the status without a report, and forgets the texts of the last one. */
void zemSetErrStatus(int status);

/* Gives the function name and the message of the report behind the current status, and returns
 * the status. The texts are empty if it was set without a report, and are valid until it next
 * changes. Either pointer may be null. */
int zemGetLastError(const char** funcName, const char** message);

/* ---- Memory ----
 *
 * All blocks come from one heap, are aligned to 32 bytes and are freed with zemFree. A count of 0
 * gives a block. A negative count, more than INT_MAX bytes or a lack of memory gives null and sets
 * the status to ZEM_ERR_NO_MEMORY without a report.
 */

/* A block of `bytes` bytes. */
void* zemMalloc(int bytes);

/* A block of `count` 32-bit integers. */
int* zemiMalloc(int count);

/* A block of `count` floats. */
float* zemsMalloc(int count);

/* A block of `count` 16-bit integers. */
short* zemwMalloc(int count);

/* Frees a block; null is ignored. */
void zemFree(void* block);

/* The process-wide block, zeroed at first, in which the Fourier transforms keep their tables. */
void* zemGetContext(void);

/* ---- Image records ---- */

/* A new record without pixel data, with widthStep and imageSize computed and all borders constant
 * 0. The names are cut or zero-padded to four characters and may be null. The region, mask, tag
 * and tile information are stored as passed and not read, so a tile information that
 * zemCheckImageHeader refuses (a null callback, a tile size below 1 or too large) is taken.
 * Gives null and reports, with the status of zemCheckImageHeader, an unknown depth, order, origin
 * or alignment, a size below 1 and a channel count outside 1 to 4; and ZEM_ERR_BAD_SIZE for a row,
 * or an untiled image, of more than INT_MAX bytes. */
ZemImage* zemCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorSpace,
                               const char* channelSeq, int dataOrder, int origin, int align,
                               int width, int height, ZemROI* roi, ZemImage* maskROI,
                               void* clientTag, ZemTileInfo* tileInfo);

/* Returns 0 for a usable record. Otherwise sets the status, without a report, and returns it:
 *   ZEM_ERR_NULL_PTR      a null record or tile callback
 *   ZEM_ERR_BAD_DEPTH, ZEM_ERR_BAD_ORDER, ZEM_ERR_BAD_ORIGIN, ZEM_ERR_BAD_ALIGN  an unknown code
 *   ZEM_ERR_BAD_SIZE      an image or tile size below 1, or more than INT_MAX bytes in one block
 *   ZEM_ERR_BAD_CHANNELS  channels outside 1 to 4
 *   ZEM_ERR_BAD_STEP      a widthStep below the bytes of a row
 * The region, the alpha position, the names, the mask and a pending status play no part. */
int zemCheckImageHeader(const ZemImage* image);

/* Recomputes widthStep and imageSize from the record's fields and gives it new pixel data; what
 * imageData pointed at before is not freed. With doFill, every sample is fillValue, limited to
 * the depth's range. Failure leaves null data and a negative status. */
void zemAllocateImage(ZemImage* image, int doFill, int fillValue);

/* zemAllocateImage with a float, which is rounded in the current rounding mode for an integer
 * image. */
void zemAllocateImageFP(ZemImage* image, int doFill, float fillValue);

/* Frees the ZEM_FREE_... parts that the record points at now, and nulls their fields. They must
 * have come from this library's allocators. A null image and null parts are ignored. */
void zemDeallocate(ZemImage* image, int parts);

/* Frees the record alone. */
void zemDeallocateHeader(ZemImage* image);

/* Frees the pixel data alone. */
void zemDeallocateImage(ZemImage* image);

/* A new region holding these values unchecked, or null without memory. Free it with its image or
 * with zemFree. */
ZemROI* zemCreateROI(int coi, int xOffset, int yOffset, int width, int height);

/* Stores these values, unchecked, in a region; a null region is ignored. */
void zemSetROI(ZemROI* roi, int coi, int xOffset, int yOffset, int width, int height);

/* New tile information holding these values unchecked, or null without memory. Free it with its
 * image or with zemFree. */
ZemTileInfo* zemCreateTileInfo(ZemTileCallBack callBack, void* clientTag, int tileWidth,
                               int tileHeight);

/* ---- Logic with a constant ----
 *
 * Each sample of dstImage becomes the source sample AND, OR or XOR the low bits of `value`. All
 * depths; 32F is taken as raw bits. Regions, masks, tiles, in-place use and errors are as for
 * zemAnd.
 */
void zemAndS(const ZemImage* srcImage, ZemImage* dstImage, int value);
void zemOrS(const ZemImage* srcImage, ZemImage* dstImage, int value);
void zemXorS(const ZemImage* srcImage, ZemImage* dstImage, int value);

#ifdef __cplusplus
}
#endif

#endif
