/* Reducing the bits per sample, with and without dithering. */
#ifndef ZEM_DITHER_H
#define ZEM_DITHER_H

#include "types.h"

/* Dither codes. */
#define ZEM_DITHER_NONE 1    /* keep the top bits */
#define ZEM_DITHER_FS 2      /* Floyd-Steinberg error diffusion */
#define ZEM_DITHER_JJH 4     /* Jarvis-Judice-Ninke error diffusion */
#define ZEM_DITHER_STUCKEY 8 /* Stucki error diffusion */
#define ZEM_DITHER_BAYER 16  /* ordered, with a 4 x 4 matrix */

#ifdef __cplusplus
extern "C" {
#endif

/* Writes every channel but alpha of the whole source into a destination of no more bits per sample.
 *
 * A dithering method leaves `levels` values spread over the destination's range: 2 to 2^bits + 1.
 * The top level may fall one short of the range (254 for 8 levels in 8U). A 1-bit destination is
 * always dithered to two. `noise`, 0 to 100, is the percentage by which the thresholds jitter; if
 * it is not 0 the call reseeds rand(), so that results repeat. ZEM_DITHER_NONE ignores both.
 *
 * Depths: from 8U, 16U or 32S to those or to a one-channel 1U. It honours tiles and ignores
 * regions, masks and origins. It does nothing while a negative status is pending.
 * Diffused errors run on from the end of one channel into the next. With tiles, the ordered pattern
 * restarts in each tile, and error diffusion quantises in the source's depth and then keeps the
 * top bits. Without noise, ordered dithering finds each sample's level and its distance from it in
 * exact integers, so a sample that lies exactly on a threshold of the pattern stays at the lower
 * level.
 * Errors: ZEM_ERR_BAD_ARG for other depths or arguments, for one record as both images, for images
 * that differ in order, alpha or channels, for a smaller destination and for a destination tile
 * without data; ZEM_ERR_NESTED if the source of a tiled call cannot be read; ZEM_ERR_NO_MEMORY,
 * without a report.
 */
void zemReduceBits(const ZemImage* srcImage, ZemImage* dstImage, int noise, int ditherType,
                   int levels);

/* ---- The kernels of zemReduceBits for 32S sources ----
 *
 * They check nothing. Steps are in bytes and pixelStride in samples. A channel offset is 1 for
 * adjacent samples and otherwise the bytes between planes. `steps` is the number of levels less
 * one. (x0, y0) is the block's place in its image. The two noise tables have 1024 entries each, or
 * are null. A 1-bit kernel takes one channel and writes whole bytes, with zeros past the row's end.
 */

/* Floyd-Steinberg. Each error row has width + 2 floats, zero at first; the pointers come back
 * arranged for the next block. */
typedef void ZemReduceFS(float** previousRow, float** currentRow, const void* src, void* dst,
                         const int* noiseIndices, const float* thresholds, int width, int height,
                         int srcStep, int dstStep, int steps, int channels, int pixelStride,
                         int srcChannelOffset, int dstChannelOffset, int y0);
typedef void ZemReduceFSBits(float** previousRow, float** currentRow, const void* src, void* dst,
                             const int* noiseIndices, const float* thresholds, int width,
                             int height, int srcStep, int dstStep, int y0);
ZemReduceFS zem_reduce_FS_32s_32s, zem_reduce_FS_32s_16u, zem_reduce_FS_32s_8u;
ZemReduceFSBits zem_reduce_FS_32s_1u;

/* Stucki for ZEM_DITHER_STUCKEY, else Jarvis-Judice-Ninke. The error rows have width + 4 floats. */
typedef void ZemReduceSTJJ(float** olderRow, float** previousRow, float** currentRow,
                           const void* src, void* dst, const int* noiseIndices,
                           const float* thresholds, int width, int height, int srcStep, int dstStep,
                           int ditherType, int steps, int channels, int pixelStride,
                           int srcChannelOffset, int dstChannelOffset, int y0);
typedef void ZemReduceSTJJBits(float** olderRow, float** previousRow, float** currentRow,
                               const void* src, void* dst, const int* noiseIndices,
                               const float* thresholds, int width, int height, int srcStep,
                               int dstStep, int ditherType, int y0);
ZemReduceSTJJ zem_reduce_ST_JJ_32s_32s, zem_reduce_ST_JJ_32s_16u, zem_reduce_ST_JJ_32s_8u;
ZemReduceSTJJBits zem_reduce_ST_JJ_32s_1u;

/* Ordered dithering. The tables are read only if `amplitude`, the noise / 100, is not 0. */
typedef void ZemReduceBayer(const void* src, void* dst, const float* thresholds,
                            const int* noiseIndices, int width, int height, int srcStep,
                            int dstStep, double amplitude, int steps, int channels, int pixelStride,
                            int srcChannelOffset, int dstChannelOffset, int x0, int y0);
typedef void ZemReduceBayerBits(const void* src, void* dst, const float* thresholds,
                                const int* noiseIndices, int width, int height, int srcStep,
                                int dstStep, double amplitude, int x0, int y0);
ZemReduceBayer zem_reduce_BAYER_32s_32s, zem_reduce_BAYER_32s_16u, zem_reduce_BAYER_32s_8u;
ZemReduceBayerBits zem_reduce_BAYER_32s_1u;

/* ---- Error diffusion in place ----
 *
 * These round 8-bit (owncb) or 16-bit (ownwb) samples to their `shift` top bits, a half going down
 * and an overflow becoming the largest sample, and spread each error over the pixels that follow.
 * `step` is the bytes from row to row and pixStride the samples from pixel to pixel. A Gray form
 * takes one channel and the others three. An empty size, or a shift outside 0 to the bits of a
 * sample, does nothing; no pointer is checked.
 *
 * A Tiles form dithers row `row` of one tile, and carries the errors into the tiles at rightData
 * and belowData, which are null at the image's edges. Call it for row 0 of each tile in a tile row
 * from the left, then for row 1, and so on, always with the same `errors`: the result is that of
 * one block. errWidth is the width of a full tile, and planeHeight the rows of one plane of a tile.
 * As errors go no further than those two tiles, that holds only if all tiles but the last column
 * are errWidth wide, all but the last row equally high, and none of them narrower or lower than the
 * kernel reaches: one pixel for Floyd-Steinberg, two with the caller's weights.
 * The other forms may report ZEM_ERR_NO_MEMORY.
 */

/* Floyd-Steinberg. `errors` has errWidth + 2 ints for each channel. */
void owncbDither_Gray_Floyd_GN(unsigned char* data, int width, int height, int step, int pixStride,
                               int shift);
void ownwbDither_Gray_Floyd_GN(unsigned short* data, int width, int height, int step, int pixStride,
                               int shift);
void owncbDither_Floyd_GN(unsigned char* c1, unsigned char* c2, unsigned char* c3, int width,
                          int height, int step, int pixStride, int shift);
void ownwbDither_Floyd_GN(unsigned short* c1, unsigned short* c2, unsigned short* c3, int width,
                          int height, int step, int pixStride, int shift);
void owncbDitherTilesGray_Floyd_GN(unsigned char* tileData, unsigned char* rightData,
                                   unsigned char* belowData, int width, int height, int step,
                                   int pixStride, int shift, int row, int hasLeft, int* errors,
                                   int errWidth);
void ownwbDitherTilesGray_Floyd_GN(unsigned short* tileData, unsigned short* rightData,
                                   unsigned short* belowData, int width, int height, int step,
                                   int pixStride, int shift, int row, int hasLeft, int* errors,
                                   int errWidth);
void owncbDitherTiles_Floyd_GN(const ZemImage* image, unsigned char* tileData,
                               unsigned char* rightData, unsigned char* belowData, int width,
                               int height, int step, int pixStride, int shift, int row, int hasLeft,
                               int planeHeight, int* errors, int errWidth);
void ownwbDitherTiles_Floyd_GN(const ZemImage* image, unsigned short* tileData,
                               unsigned short* rightData, unsigned short* belowData, int width,
                               int height, int step, int pixStride, int shift, int row, int hasLeft,
                               int planeHeight, int* errors, int errWidth);

/* The shares of a pixel's error, 8192 being all of it, that go to the next two pixels of its row
 * and then to the five pixels, from the left, centred below it in each of the next two rows. */
typedef struct ZemDitherWeights {
  int weights[12];
} ZemDitherWeights;

/* With the caller's weights. `errors` has errWidth + 4 ints for each channel, and (xIndex, yIndex)
 * is the tile's place in `image`. */
void owncbDither_Gray_S_J_GN(unsigned char* data, int width, int height, int step, int pixStride,
                             int shift, const ZemDitherWeights* weights);
void ownwbDither_Gray_S_J_GN(unsigned short* data, int width, int height, int step, int pixStride,
                             int shift, const ZemDitherWeights* weights);
void owncbDither_S_J_GN(unsigned char* c1, unsigned char* c2, unsigned char* c3, int width,
                        int height, int step, int pixStride, int shift,
                        const ZemDitherWeights* weights);
void ownwbDither_S_J_GN(unsigned short* c1, unsigned short* c2, unsigned short* c3, int width,
                        int height, int step, int pixStride, int shift,
                        const ZemDitherWeights* weights);
void owncbDitherTilesGray_S_J_GN(const ZemImage* image, unsigned char* tileData,
                                 unsigned char* rightData, unsigned char* belowData, int width,
                                 int height, int step, int pixStride, int shift, int row,
                                 int xIndex, int yIndex, int* errors, int errWidth,
                                 const ZemDitherWeights* weights);
void ownwbDitherTilesGray_S_J_GN(const ZemImage* image, unsigned short* tileData,
                                 unsigned short* rightData, unsigned short* belowData, int width,
                                 int height, int step, int pixStride, int shift, int row,
                                 int xIndex, int yIndex, int* errors, int errWidth,
                                 const ZemDitherWeights* weights);
void owncbDitherTiles_S_J_GN(const ZemImage* image, unsigned char* tileData,
                             unsigned char* rightData, unsigned char* belowData, int width,
                             int height, int step, int pixStride, int shift, int row, int xIndex,
                             int yIndex, int planeHeight, int* errors, int errWidth,
                             const ZemDitherWeights* weights);
void ownwbDitherTiles_S_J_GN(const ZemImage* image, unsigned short* tileData,
                             unsigned short* rightData, unsigned short* belowData, int width,
                             int height, int step, int pixStride, int shift, int row, int xIndex,
                             int yIndex, int planeHeight, int* errors, int errWidth,
                             const ZemDitherWeights* weights);

#ifdef __cplusplus
}
#endif

#endif
