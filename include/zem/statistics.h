/* Moments, norms, histograms, level maps and thresholds. All honour regions, masks and tiles. */
#ifndef ZEM_STATISTICS_H
#define ZEM_STATISTICS_H

#include "types.h"

/* Norm types. */
#define ZEM_NORM_C 1        /* the largest magnitude */
#define ZEM_NORM_L1 2       /* the sum of the magnitudes */
#define ZEM_NORM_L2 4       /* the square root of the sum of the squares */
#define ZEM_NORM_RELATIVE 8 /* may be added: divide by the same norm of srcImageB */

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Moments ----
 *
 * The moment of orders m and n is the sum of x^m * y^n * sample over the selected pixels of one
 * channel. x and y count from the corner of the image, not of its region. Orders are not negative
 * and m + n is at most 3.
 *
 * Depths: all. An image of several channels needs a channel of interest. That of a one-channel
 * image is ignored, and a 1-bit image always gives its first channel. The region is clipped on all
 * four sides. A mask without data limits the size but selects every pixel. During a call the
 * image's `roi` points at the processed rectangle, so calls on one record must not overlap.
 *
 * A normalised moment is divided by m00^((m + n + 2) / 2) in INTEGER division: by m00 for orders 0
 * and 1, and by its square for orders 2 and 3. Nothing guards against m00 being 0.
 * The SSE build sums each row in single precision.
 *
 * Errors give 0.0: ZEM_ERR_BAD_ARG for the orders, a missing channel of interest or a tile without
 * data; ZEM_ERR_NULL_PTR for a null table. An empty rectangle gives 0.0 without a report.
 */

typedef struct ZemMomentEntry {
  double reciprocalSize; /* 1 / width in entry (1, 0), 1 / height in entry (0, 1); else unused */
  double value;          /* the moment; unused where m + n > 3 */
} ZemMomentEntry;

typedef struct ZemMomentTable {
  ZemMomentEntry entry[16]; /* entry (m, n) is number m * 4 + n */
} ZemMomentTable;

/* All ten moments in one pass. Unused fields are not written, and none is after a failure or for an
 * empty rectangle. */
void zemMoments(ZemImage* image, ZemMomentTable* table);

/* One moment out of a table. Central moments are taken about the centroid or, if m00 is 0 or too
 * small to divide by, about (width / 2, height / 2). */
double zemGetSpatialMoment(const ZemMomentTable* table, int m, int n);
double zemGetNormalizedSpatialMoment(const ZemMomentTable* table, int m, int n);
double zemGetCentralMoment(const ZemMomentTable* table, int m, int n);
double zemGetNormalizedCentralMoment(const ZemMomentTable* table, int m, int n);

/* One moment straight from an image. For several, zemMoments is faster. */
double zemSpatialMoment(ZemImage* image, int m, int n);
double zemNormalizedSpatialMoment(ZemImage* image, int m, int n);
double zemCentralMoment(ZemImage* image, int m, int n);
double zemNormalizedCentralMoment(ZemImage* image, int m, int n);

/* ---- Norms ---- */

/* The norm of srcImageA - srcImageB over all processed samples, or of srcImageA if srcImageB is
 * null. Differences never wrap. A NaN sample is skipped by the C norm and makes the others NaN.
 *
 * Depths: all. The images agree in depth, data order, channels and alpha, and both or neither have
 * a channel of interest.
 * Two failures have results of their own:
 *   -1.0  ZEM_ERR_BAD_ARG     a relative norm whose divisor is 0, as that of an empty region is
 *                             (with tiles, even without srcImageB)
 *   -3.0  ZEM_ERR_NO_MEMORY   no memory for a piece of a tiled image
 * The others give 0.0: ZEM_ERR_BAD_ARG (depths, normType), ZEM_ERR_BAD_ORDER, ZEM_ERR_BAD_CHANNELS,
 * ZEM_ERR_BAD_COI, ZEM_ERR_BAD_ALPHA, ZEM_ERR_NULL_MASK (no memory for the mask; before unequal
 * numbers of colour channels), ZEM_ERR_FAILED (a relative norm of one image) and ZEM_ERR_NESTED (a
 * tile without data).
 */
double zemNorm(const ZemImage* srcImageA, const ZemImage* srcImageB, int normType);

/* ---- Histograms and level maps ----
 *
 * `lut` holds one table for each channel of the image, by channel number from 0; only those of the
 * processed channels are looked at. These functions do nothing while a negative status is pending.
 *
 * Errors: ZEM_ERR_BAD_ARG for the depth, for a faulty table, and if two images differ in depth, in
 * origin, in data order (one-channel images may) or in the number of processed channels;
 * ZEM_ERR_NO_MEMORY; ZEM_ERR_NESTED for a tile without data, or if masks cannot be combined or a
 * tiled source cannot be read. A call that fails changes no table.
 */

/* A level table. Interval j holds the levels from key[j] up to, but without, key[j + 1]. */
typedef struct ZemLut {
  int num;         /* the number of keys, at least 2 */
  int* key;        /* not decreasing, from 0 to the depth's number of levels */
  int* value;      /* one for each interval */
  int* slope;      /* one for each interval; read only by zemContrastStretch with `interpolate` */
  int interpolate; /* nonzero makes zemContrastStretch ramp within each interval */
} ZemLut;

/* Stores in value[j] the number of samples in interval j, and clears `interpolate`.
 * Depths: 1U, 8U, 16U. */
void zemComputeHisto(const ZemImage* srcImage, ZemLut** lut);

/* Maps a level L of interval j to value[j], plus (L - key[j]) * slope[j] with `interpolate`. Levels
 * outside all intervals are copied. Results are CUT to the sample's width, not saturated.
 * Depths: 8U, 16U. Works in place. */
void zemContrastStretch(const ZemImage* srcImage, ZemImage* dstImage, ZemLut** lut);

/* Equalises by the histogram in the source's tables, as zemComputeHisto leaves it: a level becomes
 * max * (the count up to and with that level) / (the whole count), TRUNCATED. For 16U the quotient
 * is formed in floating point. An interval's count is spread evenly over its levels, the last of
 * which takes the remainder; that of an empty interval goes to the level of its key.
 *
 * The values in the destination's tables then become the histogram that this map makes of the given
 * one, spread as above: with intervals wider than one level they can differ from a histogram of the
 * result's pixels. Depths: 8U, 16U. Works in place. A whole count of 0 is ZEM_ERR_INTERNAL. */
void zemHistoEqualize(const ZemImage* srcImage, ZemImage* dstImage, ZemLut** lut);

/* ---- Thresholds ---- */

/* Writes the highest value of dstImage's depth where the source is at least `threshold`, and the
 * lowest elsewhere. Returns 0 or the status of the failure.
 *
 * Depths: any two integer depths, but no 1U source. Works in place. An image with data is taken as
 * untiled. A pending negative status is returned, without a report, by a call with a mask and after
 * a tile request.
 * Errors: ZEM_ERR_BAD_ARG throughout, also for a lack of memory: the depths, a threshold outside
 * the source's range, different origins (also between an image and its mask), different data orders
 * (unless an image has one channel) or numbers of processed channels, and a tile without data.
 */
int zemThreshold(const ZemImage* srcImage, ZemImage* dstImage, int threshold);

#ifdef __cplusplus
}
#endif

#endif
