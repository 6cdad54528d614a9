/* The Fourier, cosine and wavelet transforms. They honour regions, ignore masks and refuse tiled
 * images. Integer results are rounded to nearest (ties to even) under the default rounding mode,
 * and saturated; the guide tells what another mode moves.
 *
 * The spectrum F(u, v) of a real W x H region is stored in W x H samples, "packed":
 * - Columns 2k - 1 and 2k hold Re F(k, y) and Im F(k, y) in row y, for 0 < k < W / 2.
 * - Column 0 holds F(0, v) and, if W is even, the last column F(W / 2, v). Down such a column stand
 *   the real value for v = 0, then Re and Im for each 0 < v < H / 2, and, if H is even, the real
 *   value for v = H / 2.
 */
#ifndef ZEM_TRANSFORM_H
#define ZEM_TRANSFORM_H

#include "types.h"

/* Flags of the Fourier transforms: one direction, and at most one kind of arithmetic. */
#define ZEM_FFT_FORWARD 1  /* e^(-2 pi i nk / N), never scaled */
#define ZEM_FFT_INVERSE 2  /* e^(+2 pi i nk / N), divided by W * H */
#define ZEM_FFT_NO_SCALE 4 /* leaves the inverse undivided */
#define ZEM_FFT_INTEGER 16 /* fixed point; see below */
#define ZEM_FFT_FLOAT 32   /* single precision; the default */
#define ZEM_FFT_FREE 128   /* only frees the cached tables and buffers */

/* Flags of the cosine transform. */
#define ZEM_DCT_FORWARD 1
#define ZEM_DCT_INVERSE 2
#define ZEM_DCT_FREE 8    /* only frees the cached tables */
#define ZEM_DCT_DIRECT 16 /* MMX and SSE builds: small unpadded 16S planes need no work memory */

#ifdef __cplusplus
extern "C" {
#endif

/* The Fourier transform from a real region to a packed spectrum, and from a packed spectrum to a
 * real region. zemRealFft2D always reads a real region and writes a packed spectrum, and
 * zemCcsFft2D always the reverse: the flags choose only the sign of the exponent and the scaling,
 * so ZEM_FFT_INVERSE given to zemRealFft2D still gives a packed spectrum. Any size; one with small
 * prime factors is fastest.
 *
 * Depths: all but 1U. The images may differ in depth, order and channel of interest, and may be the
 * same. Fixed point has 6 fraction bits and 14-bit factors; it gives way to single precision if an
 * image is 32F or the sums might not fit 32 bits. Tables and buffers stay allocated until a call
 * with ZEM_FFT_FREE, and only one call may run at a time in a process.
 * Errors: ZEM_ERR_BAD_ARG for bad flags, a null or 1-bit image, one without data, misplaced alpha
 * or unequal numbers of processed channels; ZEM_ERR_NO_MEMORY, also for an empty region.
 */
void zemRealFft2D(const ZemImage* srcImage, ZemImage* dstImage, int flags);
void zemCcsFft2D(const ZemImage* srcImage, ZemImage* dstImage, int flags);

/* The complex product of two packed spectra, exact and then saturated. dst may be a source.
 *
 * Depths: 8S, 16S, 32S, 32F (others: ZEM_ERR_BAD_DEPTH). The images may differ in data order.
 * Errors: ZEM_ERR_BAD_ARG for unequal depths or region sizes and an image without data;
 * ZEM_ERR_BAD_COI; ZEM_ERR_BAD_ALPHA; ZEM_ERR_BAD_CHANNELS for unequal numbers of processed
 * channels; ZEM_ERR_BAD_ROI for a region that leaves its image.
 */
void zemMpyRCPack2D(const ZemImage* srcA, const ZemImage* srcB, ZemImage* dst);

/* The orthonormal DCT-II, or its inverse, of each processed channel of the source's whole region:
 *   C(u, v) = a(u) a(v) sum f(x, y) cos(pi (2x + 1) u / 2W) cos(pi (2y + 1) v / 2H),
 * with a(0) = sqrt(1 / n) and a(k) = sqrt(2 / n) otherwise, n being W or H; the inverse is its
 * transpose, so no scaling is left to the caller. The sums are formed in single precision, so an
 * integer result that lies within a few units in its float's last place of a half may round
 * either way. The result has that region's size and starts at the offsets of the destination's,
 * in the channel that it came from: the destination's own channel of interest is ignored.
 *
 * Depths: all but 1U, not necessarily equal. Not in place. It does nothing while a negative status
 * is pending. Tables stay allocated until a call with ZEM_DCT_FREE, and only one call may run at a
 * time in a process.
 * Errors: ZEM_ERR_BAD_ARG unless the images have data, equal size, channels and order, and either
 * no regions or two that lie inside them (four of its messages begin with a newline);
 * ZEM_ERR_NO_MEMORY.
 */
void zemDCT2D(const ZemImage* srcImage, ZemImage* dstImage, int flags);

/* A wavelet filter. Output k of a decomposition is the sum of taps[c] * input[2k + offset - c]. */
typedef struct ZemWtFilter {
  float* taps;
  int length; /* at least 2 */
  int offset; /* from 0 to length - 1 */
  int param;  /* set by the initialisers; never read */
} ZemWtFilter;

/* The four filters of a wavelet. An even-length bank of length L reconstructs with decomposition
 * offsets L / 2 and reconstruction offsets L / 2 - 1. */
typedef struct ZemWtKernel {
  int type; /* 9 while the record owns its taps */
  int param1;
  int param2;
  int param3;
  ZemWtFilter filtDecLow;
  ZemWtFilter filtDecHigh;
  ZemWtFilter filtRecLow;
  ZemWtFilter filtRecHigh;
} ZemWtKernel;

/* These fill the caller's record with copies of four filters, given in the record's order; what it
 * held before is not freed. They clear the status first, and return 0 or what they report:
 * ZEM_ERR_NULL_PTR, ZEM_ERR_BAD_FILTER (the third: ZEM_ERR_BAD_LENGTH, ZEM_ERR_BAD_FILTER_OFFSET)
 * or ZEM_ERR_NO_MEMORY. */
int zemWtInitUserFilter4(const ZemWtFilter filt[4], ZemWtKernel* wtKernel);
int zemWtInitUserFilter(const ZemWtFilter* decLow, const ZemWtFilter* decHigh,
                        const ZemWtFilter* recLow, const ZemWtFilter* recHigh,
                        ZemWtKernel* wtKernel);
int zemWtInitUserTaps(float* tap_filt[4], int len_filt[4], int ofs_filt[4], ZemWtKernel* wtKernel);

/* Frees the record's taps and zeroes it. Returns 0, or ZEM_ERR_NULL_PTR. */
int zemWtFree(ZemWtKernel* wtKernel);

/* One level of the wavelet transform between the W x H region of a one-channel 8U image and four
 * bands: one-channel 32F images of (W + 1) / 2 x (H + 1) / 2 pixels, with one widthStep and no
 * region. xDetail is low-pass along the rows and high-pass down the columns; yDetail the reverse.
 * Borders are periodic, after an odd size has repeated its last sample. Reconstruction rounds half
 * up.
 *
 * They clear the status first, and return 0 or what they report: ZEM_ERR_NULL_PTR,
 * ZEM_ERR_BAD_FILTER, ZEM_ERR_BAD_ARG (tiled), ZEM_ERR_BAD_ROI, ZEM_ERR_BAD_DEPTH,
 * ZEM_ERR_BAD_CHANNELS, ZEM_ERR_BAD_SIZE or ZEM_ERR_BAD_STEP. ZEM_ERR_NO_MEMORY is only returned,
 * and leaves the status 0.
 */
int zemWtDecompose(const ZemWtKernel* wtKernel, const ZemImage* src, ZemImage* approxDst,
                   ZemImage* xDetailDst, ZemImage* yDetailDst, ZemImage* dDetailDst);
int zemWtReconstruct(const ZemWtKernel* wtKernel, const ZemImage* approxSrc,
                     const ZemImage* xDetailSrc, const ZemImage* yDetailSrc,
                     const ZemImage* dDetailSrc, ZemImage* dst);

#ifdef __cplusplus
}
#endif

#endif
