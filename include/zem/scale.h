/* Linear conversion between integer and float images. */
#ifndef ZEM_SCALE_H
#define ZEM_SCALE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Maps the whole range of an integer depth onto [minVal, maxVal], or back.
 *
 * One image is 32F and the other 8U, 8S, 16U, 16S or 32S. It honours regions and tiles, but ignores
 * masks. A result is sample * scale + offset with every step rounded to 24 bits. Integer results
 * are rounded to nearest, ties to even, under the default rounding mode (the guide tells what
 * another mode moves); samples outside the range give the depth's limits, and NaN its minimum. 8U
 * onto [0, 1] and 8S onto [-1, 1] give the exact quotient rounded to seven decimal digits. The SSE
 * build computes runs of adjacent samples even there, so it uses those values only where some
 * channels of each pixel are left out (a channel of interest, or alpha, in pixel order).
 *
 * Returns 0, or ZEM_ERR_BAD_ARG for any refused argument, whatever status was reported: other
 * depths, a range that is empty or has a NaN bound, and images that differ in origin, in data order
 * (a one-channel image may) or in the number of processed channels. It returns ZEM_ERR_NO_MEMORY
 * if a tile comes without data (reported as ZEM_ERR_BAD_ARG), or if a negative status, even an old
 * one, is pending after a tile request.
 */
int zemScaleFP(ZemImage* srcImage, ZemImage* dstImage, float minVal, float maxVal);

#ifdef __cplusplus
}
#endif

#endif
