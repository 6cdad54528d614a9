// The cubic kernels for 16-bit and float samples.
#include "cubic.h"

namespace zem::warp {

// Gives interpolateCubic a named entry point for each sample type and layout. The layouts differ
// only in the steps: interleaved pixels put channels 1 apart and columns a pixel step apart, while
// planes put columns 1 apart and channels a plane step apart.
void owndCalcCubic16Pixel(const uint16_t* srcBlock, int blockRowStep, int blockPixelStep,
                          uint16_t* dst, int count, float fx, float fy) {
  interpolateCubic(srcBlock, dst, {blockRowStep, blockPixelStep, 1, 1}, count, fx, fy);
}

void owndCalcCubic16Plane(const uint16_t* srcBlock, int blockRowStep, int blockPlaneStep,
                          uint16_t* dst, int dstPlaneStep, int count, float fx, float fy) {
  // The destination has a plane step of its own, since its planes may be spaced unlike the
  // source's.
  interpolateCubic(srcBlock, dst, {blockRowStep, 1, blockPlaneStep, dstPlaneStep}, count, fx, fy);
}

void owndCalcCubic32FPixel(const float* srcBlock, int blockRowStep, int blockPixelStep, float* dst,
                           int count, float fx, float fy) {
  interpolateCubic(srcBlock, dst, {blockRowStep, blockPixelStep, 1, 1}, count, fx, fy);
}

void owndCalcCubic32FPlane(const float* srcBlock, int blockRowStep, int blockPlaneStep, float* dst,
                           int dstPlaneStep, int count, float fx, float fy) {
  interpolateCubic(srcBlock, dst, {blockRowStep, 1, blockPlaneStep, dstPlaneStep}, count, fx, fy);
}

}  // namespace zem::warp
