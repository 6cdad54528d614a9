/* Enlarging, shrinking and mirroring.
 *
 * The scale is xDst / xSrc across and yDst / ySrc down. The scaled source region goes to the top
 * left of the destination region, and the rest of that keeps its values. Interpolation also reads
 * pixels of the image that lie beside the region.
 *
 * Depths: 1U, 8U, 16U and 32F. Tiles are honoured; source and destination must be different
 * records. Integer results are truncated unless said otherwise, and cubic ones are limited to the
 * depth's range. Several failed checks of one call may be reported in turn, and nothing is done
 * while a negative status is pending. The builds may differ in the last unit.
 */
#ifndef ZEM_RESAMPLE_H
#define ZEM_RESAMPLE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Enlarges by ZEM_INTER_NN, ZEM_INTER_LINEAR or ZEM_INTER_CUBIC.
 *
 * The result is trunc(w * xDst / xSrc) pixels wide for a source region w wide. Linear and cubic
 * sample source column i * (w - 1) / (w * xDst / xSrc - 1) for destination column i, the divisor
 * unrounded: so the first column maps onto the first, and the last onto the last when
 * w * xDst / xSrc is whole (with a fraction it falls short of it). Nearest neighbour by a whole
 * ratio repeats each pixel, and by another takes source column
 * trunc(0.5 + i * (w - 1) / (w * xDst / xSrc - 1)).
 * Rows are alike. A 1-bit image, or one with a side below 2, takes nearest neighbour; cubic becomes
 * linear for a side below 4. Both masks are honoured. The source's is scaled by nearest neighbour,
 * anew for each destination tile or, if only the source is tiled, for each block of 64 x 64 pixels.
 * Where the result, or such a piece of it, is less than xDst / xSrc pixels wide, all its columns
 * take the mask column that its first column maps to; rows alike.
 * The MMX and SSE builds interpolate 8U and 16U linearly with 14-bit weights, and drop the lowest
 * bit of 16U samples in doing so.
 * Errors: ZEM_ERR_BAD_ARG for a scale below 1, a bad argument or depth, images that differ in depth
 * or order, and a source tile without data; ZEM_ERR_FAILED for unequal processed channels and a
 * destination tile without data; ZEM_ERR_NESTED if the masks cannot be prepared; ZEM_ERR_NO_MEMORY.
 */
void zemZoom(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst, int ySrc,
             int interpolate);

/* zemZoom for any scale, also one below 1, that fills the destination's whole region: beyond the
 * source image its last pixels repeat. It reports under the name "zemZoom". */
void zemResize(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst, int ySrc,
               int interpolate);

/* Shrinks by any of the four interpolations. Masks are ignored, and alpha is processed too.
 *
 * Destination pixel i lies at source position i * xSrc / xDst, the ratio being a float; nearest
 * neighbour adds 0.5 unless the ratio is whole. ZEM_INTER_SUPER gives the rounded mean of the area
 * up to the next position (1U: the majority, ties giving 1). Nearest neighbour is used instead for
 * a source with a side below 4, for linear and cubic with two whole ratios or on 1U, and for an
 * area larger than a source tile. Positions are laid out once for the whole result, not carried
 * from tile to tile, so that apart from that last case tiles change no pixel.
 * Errors: ZEM_ERR_BAD_ARG for a scale above 1 or a bad argument; ZEM_ERR_BAD_DEPTH,
 * ZEM_ERR_BAD_ORIGIN, ZEM_ERR_BAD_ORDER, ZEM_ERR_BAD_COI or ZEM_ERR_BAD_CHANNELS for images that do
 * not match; ZEM_ERR_INTERNAL if tiles cannot be read or written; ZEM_ERR_NO_MEMORY.
 */
void zemDecimate(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst,
                 int ySrc, int interpolate);

/* Blurs with a box and shrinks, corner to corner, by ZEM_INTER_NN, ZEM_INTER_LINEAR or
 * ZEM_INTER_CUBIC. Masks are ignored.
 *
 * A box size of 0 stands for the rounded ratio, and no box is larger than half of the sampled
 * source. Pixels outside the image count as 0, which darkens the edges, unless an image is tiled:
 * then the border modes apply. The mean is a truncated product with a float, so that in the generic
 * build a flat 100 becomes 99 under a 5 x 5 box. Nearest neighbour is used instead for 1U, for a
 * scale of 1 and for a result with a side below 5. A scale that leaves at most one row or column
 * writes and reports nothing.
 * Errors: ZEM_ERR_BAD_ARG for a scale above 1, a bad argument or depth, images that differ in
 * depth, order or alpha, a region outside its image and a tile without data; ZEM_ERR_BAD_CHANNELS
 * if one image lacks channels that the other has to process; ZEM_ERR_NO_MEMORY.
 */
void zemDecimateBlur(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst,
                     int ySrc, int interpolate, int xMaskSize, int yMaskSize);

/* ---- The resize engine ---- */

/* zemResize that, like zemZoom, writes only what the scaled source covers. */
void ownResize(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst, int ySrc,
               int interpolate);

/* Resamples between two images in memory that would pass zemZoom's checks. Destination column i
 * lies at xStart + i * xStep in the source region, plus 0.5 for nearest neighbour with a nonzero
 * xShift. xRatio is xSrc / xDst: it scales the source's mask and, with limitExtent, confines the
 * result to the scaled source region. Rows are alike. */
void ownZoom(const ZemImage* srcImage, ZemImage* dstImage, double xRatio, double yRatio,
             int interpolate, double xStart, double yStart, double xStep, double yStep,
             int limitExtent, int xShift, int yShift);

/* The size of the result for these ratios, and the tiles of dstImage, which must have tile
 * information, under it. Returns 1, or 0 without writing anything if the result is empty. */
int ownLimitsTile(const ZemImage* srcImage, const ZemImage* dstImage, int* height, int* width,
                  int* xInTile, int* yInTile, int* tileHeight, int* tileWidth, int* firstTileX,
                  int* firstTileY, int* tilesX, int* tilesY, double xRatio, double yRatio);

/* ---- Mirror kernels ----
 *
 * They mirror rowLength x height samples, from each region's first pixel on, in nPlanes planes from
 * srcCoi and dstCoi on (counted from 1; 0 also means the first). flipAxis is 1 for left to right, 0
 * for top to bottom and -1 for both; any other value does nothing. The images are in memory, in
 * plane order or of one channel, and nothing is checked or reported. A sample is written where the
 * source's mask is set at its old place and the destination's at its new one. src may be dst, but
 * then a mask makes the call do nothing.
 */
void Plane_8US(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
               int rowLength, int height, int flipAxis);
void Plane_16US(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
                int rowLength, int height, int flipAxis);
void Plane_32S(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
               int rowLength, int height, int flipAxis);
void Plane_32F(const ZemImage* src, ZemImage* dst, int nPlanes, int srcCoi, int dstCoi,
               int rowLength, int height, int flipAxis);

/* Copy `len` bytes, or `count` 16-bit values, between areas that do not overlap. */
void Bytes_Copy(const void* src, void* dst, int len);
void Short_Copy(const short* src, short* dst, int count);

#ifdef __cplusplus
}
#endif

#endif
