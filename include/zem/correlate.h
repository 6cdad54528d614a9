/* Normalized cross-correlation of an image with a template.
 *
 * Each destination sample becomes scale * sum(t * s) / sqrt(sum(t * t) * sum(s * s)), where t runs
 * over the template's region and s over the source window whose pixel (width / 2, height / 2) lies
 * at that place. No means are subtracted, and a window or template of zeros gives 0. The scale is
 * the destination depth's maximum (32S: 2147483520; 32F: FLT_MAX, not 1). Energies are held as
 * floats; results are rounded to nearest under the default rounding mode (the guide tells what
 * another mode moves) and limited to the depth's range. 8-bit results can differ by 1 between the
 * builds.
 *
 * Depths: all but 1U. The source's borders, and the regions, masks and tiles of source and
 * destination are honoured. The steps work on copies of the caller's records:
 *
 *   if (CrossCorrParameters("myMatch", tplImage, srcImage, dstImage) != 0) return;
 *   ZemImage tpl = *tplImage, src = *srcImage, dst = *dstImage;
 *   if (SetROI(&tpl) != 0) return;
 *   if (PreProcessCrossCorr(&src, &dst) == 0)
 *     status = (dst.tileInfo ? NormCrossCorrTile : NormCrossCorr)(&tpl, &src, &dst);
 *   PostProcessCrossCorr(&src, &dst);
 *   PostProcessTemplate(&tpl, tplImage);
 *   zemDeallocate(&tpl, ZEM_FREE_ROI);
 */
#ifndef ZEM_CORRELATE_H
#define ZEM_CORRELATE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Returns 0 if the images can be correlated. Otherwise reports once under funcName and returns
 * ZEM_ERR_BAD_ARG, whatever status was reported. All three must agree in depth (but the destination
 * may be 32F), order, origin, alpha and channels, and in having a channel of interest among
 * several. The destination may not be the source, nor the template tiled. */
int CrossCorrParameters(const char* funcName, const ZemImage* tplImage, const ZemImage* srcImage,
                        const ZemImage* dstImage);

/* Gives a copy a new region: its old one, which is not freed, clipped to the image. Returns 0, or
 * ZEM_ERR_NO_MEMORY and leaves it none. */
int SetROI(ZemImage* image);

/* Gives both copies new regions of their common size; the source a new mask, the AND of those masks
 * that have data; and, if only one is tiled, the other tile information too. Returns 1 if that
 * fails or the status is not 0, even from before; else 0. */
int PreProcessCrossCorr(ZemImage* srcImage, ZemImage* dstImage);

/* Correlates prepared copies in memory. Returns, without a report, 0; ZEM_ERR_BAD_ARG, with nothing
 * written, for 1U, an empty template region or images that CrossCorrParameters refuses; or
 * ZEM_ERR_NO_MEMORY, with parts of the destination left as they were. */
int NormCrossCorr(ZemImage* tplImage, const ZemImage* srcImage, ZemImage* dstImage);

/* The same for copies with tile information. A tile without data gives ZEM_ERR_NO_MEMORY: the
 * destination's ends the call, the source's skips one piece. */
int NormCrossCorrTile(ZemImage* tplImage, const ZemImage* srcImage, ZemImage* dstImage);

/* Frees what PreProcessCrossCorr attached to these copies, also if it failed, and nothing else. */
void PostProcessCrossCorr(ZemImage* srcImage, ZemImage* dstImage);

/* Frees the pixels of the copy if the correlation replaced them by a form of its own. */
void PostProcessTemplate(ZemImage* templateCopy, const ZemImage* tplImage);

/* ---- The pieces that the driver is made of. They check nothing. ---- */

/* 0 if the image is correlated one channel at a time, 1 if all its channels in one pass. */
int ProcessingIdx(const ZemImage* image);

/* The sum of the squares of `width` samples, pixelStride samples apart, in each of `height` rows,
 * `step` bytes apart. */
typedef long double VarianceFunction(const void* data, int step, int width, int height,
                                     int pixelStride);
VarianceFunction Variance8u, Variance8s, Variance16u, Variance16s, Variance32s, Variance32f;

/* Correlates width x height pixels of nChannels samples each; steps are in bytes. srcData is the
 * first sample of the first window. Pixel x of a row is written if maskRow is null or has bit
 * maskX + x set. tplEnergy holds the template's sum of squares for each channel. colEnergy and
 * scratch are work areas of 2 * nChannels * (width + tplWidth) and 20 * nChannels floats. */
typedef void CorrLineFunction(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                              const void* srcData, int srcStep, void* dstData, int dstStep,
                              int width, int height, int nChannels, const unsigned char* maskRow,
                              int maskX, int maskStep, float* colEnergy, float* scratch,
                              const float* tplEnergy, int alphaChannel);
typedef CorrLineFunction* CorrLineKernel;

/* By depth slot (see fir.h) * 8 + ProcessingIdx * 4 + layout, which is 0, 1, 2, 3 for a pixel of 1,
 * 3, 4 or any other number of samples. Entries that no image selects are null. */
extern const CorrLineKernel corrEntry[56];

/* Its kernels for one channel, and for all channels but alpha. */
CorrLineFunction AloneNormXCorr8uC1, AloneNormXCorr8uC3, AloneNormXCorr8uC4, AloneNormXCorr8uCX;
CorrLineFunction AloneNormXCorr8sC1, AloneNormXCorr8sC3, AloneNormXCorr8sC4, AloneNormXCorr8sCX;
CorrLineFunction AloneNormXCorr16uC1, AloneNormXCorr16uC3, AloneNormXCorr16uC4, AloneNormXCorr16uCX;
CorrLineFunction AloneNormXCorr16sC1, AloneNormXCorr16sC3, AloneNormXCorr16sC4, AloneNormXCorr16sCX;
CorrLineFunction AloneNormXCorr32sC1, AloneNormXCorr32sC3, AloneNormXCorr32sC4, AloneNormXCorr32sCX;
CorrLineFunction AloneNormXCorr32fC1, AloneNormXCorr32fC3, AloneNormXCorr32fC4, AloneNormXCorr32fCX;
CorrLineFunction NormXCorr8uC3, NormXCorr8uC4, NormXCorr8uCX;
CorrLineFunction NormXCorr8sC3, NormXCorr8sC4, NormXCorr8sCX;
CorrLineFunction NormXCorr16uC3, NormXCorr16uC4, NormXCorr16uCX;
CorrLineFunction NormXCorr16sC3, NormXCorr16sC4, NormXCorr16sCX;
CorrLineFunction NormXCorr32sC3, NormXCorr32sC4, NormXCorr32sCX;
CorrLineFunction NormXCorr32fC3, NormXCorr32fC4, NormXCorr32fCX;

/* A tile callback that serves an image in memory as tiles. Each request gets a copy of its own,
 * which is stored back when a tile requested for writing is released. It delivers no data for a
 * tile outside the image or without memory. */
void ownZemCallBack(ZemImage* image, int xIndex, int yIndex, int mode);

#ifdef __cplusplus
}
#endif

#endif
