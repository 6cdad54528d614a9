/* The FIR engine: filtering along rows, along columns or both, with prepared kernels.
 *
 * With the caller's taps h and anchor a, out(x) = sum of h[j] * in(x + a - j). Pixels outside the
 * source image follow its border modes. Integer sums wrap in 32 bits, are shifted right by the low
 * five bits of the shift without rounding, and are saturated (1U: to 0 or 1). 32F sums are formed
 * in extended precision and not shifted; some column sums are rounded to float after each tap.
 * Only the nTaps taps are multiplied, never the zeros that pad the stored taps, so an infinity or
 * NaN just beside a window does not reach a 32F result.
 * The SSE build forms most 32F sums in single precision, and across the pixels of several
 * channels it leaves out the taps of +0 after the first, so an infinity under one gives no NaN.
 *
 * The engine never calls zemError. It sets the status, and runs whatever status is pending.
 */
#ifndef ZEM_FIR_H
#define ZEM_FIR_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A one-dimensional kernel, prepared for one depth, layout and direction. */
typedef struct RCkernel {
  int nTaps;
  int storedLength; /* the pixels that a line kernel may read for one output; at least nTaps */
  int rightExtent;  /* the window of output x starts at x - rightExtent */
  int shift;        /* 0 for 32F */
  void* taps;       /* generic build: storedLength ints or floats, reversed and padded with zeros */
} RCkernel;

/* Prepares a convolution kernel of one row, or with isColumn of one column, for images of the depth
 * and layout of `image`. convKernel is a ZemConvKernelFP for 32F and a ZemConvKernel otherwise.
 * With `mode` 2, a row kernel for an image with a channel of interest is prepared as for one
 * channel; other modes mean nothing.
 *
 * A null convKernel gives a record without taps, which no filter accepts. Failure gives null and
 * sets ZEM_ERR_NO_MEMORY, or ZEM_ERR_BAD_ARG for a null image or a kernel without values.
 */
RCkernel* CreateRCkernel(const ZemImage* image, int mode, int isColumn, const void* convKernel);

/* Frees a record of CreateRCkernel; null is ignored. */
void DeleteRCkernel(RCkernel* rcKernel);

/* Filters the source's region along its rows, or its columns, into dstImage. Not in place.
 *
 * Depths: all. Both images are in memory and have a region; of the destination's only the offsets
 * and the channel of interest count. Only the source's mask counts, and one without data is none.
 * The source region may leave its image to the left or right (RowFir), or above or below (ColFir):
 * the outputs there read the border modes, as the windows at its edges do.
 *
 * They write nothing and set ZEM_ERR_BAD_ARG for: a missing region; a source region whose rows
 * (RowFir) or columns (ColFir) leave its image, or whose windows reach coordinates beyond an int; a
 * destination of another depth, order or channel count, or without room at its offsets; a channel
 * of interest on the destination alone if several source channels are processed; a mask smaller
 * than the region; a record that is null or has no taps; 1U in pixel order with several channels.
 * ZEM_ERR_NO_MEMORY may leave part of the result written.
 */
void RowFir(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel);
void ColFir(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel);

/* Filters columns and then rows, shifting once by the sum of both shifts; otherwise as RowFir, but
 * the source region may leave its image on every side. rowKernel holds that sum during the call,
 * so no other call may use it meanwhile. */
void SepFir(const ZemImage* srcImage, ZemImage* dstImage, RCkernel* rowKernel,
            const RCkernel* colKernel);

/* The same for a tiled destination and a source that may be tiled, whose region may leave its image
 * on every side. A tile without data ends the call: with ZEM_ERR_BAD_ARG if it is the
 * destination's, ZEM_ERR_NO_MEMORY if the source's. */
void RowFirTile(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel);
void ColFirTile(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel);
void SepFirTile(const ZemImage* srcImage, ZemImage* dstImage, RCkernel* rowKernel,
                const RCkernel* colKernel);

/* ---- The tables through which each build supplies its kernels ----
 *
 * A depth slot is 0 to 6 for 1U, 8U, 8S, 16U, 16S, 32S, 32F.
 */
#define ZEM_DEPTH_SLOTS 7
#define ZEM_FIR_ENTRIES 252

/* The stored length for n taps. */
typedef int (*FirLengthFunc)(int channels, int n);

/* A new block with the stored form of n taps (32F: float bits), or null without memory. */
typedef void* (*FirTapsFunc)(int channels, const int* callerTaps, int n);

/* The taps class: 0 or 1 for the kernels built for up to 3 or 5 taps, 2 for any number. */
typedef int (*FirClassFunc)(int nTaps);

/* By depth slot. */
extern const FirLengthFunc RowLength[ZEM_DEPTH_SLOTS], ColLength[ZEM_DEPTH_SLOTS];
extern const FirTapsFunc rowTaps[ZEM_DEPTH_SLOTS], colTaps[ZEM_DEPTH_SLOTS];
extern const FirClassFunc RowFirIdx[ZEM_DEPTH_SLOTS], ColFirIdx[ZEM_DEPTH_SLOTS];

/* Filters `count` pixels of one line, checking nothing. The first window starts srcOffset samples
 * (1U: bits) after src and the first output dstOffset after dst. srcStep is the bytes between
 * source rows; the strides, which must be equal, are the samples between pixels. Pixel i is written
 * if `mask` is null or has bit maskBit + i set. */
typedef void FirLineFunction(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                             int dstOffset, int dstStride, const unsigned char* mask, int maskBit,
                             int count, const RCkernel* rcKernel);
typedef FirLineFunction* FirLineKernel;

/* By depth slot * 36 + kind * 12 + layout * 3 + taps class. The kind is 0 for one channel at a
 * time, 1 for all but the last, 2 for all; the layout 0, 1, 2, 3 for a stride of 1, 3, 4, any
 * other. Entries that no image selects are null. sepColEntry writes raw 32-bit sums (32F: floats)
 * and takes no mask; sepRowEntry reads such sums. */
extern const FirLineKernel rowFirEntry[ZEM_FIR_ENTRIES], colFirEntry[ZEM_FIR_ENTRIES];
extern const FirLineKernel sepColEntry[ZEM_FIR_ENTRIES], sepRowEntry[ZEM_FIR_ENTRIES];

/* The 1-bit entries of those four tables, in the same order. */
FirLineFunction RowFIRn1u1uC1S, ColFIRn1u1uC1S, nmsColFIRn1u32sC1S, RowFIRn32s1uC1S;

#ifdef __cplusplus
}
#endif

#endif
