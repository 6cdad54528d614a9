/* Rank filters and the fixed filters.
 *
 * All honour regions, masks and tiles. A window that leaves the source's region reads the image's
 * own pixels; only beyond the image do the source's border modes apply. None works in place. The
 * images must agree in depth, channel count and (but for 1U) data order. A mismatch, one record as
 * both images and a tile without data are ZEM_ERR_BAD_ARG; a lack of memory is ZEM_ERR_NO_MEMORY.
 */
#ifndef ZEM_FILTER_H
#define ZEM_FILTER_H

#include "types.h"

/* The fixed filters. Weights are listed by rows, in memory order, and are not mirrored. */
#define ZEM_FILTER_PREWITT_V 0     /* 1 0 -1 / 1 0 -1 / 1 0 -1 */
#define ZEM_FILTER_PREWITT_H 1     /* -1 -1 -1 / 0 0 0 / 1 1 1 */
#define ZEM_FILTER_SOBEL_V 2       /* 1 0 -1 / 2 0 -2 / 1 0 -1 */
#define ZEM_FILTER_SOBEL_H 3       /* -1 -2 -1 / 0 0 0 / 1 2 1 */
#define ZEM_FILTER_LAPLACIAN_3X3 4 /* 8 in the centre, -1 around it */
#define ZEM_FILTER_LAPLACIAN_5X5 5 /* -1 -3 -4 -3 -1 / -3 0 6 0 -3 / -4 6 20 6 -4 / ... */
#define ZEM_FILTER_GAUSSIAN_3X3 6  /* 1 2 1 / 2 4 2 / 1 2 1, over 16 */
#define ZEM_FILTER_GAUSSIAN_5X5 7  /* 2 7 12 7 2 / 7 31 52 31 7 / 12 52 127 52 12 ..., over 571 */
#define ZEM_FILTER_HIPASS_3X3 8    /* the same as ZEM_FILTER_LAPLACIAN_3X3 */
#define ZEM_FILTER_HIPASS_5X5 9    /* 24 in the centre, -1 around it */
#define ZEM_FILTER_SHARPEN_3X3 10  /* 16 in the centre, -1 around it, over 8 */

#ifdef __cplusplus
extern "C" {
#endif

/* The maximum, minimum or median, channel by channel, of the nCols x nRows window whose cell
 * (anchorX, anchorY) lies on the pixel. An even window gives the upper of its two middle values.
 *
 * Depths: all but 32F. They do nothing while a negative status is pending. Where there is an alpha
 * channel, the source's channel of interest counts only if the destination has one too.
 * Errors: ZEM_ERR_BAD_ARG also for an anchor outside the window, for alpha channels that differ or
 * are not last, for a channel of interest above nChannels and for different numbers of processed
 * channels.
 */
void zemMaxFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows, int anchorX,
                  int anchorY);
void zemMinFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows, int anchorX,
                  int anchorY);
void zemMedianFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows,
                     int anchorX, int anchorY);

/* The colour in the window whose L1 distances to all the others have the least sum; among equals
 * the first in memory order. The cost per pixel grows with the square of the window's area.
 *
 * Depths: all but 1U and 32S. The source has three channels, or four with alpha, which is not
 * written. A channel of interest is ZEM_ERR_BAD_ARG. It runs whatever status is pending.
 */
void zemColorMedianFilter(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows,
                          int anchorX, int anchorY);

/* Applies a ZEM_FILTER_..., centred on the pixel. Returns 0 or a negative status.
 *
 * Depths: all. Integer results saturate. Under the default rounding mode the Gaussians round to
 * nearest (3 x 3 up to 16 bits: halves up); the guide tells what another mode moves. Sharpening
 * rounds toward zero. 32S, and the 5 x 5 Gaussian at any depth but 1U, are computed in floats; the
 * largest 32S result is 2147483520. On 32S and 32F the 5 x 5 high-pass keeps running sums, so its
 * last bits depend on tiles and masks. A 1-bit result is set where the sum is positive (Gaussians:
 * from one half on), and 1-bit sharpening is zemCopy. The float sums are formed at the caller's x87
 * precision, which no other call heeds. A call that filters clears the floating-point exception
 * flags; one that returns before it filters, or that copies a 1-bit image for sharpening, leaves
 * them. Channels of interest are as for zemMaxFilter.
 *
 * While a negative status is pending it does nothing and returns that. Channel of interest faults
 * are ZEM_ERR_BAD_COI, an unknown filter ZEM_ERR_BAD_ARG. Images that differ are reported as
 * ZEM_ERR_BAD_ARG but return ZEM_ERR_BAD_DEPTH, ZEM_ERR_BAD_CHANNELS, ZEM_ERR_BAD_ALPHA or, for the
 * data order, ZEM_ERR_NESTED.
 */
int zemFixedFilter(const ZemImage* srcImage, ZemImage* dstImage, int filter);

/* The 5 x 5 Laplacian and Gaussian on bits: entry [r][p] is the sum of those weights of row r whose
 * bit is set in p, bit 0 being the leftmost pixel. */
extern const int tablLapl5x5_1U[3][32];
extern const int tablGaus5x5_1U[3][32];

#ifdef __cplusplus
}
#endif

#endif
