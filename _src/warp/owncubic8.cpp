// The cubic kernels for 8-bit samples, which every build has.
#include "cubic.h"

namespace zem::warp {

void owndCalcCubic8Pixel(const uint8_t* srcBlock, int blockRowStep, int blockPixelStep,
                         uint8_t* dst, int count, float fx, float fy) {
  interpolateCubic(srcBlock, dst, {blockRowStep, blockPixelStep, 1, 1}, count, fx, fy);
}

void owndCalcCubic8Plane(const uint8_t* srcBlock, int blockRowStep, int blockPlaneStep,
                         uint8_t* dst, int dstPlaneStep, int count, float fx, float fy) {
  interpolateCubic(srcBlock, dst, {blockRowStep, 1, blockPlaneStep, dstPlaneStep}, count, fx, fy);
}

}  // namespace zem::warp
