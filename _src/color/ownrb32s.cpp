// The exported kernels of zemReduceBits: those for 32S sources.
#include "reducers.h"
#include "x87control.h"

using namespace zem;

// Exports twelve functions that reduce signed 32-bit samples, four destination types for each of
// three methods. Each holds a FullPrecision object while it runs and passes its arguments on
// unchanged to a template of reducers.h. The samples come as void pointers, so the template
// arguments alone settle how they are read and written. The error-diffusion forms take the
// addresses of the caller's row pointers, because the kernel rotates those pointers after each row
// of samples.
void zem_reduce_FS_32s_32s(float** previousRow, float** currentRow, const void* src, void* dst,
                           const int* noiseIndices, const float* thresholds, int width, int height,
                           int srcStep, int dstStep, int steps, int channels, int pixelStride,
                           int srcChannelOffset, int dstChannelOffset, int y0) {
  // Must come before the kernel call and be a named object, so that it is still alive while the
  // kernel computes.
  const FullPrecision precision;
  zem_reduce_FS<int32_t, int32_t>(previousRow, currentRow, src, dst, noiseIndices, thresholds,
                                  width, height, srcStep, dstStep, steps, channels, pixelStride,
                                  srcChannelOffset, dstChannelOffset, y0);
}

// A level is divided by 65536 and cut to a whole number. With 3 steps, level 1 is 1431655765 and
// becomes 21845.
void zem_reduce_FS_32s_16u(float** previousRow, float** currentRow, const void* src, void* dst,
                           const int* noiseIndices, const float* thresholds, int width, int height,
                           int srcStep, int dstStep, int steps, int channels, int pixelStride,
                           int srcChannelOffset, int dstChannelOffset, int y0) {
  const FullPrecision precision;
  zem_reduce_FS<int32_t, uint16_t>(previousRow, currentRow, src, dst, noiseIndices, thresholds,
                                   width, height, srcStep, dstStep, steps, channels, pixelStride,
                                   srcChannelOffset, dstChannelOffset, y0);
}

// A level is divided by 2 to the power 24 and then cut. With 2 steps the middle level is
// 2147483647.5, which gives 127 and not 128.
void zem_reduce_FS_32s_8u(float** previousRow, float** currentRow, const void* src, void* dst,
                          const int* noiseIndices, const float* thresholds, int width, int height,
                          int srcStep, int dstStep, int steps, int channels, int pixelStride,
                          int srcChannelOffset, int dstChannelOffset, int y0) {
  const FullPrecision precision;
  zem_reduce_FS<int32_t, uint8_t>(previousRow, currentRow, src, dst, noiseIndices, thresholds,
                                  width, height, srcStep, dstStep, steps, channels, pixelStride,
                                  srcChannelOffset, dstChannelOffset, y0);
}

// Takes no steps, channels or offsets: the template fixes one step, so two levels, and a single
// channel of adjacent samples. Without noise indices the threshold is half of the full scale.
void zem_reduce_FS_32s_1u(float** previousRow, float** currentRow, const void* src, void* dst,
                          const int* noiseIndices, const float* thresholds, int width, int height,
                          int srcStep, int dstStep, int y0) {
  const FullPrecision precision;
  zem_reduce_FS_1u<int32_t>(previousRow, currentRow, src, dst, noiseIndices, thresholds, width,
                            height, srcStep, dstStep, y0);
}

// Needs three rows of errors with two spare entries at either end, so a width of 640 takes 644
// floats per row. The kernel reads the rows before it writes them, so the caller has to fill them
// first.
void zem_reduce_ST_JJ_32s_32s(float** olderRow, float** previousRow, float** currentRow,
                              const void* src, void* dst, const int* noiseIndices,
                              const float* thresholds, int width, int height, int srcStep,
                              int dstStep, int ditherType, int steps, int channels, int pixelStride,
                              int srcChannelOffset, int dstChannelOffset, int y0) {
  const FullPrecision precision;
  zem_reduce_ST_JJ<int32_t, int32_t>(olderRow, previousRow, currentRow, src, dst, noiseIndices,
                                     thresholds, width, height, srcStep, dstStep, ditherType, steps,
                                     channels, pixelStride, srcChannelOffset, dstChannelOffset, y0);
}

// ditherType chooses between two sets of weights. ZEM_DITHER_STUCKEY selects one, and any other
// value selects the other without an error.
void zem_reduce_ST_JJ_32s_16u(float** olderRow, float** previousRow, float** currentRow,
                              const void* src, void* dst, const int* noiseIndices,
                              const float* thresholds, int width, int height, int srcStep,
                              int dstStep, int ditherType, int steps, int channels, int pixelStride,
                              int srcChannelOffset, int dstChannelOffset, int y0) {
  const FullPrecision precision;
  zem_reduce_ST_JJ<int32_t, uint16_t>(
      olderRow, previousRow, currentRow, src, dst, noiseIndices, thresholds, width, height, srcStep,
      dstStep, ditherType, steps, channels, pixelStride, srcChannelOffset, dstChannelOffset, y0);
}

// As the source has 4 bytes, the reciprocal that scales the summed errors stays in double
// precision. The narrow destination does not change that.
void zem_reduce_ST_JJ_32s_8u(float** olderRow, float** previousRow, float** currentRow,
                             const void* src, void* dst, const int* noiseIndices,
                             const float* thresholds, int width, int height, int srcStep,
                             int dstStep, int ditherType, int steps, int channels, int pixelStride,
                             int srcChannelOffset, int dstChannelOffset, int y0) {
  const FullPrecision precision;
  zem_reduce_ST_JJ<int32_t, uint8_t>(olderRow, previousRow, currentRow, src, dst, noiseIndices,
                                     thresholds, width, height, srcStep, dstStep, ditherType, steps,
                                     channels, pixelStride, srcChannelOffset, dstChannelOffset, y0);
}

// The floor is 0 here, whereas the forms with several levels raise it slightly. Values between 0
// and that raised floor therefore still pass their error on.
void zem_reduce_ST_JJ_32s_1u(float** olderRow, float** previousRow, float** currentRow,
                             const void* src, void* dst, const int* noiseIndices,
                             const float* thresholds, int width, int height, int srcStep,
                             int dstStep, int ditherType, int y0) {
  const FullPrecision precision;
  zem_reduce_ST_JJ_1u<int32_t>(olderRow, previousRow, currentRow, src, dst, noiseIndices,
                               thresholds, width, height, srcStep, dstStep, ditherType, y0);
}

// Keeps no errors between pixels, so it needs no row buffers and each sample depends on its own
// value and place. With an amplitude of 0 the noise tables are not read, and may then be null.
void zem_reduce_BAYER_32s_32s(const void* src, void* dst, const float* thresholds,
                              const int* noiseIndices, int width, int height, int srcStep,
                              int dstStep, double amplitude, int steps, int channels,
                              int pixelStride, int srcChannelOffset, int dstChannelOffset, int x0,
                              int y0) {
  const FullPrecision precision;
  zem_reduce_BAYER<int32_t, int32_t>(src, dst, thresholds, noiseIndices, width, height, srcStep,
                                     dstStep, amplitude, steps, channels, pixelStride,
                                     srcChannelOffset, dstChannelOffset, x0, y0);
}

// The kernel multiplies the 32-bit level by steps in 64 bits, so the product does not overflow
// before it is divided by the full scale.
void zem_reduce_BAYER_32s_16u(const void* src, void* dst, const float* thresholds,
                              const int* noiseIndices, int width, int height, int srcStep,
                              int dstStep, double amplitude, int steps, int channels,
                              int pixelStride, int srcChannelOffset, int dstChannelOffset, int x0,
                              int y0) {
  const FullPrecision precision;
  zem_reduce_BAYER<int32_t, uint16_t>(src, dst, thresholds, noiseIndices, width, height, srcStep,
                                      dstStep, amplitude, steps, channels, pixelStride,
                                      srcChannelOffset, dstChannelOffset, x0, y0);
}

// x0 and y0 move the lookup in the noise tables. The 4 by 4 matrix is indexed from the start of
// the block whatever they are.
void zem_reduce_BAYER_32s_8u(const void* src, void* dst, const float* thresholds,
                             const int* noiseIndices, int width, int height, int srcStep,
                             int dstStep, double amplitude, int steps, int channels,
                             int pixelStride, int srcChannelOffset, int dstChannelOffset, int x0,
                             int y0) {
  const FullPrecision precision;
  zem_reduce_BAYER<int32_t, uint8_t>(src, dst, thresholds, noiseIndices, width, height, srcStep,
                                     dstStep, amplitude, steps, channels, pixelStride,
                                     srcChannelOffset, dstChannelOffset, x0, y0);
}

// With one step and no noise, a pixel of rank 8 is set when its level is above 8/15 of the full
// scale. At rank 0 any level above black is enough, and at rank 15 it takes the full scale itself.
void zem_reduce_BAYER_32s_1u(const void* src, void* dst, const float* thresholds,
                             const int* noiseIndices, int width, int height, int srcStep,
                             int dstStep, double amplitude, int x0, int y0) {
  const FullPrecision precision;
  zem_reduce_BAYER_1u<int32_t>(src, dst, thresholds, noiseIndices, width, height, srcStep, dstStep,
                               amplitude, x0, y0);
}
