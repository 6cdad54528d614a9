/* Warps, rotation and remapping, and the queries that plan a warp.
 *
 * Coordinates are those of the whole image, with pixel centres at the integers. A quadrangle lists
 * the images of a region's corner pixels (x0, y0), (x1, y0), (x1, y1), (x0, y1). Coefficients mean:
 *   affine       x' = c00 x + c01 y + c02
 *   bilinear     x' = c00 x y + c01 x + c02 y + c03
 *   perspective  x' = (c00 x + c01 y + c02) / (c20 x + c21 y + c22)
 * and y' likewise with the second row.
 *
 * For every function here that writes an image:
 * - Depths: 1U, 8U, 16U and 32F. Regions, channels of interest and tiles are honoured, and tiles
 *   do not change the result, but for the SSE build's perspective warps: with a tiled destination
 *   their results can differ by 1 in 8U and 16U and in the last bits of 32F. Masks are ignored.
 *   None works in place.
 * - A destination pixel that no point of the source region maps to keeps its value. One that lies
 *   exactly on an oblique edge may fall either way. A warp from the source region finds the pixels
 *   in the quadrangle alike for either order of its corners, and where an edge crosses a row,
 *   rounding never takes the crossing beyond the edge's ends.
 * - A warp computes each source position from the coefficients for its own pixel, not by stepping
 *   from its neighbour's (the SSE build's perspective warps excepted), so positions do not drift
 *   along a row; but rounding can take one that lies exactly halfway between two source pixels to
 *   either side, and nearest neighbour then takes that side's pixel.
 * - `interpolate` is ZEM_INTER_NN (halves go up), ZEM_INTER_LINEAR or ZEM_INTER_CUBIC (four-point
 *   Lagrange), which may read the source image beyond its region. Integer results are rounded half
 *   up and saturated. Cubic falls back to linear for a source image under 4 pixels wide or high,
 *   and both to nearest for a single row or column and for 1U. A cubic position that rounding
 *   puts outside the source image is moved onto its edge, never extrapolated.
 * - With ZEM_SMOOTH_BORDER ORed in, a warp from the source region blends the pixels just outside
 *   the oblique edges with their neighbours inside (not for 1U).
 * - Nothing is written while a negative status is pending.
 * - Errors: ZEM_ERR_BAD_ARG, once for each, if the images differ in depth, origin or data order
 *   (1-bit and one-channel images may), are signed or are one record; ZEM_ERR_BAD_ARG for an
 *   unknown code, unequal numbers of processed channels, a mapped region one pixel wide or high, a
 *   quadrangle that is not strictly convex and numbers that are not finite; ZEM_ERR_NULL_PTR for a
 *   null array; ZEM_ERR_FAILED for a destination tile without data; ZEM_ERR_NESTED if memory runs
 *   out or a source tile has no data. A function that is described through another one follows
 *   that one's report with ZEM_ERR_NESTED.
 */
#ifndef ZEM_WARP_H
#define ZEM_WARP_H

#include "types.h"

/* The directions of a warp. */
#define ZEM_WARP_FROM_ROI 0 /* the source region goes onto a quadrangle in the destination */
#define ZEM_WARP_TO_ROI 1   /* a quadrangle in the source goes onto the destination region */

#ifdef __cplusplus
extern "C" {
#endif

/* Maps the source region by coeffs, whose determinant must exceed 1e-7 in magnitude. */
void zemWarpAffine(const ZemImage* srcImage, ZemImage* dstImage, const double coeffs[2][3],
                   int interpolate);

/* zemWarpAffine with x' = x + xShear y + xShift and y' = yShear x + y + yShift. */
void zemShear(const ZemImage* srcImage, ZemImage* dstImage, double xShear, double yShear,
              double xShift, double yShift, int interpolate);

/* Warps between a region and `quad`, in the direction of warpFlag. The bilinear warp from the
 * source region rounds its source positions to single precision. It finds them by the one root
 * formula that avoids cancellation, for every quadrangle, so that they stay accurate where
 * opposite edges are nearly parallel. */
void zemWarpBilinearQ(const ZemImage* srcImage, ZemImage* dstImage, const double quad[4][2],
                      int warpFlag, int interpolate);
void zemWarpPerspectiveQ(const ZemImage* srcImage, ZemImage* dstImage, const double quad[4][2],
                         int warpFlag, int interpolate);

/* The same with the quadrangle that coeffs make of the region. So they map source to destination
 * for ZEM_WARP_FROM_ROI, and destination to source for ZEM_WARP_TO_ROI. */
void zemWarpBilinear(const ZemImage* srcImage, ZemImage* dstImage, const double coeffs[2][4],
                     int warpFlag, int interpolate);
void zemWarpPerspective(const ZemImage* srcImage, ZemImage* dstImage, const double coeffs[3][3],
                        int warpFlag, int interpolate);

/* zemWarpAffine with x' = x cos + y sin + xShift and y' = y cos - x sin + yShift, for an angle in
 * degrees. A turn by exactly 90, 180 or 270 degrees with whole shifts between untiled images only
 * moves pixels: it ignores `interpolate` and accepts a region of any size. */
void zemRotate(const ZemImage* srcImage, ZemImage* dstImage, double angle, double xShift,
               double yShift, int interpolate);

/* ADDS to *xShift and *yShift the shift with which zemRotate keeps the centre in place. It reports
 * nothing, and skips a null pointer. */
void zemGetRotateShift(double xCenter, double yCenter, double angle, double* xShift,
                       double* yShift);

/* Gives each destination pixel the source's value at the coordinates that the two maps hold for
 * it, over the size that the regions of the destination and the maps share. The maps have one 32F
 * channel and no alpha (else ZEM_ERR_BAD_ARG). A point outside the source region, or NaN, leaves
 * its pixel alone. Linear interpolation stays inside the source region. ZEM_SMOOTH_BORDER is
 * ignored. A tiled source is read whole into memory. */
void zemRemap(const ZemImage* srcImage, const ZemImage* xMap, const ZemImage* yMap,
              ZemImage* dstImage, int interpolate);

/* ---- Queries ----
 *
 * Each is about an image's region, clipped to the image, or about a bare region as it stands. An
 * empty region is ZEM_ERR_BAD_ARG and a null array ZEM_ERR_NULL_PTR. A failure writes nothing.
 */

/* The quadrangle that coeffs make of the region. A zero denominator is not noticed. */
void zemGetAffineQuad(const ZemImage* image, const double coeffs[2][3], double quad[4][2]);
void zemGetAffineQuadROI(const ZemROI* roi, const double coeffs[2][3], double quad[4][2]);
void zemGetBilinearQuad(const ZemImage* image, const double coeffs[2][4], double quad[4][2]);
void zemGetBilinearQuadROI(const ZemROI* roi, const double coeffs[2][4], double quad[4][2]);
void zemGetPerspectiveQuad(const ZemImage* image, const double coeffs[3][3], double quad[4][2]);
void zemGetPerspectiveQuadROI(const ZemROI* roi, const double coeffs[3][3], double quad[4][2]);

/* {{minX, minY}, {maxX, maxY}} of that quadrangle. Any negative status, even one that was pending,
 * ends as ZEM_ERR_NESTED. */
void zemGetAffineBound(const ZemImage* image, const double coeffs[2][3], double rect[2][2]);
void zemGetAffineBoundROI(const ZemROI* roi, const double coeffs[2][3], double rect[2][2]);
void zemGetBilinearBound(const ZemImage* image, const double coeffs[2][4], double rect[2][2]);
void zemGetBilinearBoundROI(const ZemROI* roi, const double coeffs[2][4], double rect[2][2]);
void zemGetPerspectiveBound(const ZemImage* image, const double coeffs[3][3], double rect[2][2]);
void zemGetPerspectiveBoundROI(const ZemROI* roi, const double coeffs[3][3], double rect[2][2]);

/* The coefficients that map the region onto quad. ZEM_ERR_BAD_ARG unless the quadrangle is strictly
 * convex (affine: a parallelogram, to 1e-7 in the cross products of opposite edges) and the region
 * is at least 2 x 2. */
void zemGetAffineTransform(const ZemImage* image, double coeffs[2][3], const double quad[4][2]);
void zemGetAffineTransformROI(const ZemROI* roi, double coeffs[2][3], const double quad[4][2]);
void zemGetBilinearTransform(const ZemImage* image, double coeffs[2][4], const double quad[4][2]);
void zemGetBilinearTransformROI(const ZemROI* roi, double coeffs[2][4], const double quad[4][2]);
void zemGetPerspectiveTransform(const ZemImage* image, double coeffs[3][3],
                                const double quad[4][2]);
void zemGetPerspectiveTransformROI(const ZemROI* roi, double coeffs[3][3], const double quad[4][2]);

#ifdef __cplusplus
}
#endif

#endif
