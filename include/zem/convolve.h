/* Convolution with the caller's kernels, and the box blur.
 *
 * Both honour regions, channels of interest, masks and tiles. A window that leaves the source's
 * region reads the image's own pixels; only beyond the image do the source's border modes apply.
 * The source and the destination may be one record, and the result is then the same as with two.
 * Two records that share pixels are not recognised. A tile without data is ZEM_ERR_BAD_ARG, and a
 * lack of memory ZEM_ERR_NO_MEMORY. They run whatever status is pending.
 */
#ifndef ZEM_CONVOLVE_H
#define ZEM_CONVOLVE_H

#include "types.h"

/* How the results of several kernels become one. A single kernel's result is squared by
 * SUM_SQUARES, made absolute by SQRT_SUM_SQUARES and left alone by any other value. */
#define ZEM_COMBINE_SUM 0
#define ZEM_COMBINE_SUM_SQUARES 1
#define ZEM_COMBINE_SQRT_SUM_SQUARES 2
#define ZEM_COMBINE_MAX 3
#define ZEM_COMBINE_MIN 4

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Kernels ----
 *
 * A record holds its kernel turned by 180 degrees, the order in which a window is walked. The get
 * functions turn it back.
 */

typedef struct ZemConvKernel {
  int nCols;
  int nRows;
  int anchorX; /* nCols - 1 - the caller's anchorX */
  int anchorY; /* nRows - 1 - the caller's anchorY */
  int* values; /* the caller's values, last first; owned by the record */
  int nShiftR; /* the right shift of each sum */
} ZemConvKernel;

/* The same with floats, and without a shift. */
typedef struct ZemConvKernelFP {
  int nCols;
  int nRows;
  int anchorX;
  int anchorY;
  float* values;
} ZemConvKernelFP;

/* A new kernel from nCols x nRows values, given row by row; chars count as signed. Gives null for
 * null values, an empty size or an anchor outside the kernel (ZEM_ERR_BAD_ARG), and for a size that
 * does not fit in memory (ZEM_ERR_NO_MEMORY). */
ZemConvKernel* zemCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY,
                                   const int* values, int nShiftR);
ZemConvKernel* zemCreateConvKernelChar(int nCols, int nRows, int anchorX, int anchorY,
                                       const char* values, int nShiftR);
ZemConvKernelFP* zemCreateConvKernelFP(int nCols, int nRows, int anchorX, int anchorY,
                                       const float* values);

/* Reads a kernel back as it was given. *values must point at the caller's array of nCols x nRows
 * elements; a char receives the low 8 bits. Nothing is written for a null pointer or an impossible
 * record (ZEM_ERR_BAD_ARG), nor while a negative status is pending. */
void zemGetConvKernel(const ZemConvKernel* kernel, int* nCols, int* nRows, int* anchorX,
                      int* anchorY, int** values, int* nShiftR);
void zemGetConvKernelChar(const ZemConvKernel* kernel, int* nCols, int* nRows, int* anchorX,
                          int* anchorY, char** values, int* nShiftR);
void zemGetConvKernelFP(const ZemConvKernelFP* kernel, int* nCols, int* nRows, int* anchorX,
                        int* anchorY, float** values);

/* Frees a kernel. A null kernel, or one with null values, is ZEM_ERR_BAD_ARG and frees nothing. */
void zemDeleteConvKernel(ZemConvKernel* kernel);
void zemDeleteConvKernelFP(ZemConvKernelFP* kernel);

/* ---- Filters ---- */

/* Convolves with 1 to 10 kernels and combines their results. The result of kernel K at (x, y) is
 *   (the sum of K[j][i] * src(x + anchorX - i, y + anchorY - j)) >> nShiftR,
 * where the shift rounds down and counts modulo 32. A sum beyond 32 bits is not wrapped: it is
 * shifted whole and only then saturated, so a shift can bring it back into range (a sum of 9e9,
 * held as the float 8999999488, shifted by 4 gives 562499968). The combination is rounded to
 * nearest, ties to even, under the default rounding mode (the guide tells what another mode moves),
 * and saturated. Sums are held in floats, so they are exact up to 2^24 only; the MMX and SSE builds
 * keep a kernel's sums exact if its values fit 16 bits and all its possible sums 32 bits. The
 * combination is formed in floats in every build, so a sum of squares beyond 2^24 can put a root
 * that lies just below a half onto it.
 *
 * Depths: all but 32F. One image may have an alpha channel that the other lacks. Unlike elsewhere,
 * border constants are limited to the depth's range. A tile callback is given a copy of the record.
 * Errors: ZEM_ERR_BAD_OFFSET for a region that starts outside its image; ZEM_ERR_BAD_ARG for a bad
 * kernel, count, method or depth, if the images differ in depth, data order or processed channels,
 * and if only one has a channel of interest.
 */
void zemConvolve2D(const ZemImage* srcImage, ZemImage* dstImage, ZemConvKernel** kernel,
                   int nKernels, int combineMethod);

/* The same for 32F images, without shift or saturation. The SSE build rounds every product and sum
 * to a float, so its last bits differ. */
void zemConvolve2DFP(const ZemImage* srcImage, ZemImage* dstImage, ZemConvKernelFP** kernel,
                     int nKernels, int combineMethod);

/* The mean of the nCols x nRows window whose cell (anchorX, anchorY) lies on the pixel, at a cost
 * that does not depend on the window for images in memory. With tiles, each piece is copied with
 * its border of the window's size, so there the cost grows with the window. A 1 x 1 window is
 * zemCopy, with that function's rules.
 *
 * Depths: all. The window's sum is multiplied by the float nearest to 1 / (nCols * nRows), so a
 * mean that lies halfway may round either way; the product is rounded in the caller's rounding
 * mode, to nearest, ties to even, by default (1U: set from 0.5 on). 32S and 32F keep running column
 * sums in floats: their last bits depend on the tiling, and an infinity or a NaN spreads beyond its
 * windows. For 8S, 16S and 32S the SSE build rounds the product to a float and then toward zero.
 * Errors: ZEM_ERR_BAD_ARG for different depths or an anchor outside the window; ZEM_ERR_BAD_ALPHA
 * if alpha is the only channel or not the last; ZEM_ERR_BAD_CHANNELS for different numbers of
 * processed channels; ZEM_ERR_BAD_ORDER for two multi-channel images of different data order.
 */
void zemBlur(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows, int anchorX,
             int anchorY);

/* ---- Saturation rows ----
 *
 * dst[i] is src[i] limited to the range of its type, for i below len; 32F rounds it in the current
 * rounding mode. 1U gives the bytes 0 and 1.
 */
void owniSatRow1U(const int* src, unsigned char* dst, int len);
void owniSatRow8U(const int* src, unsigned char* dst, int len);
void owniSatRow8S(const int* src, signed char* dst, int len);
void owniSatRow16U(const int* src, unsigned short* dst, int len);
void owniSatRow16S(const int* src, short* dst, int len);
void owniSatRow32F(const int* src, float* dst, int len);

/* The MMX and SSE builds only. */
void ownwSatRow1U(const short* src, unsigned char* dst, int len);
void ownwSatRow8U(const short* src, unsigned char* dst, int len);
void ownwSatRow8S(const short* src, signed char* dst, int len);
void ownwSatRow32F(const short* src, float* dst, int len);

#ifdef __cplusplus
}
#endif

#endif
