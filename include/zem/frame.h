/* Copying, filling and bitwise logic. All of these honour regions, masks and tiles. */
#ifndef ZEM_FRAME_H
#define ZEM_FRAME_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* dstImage = srcImageA AND, OR or XOR srcImageB, bit by bit.
 *
 * Depths: all but 32F. Any of the three images may be the same record. They run whatever status is
 * pending.
 * Errors: ZEM_ERR_BAD_ARG for 32F, for a tile without data, and if the images differ in depth, in
 * data order (1-bit images may) or in the number of processed channels; ZEM_ERR_NO_MEMORY.
 */
void zemAnd(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);
void zemOr(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);
void zemXor(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

/* Copies srcImage's samples into dstImage, bit for bit.
 *
 * Depths: all. It does nothing while a negative status is pending, or if both are one record.
 * Errors: ZEM_ERR_BAD_ARG if the images differ in depth, in origin, in data order (1-bit and
 * one-channel images may) or in the number of processed channels; ZEM_ERR_FAILED for a tile
 * without data; ZEM_ERR_NESTED if masks cannot be combined or, between two tiled images, the
 * source cannot be read.
 */
void zemCopy(const ZemImage* srcImage, ZemImage* dstImage);

/* Swaps the samples of two images. Depths, the pending status and errors are as for zemCopy. */
void zemExchange(ZemImage* srcImage, ZemImage* dstImage);

/* Sets every processed sample to fillValue, limited to the depth's range.
 *
 * Depths: all but 32F (ZEM_ERR_BAD_DEPTH). A tile without data is ZEM_ERR_FAILED. A masked 1-bit
 * fill turns any negative status, even one that was pending, into ZEM_ERR_NESTED.
 */
void zemSet(ZemImage* dstImage, int fillValue);

/* zemSet for 32F images (others: ZEM_ERR_BAD_DEPTH; null: ZEM_ERR_BAD_ARG). A tile callback sees
 * the depth as 32S during the call. Any other negative status, even one that was pending, ends as
 * ZEM_ERR_NESTED. */
void zemSetFP(ZemImage* dstImage, float fillValue);

/* A new buffer with a copy of any rectangle of the image, also one that spans tiles or lies outside
 * the image, where the border modes apply. The region and the mask play no part.
 *
 * The buffer is laid out like an image of width x height pixels with this image's channels, depth,
 * order and alignment; *rowStep receives its row step. Gives null, without a report, for an unknown
 * layout, a size that does not fit, a lack of memory or a tile without data.
 */
void* ownGetRect(const ZemImage* image, int x, int y, int width, int height, int* rowStep);

/* Frees a buffer of ownGetRect; null is ignored. */
void ownFreeRect(void* buffer);

#ifdef __cplusplus
}
#endif

#endif
