/* Kernels of the warps that only the SIMD builds have. They check and report nothing. */
#ifndef ZEM_WARP_SIMD_H
#define ZEM_WARP_SIMD_H

#ifdef __cplusplus
extern "C" {
#endif

/* MMX and SSE builds: one pixel by cubic interpolation in the 4 x 4 block of 8-bit samples that
 * starts at `block`. Steps are in bytes. (x, y) counts from the block's first sample, in pixels or,
 * as ints, in 1/65536 pixel; it is limited to 0..3 and rounded to 1/512 pixel. */
void ownidCalcCubic8Pixel(const unsigned char* block, int rowStep, int pixelStep,
                          unsigned char* dst, int channels, double x, double y);
void ownidCalcCubic8Plane(const unsigned char* block, int rowStep, int planeStep,
                          unsigned char* dst, int dstPlaneStep, int channels, double x, double y);
void owniiCalcCubic8Pixel(const unsigned char* block, int rowStep, int pixelStep,
                          unsigned char* dst, int channels, int x, int y);
void owniiCalcCubic8Plane(const unsigned char* block, int rowStep, int planeStep,
                          unsigned char* dst, int dstPlaneStep, int channels, int x, int y);

/* SSE build: replace each of n floats by its reciprocal, or its square root, to about 22 bits. The
 * reciprocal of 0 is NaN. */
void ownfRCP(float* v, int n);
void ownfSQRT(float* v, int n);

#ifdef __cplusplus
}
#endif

#endif
