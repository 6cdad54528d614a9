/* Comparisons. A pixel of the 1-bit image `res` becomes 1 if the relation holds in every processed
 * channel, and 0 otherwise.
 *
 * They honour regions, masks and tiles, and run whatever status is pending; `res` may not be a
 * source. `res`'s region is never changed, not even during the call, and a result in memory is
 * written with its own widthStep also while a tiled source is walked. The bit for a NaN is not
 * defined, except in the two comparisons with a tolerance.
 *
 * Each returns 0 or a negative status. These are reported as ZEM_ERR_BAD_ARG but return:
 *   ZEM_ERR_BAD_DEPTH   `res` is not 1-bit, the sources differ in depth, or it is not served
 *   ZEM_ERR_BAD_ORDER, ZEM_ERR_BAD_ORIGIN  the sources differ in that
 * These return what they report:
 *   ZEM_ERR_BAD_ARG       `res` is a source, eps is not above 0, or a tile has no data
 *   ZEM_ERR_BAD_CHANNELS  the sources differ in the number of processed channels
 *   ZEM_ERR_BAD_ALPHA     alpha is the only channel, or not the last, and there is no channel of
 *                         interest (for img1 this returns ZEM_ERR_BAD_ARG)
 *   ZEM_ERR_NO_MEMORY
 */
#ifndef ZEM_COMPARE_H
#define ZEM_COMPARE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* img1 < img2, img1 > img2, img1 == img2. All depths. */
int zemLess(const ZemImage* img1, const ZemImage* img2, ZemImage* res);
int zemGreater(const ZemImage* img1, const ZemImage* img2, ZemImage* res);
int zemEqual(const ZemImage* img1, const ZemImage* img2, ZemImage* res);

/* |img1 - img2| < eps, the difference formed with the x87's 64 bits, whatever precision the caller
 * has set. 32F only. A difference that is NaN counts as equal. */
int zemEqualFPEps(const ZemImage* img1, const ZemImage* img2, ZemImage* res, float eps);

/* img < value, img > value, img == value, for any value. All depths but 32F. */
int zemLessS(const ZemImage* img, int value, ZemImage* res);
int zemGreaterS(const ZemImage* img, int value, ZemImage* res);
int zemEqualS(const ZemImage* img, int value, ZemImage* res);

/* The same for 32F only. */
int zemLessSFP(const ZemImage* img, float value, ZemImage* res);
int zemGreaterSFP(const ZemImage* img, float value, ZemImage* res);
int zemEqualSFP(const ZemImage* img, float value, ZemImage* res);

/* zemEqualFPEps against a constant. */
int zemEqualSFPEps(const ZemImage* img, float value, ZemImage* res, float eps);

#ifdef __cplusplus
}
#endif

#endif
