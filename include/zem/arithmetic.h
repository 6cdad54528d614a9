/* Arithmetic on samples. Integer results are exact and then saturated; 32F results are rounded in
 * the current rounding mode and never clamped.
 *
 * All of these honour regions, masks and tiles, may work in place, and (but for zemAbs) run
 * whatever status is pending. Their errors are those of zemAnd: ZEM_ERR_BAD_ARG for a tile without
 * data and for images that differ in depth, in data order (1-bit images may) or in the number of
 * processed channels, and ZEM_ERR_NO_MEMORY. A request that amounts to a logical operation is
 * checked and reported by that operation, under its name.
 */
#ifndef ZEM_ARITHMETIC_H
#define ZEM_ARITHMETIC_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* dstImage = srcImageA + srcImageB. All depths; on 1-bit images it is zemOr. */
void zemAdd(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

/* dstImage = srcImageA - srcImageB. All depths; on 1-bit images that is A AND NOT B. */
void zemSubtract(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

/* dstImage = srcImageA * srcImageB. All depths; on 1-bit images it is zemAnd. */
void zemMultiply(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

/* dstImage = srcImage * srcImage. All depths. */
void zemSquare(const ZemImage* srcImage, ZemImage* dstImage);

/* dstImage = |srcImage|. All depths; on unsigned ones it is zemCopy, whose failure it reports again
 * as ZEM_ERR_NESTED.
 *
 * - It does nothing while a negative status is pending.
 * - Both images have a channel of interest or neither has; that of a one-channel image does not
 *   count. Without one, alpha is skipped only if both images have it or their channel counts
 * differ.
 * - A tile callback must null tileData on release (ZEM_ERR_BAD_ARG).
 * - 32F: the generic build keeps -0 and flips the sign of a NaN, the MMX build keeps both, and the
 *   SSE build clears every sign.
 */
void zemAbs(const ZemImage* srcImage, ZemImage* dstImage);

/* dstImage = srcImage * value. All depths but 32F (ZEM_ERR_BAD_ARG). A 1-bit image uses only bit 0
 * of the value. */
void zemMultiplyS(const ZemImage* srcImage, ZemImage* dstImage, int value);

/* dstImage = srcImage - value or, with flip, value - srcImage. All depths but 32F
 * (ZEM_ERR_BAD_ARG). A 1-bit image uses only bit 0 of the value. */
void zemSubtractS(const ZemImage* srcImage, ZemImage* dstImage, int value, int flip);

/* dstImage = floor(srcImage / 2^nShift), for any count. A 32F image is copied for a count of 0,
 * zeroed for 32 and more, and otherwise refused (ZEM_ERR_BAD_ARG). */
void zemRShiftS(const ZemImage* srcImage, ZemImage* dstImage, unsigned int nShift);

#ifdef __cplusplus
}
#endif

#endif
