/* Applying a caller's function to every sample or pixel.
 *
 * All three operations honour regions, masks and tiles, may work in place, and do nothing while a
 * negative status is pending. The function is called on the caller's thread, tile by tile and in
 * memory order; it signals a failure by setting the error status.
 *
 * Errors, of which one call may report several: ZEM_ERR_BAD_ORIGIN and ZEM_ERR_BAD_ORDER if the
 * images differ in these; ZEM_ERR_BAD_ARG without a function; ZEM_ERR_BAD_DEPTH for 1U;
 * ZEM_ERR_BAD_ROI for an empty region; ZEM_ERR_INTERNAL for a tile without data; ZEM_ERR_NESTED if
 * masks cannot be combined or the status is not 0 after a tile call. A tile whose request left
 * such a status is not released. Reports carry the name of the operation that was entered last,
 * which may be one that the function itself called.
 */
#ifndef ZEM_USER_H
#define ZEM_USER_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*ZemUserFunc)(int sample);
typedef float (*ZemUserFuncFP)(float sample);
typedef void (*ZemUserFuncPixel)(const ZemImage* srcImage, void* srcPixel, ZemImage* dstImage,
                                 void* dstPixel);

/* Each processed sample of dstImage becomes cbFunc of the source sample, saturated.
 *
 * Depths: 8U to 32S, the same in both images (ZEM_ERR_BAD_DEPTH). The numbers of processed channels
 * must agree and not be 0 (ZEM_ERR_BAD_COI, ZEM_ERR_BAD_CHANNELS). A failure of the function is
 * noticed only at the end of a tile; untiled images are processed to the end.
 */
void zemUserProcess(ZemImage* srcImage, ZemImage* dstImage, ZemUserFunc cbFunc);

/* The same with floats, and for 32F too. For an integer image the result is saturated and truncated
 * toward zero; NaN gives the depth's minimum, but its maximum in the MMX and SSE builds. */
void zemUserProcessFP(ZemImage* srcImage, ZemImage* dstImage, ZemUserFuncFP cbFunc);

/* Calls cbFunc with the addresses of each source pixel and its destination pixel, which the
 * function writes itself.
 *
 * The images may differ in depth and channels. The function always sees whole pixels with their
 * samples side by side, whatever the channel of interest, alpha and data order. Its first failure
 * ends the call with ZEM_ERR_NESTED; in plane order the row in progress is then not stored. Plane
 * order needs work memory (ZEM_ERR_NO_MEMORY).
 */
void zemUserProcessPixel(ZemImage* srcImage, ZemImage* dstImage, ZemUserFuncPixel cbFunc);

#ifdef __cplusplus
}
#endif

#endif
