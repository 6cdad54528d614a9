// Filling an image with a constant.
#include <array>
#include <bit>

#include "logic.h"
#include "masks.h"
#include "movers.h"
#include "tiles.h"
#include "x87control.h"

namespace zem {
namespace {

// Fills the processed channels of an image with one value. zemSet() checks the image, saturates
// the value and walks the tiles, and fillPiece() picks a kernel by layout and sample size for each
// piece. Masked 1-bit images are filled by a logical operation instead, and zemSetFP() passes a
// float image through zemSet() as one of integers.
constexpr char kModule[] = "zemsce";

struct SetKernels {
  OwnSet* plain;
  OwnSetMask* masked;
};

// By sizeSlot.
constexpr SetKernels kPixelKernels[] = {{ownSet8_Pixel, ownSet8_Pixel_Mask},
                                        {ownSet16_Pixel, ownSet16_Pixel_Mask},
                                        {ownSet32_Pixel, ownSet32_Pixel_Mask}};
constexpr SetKernels kPlaneKernels[] = {{ownSet8_Plane, ownSet8_Plane_Mask},
                                        {ownSet16_Plane, ownSet16_Plane_Mask},
                                        {ownSet32_Plane, ownSet32_Plane_Mask}};

void fillPiece(const ZemImage& image, View dst, Size size, MaskView mask, int value) {
  const int nProc = processedChannels(image);
  const int step = static_cast<int>(dst.rowStep);
  if (image.depth == ZEM_DEPTH_1U) {
    for (int c = 0; c < std::min(nProc, planeCount(image)); ++c) {
      // No mask is passed on here: zemSet() has already sent masked 1-bit images to
      // fillMaskedBits().
      ownSet1_Pixel(dst.channel(c).data, size.height, size.width, step, dst.bit, value);
    }
    return;
  }
  const SetKernels kernels =
      (isPlanar(image) ? kPlaneKernels : kPixelKernels)[sizeSlot(image.depth)];
  // The kernels read this argument differently: for planes it is the step from one to the next,
  // for pixels the number of channels.
  const int spacing = isPlanar(image) ? static_cast<int>(dst.channelStep) : image.nChannels;
  if (!mask) return kernels.plain(dst.data, size.height, size.width, step, spacing, nProc, value);
  kernels.masked(dst.data, size.height, size.width, step, spacing, nProc, value, mask.first.bytes,
                 static_cast<int>(mask.rowStep), mask.first.bit);
}

// On bits, a masked fill is a logical operation with the mask.
void fillMaskedBits(const Reporter& report, ZemImage* image, bool value) {
  // Read before the next line clears the field. With the mask taken off, the operation itself runs
  // unmasked: image 0110 and mask 1100 give 1110 for a fill with 1, and 0010 for 0.
  const ZemImage* mask = image->maskROI;
  const ScopedValue unmasked{image->maskROI, nullptr};
  if (value) {
    zemOr(image, mask, image);
  } else {
    andInverted(image, mask, image);
  }
  if (errorPending()) report(ZEM_ERR_NESTED, "");
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemSet(ZemImage* dstImage, int fillValue) {
  const FullPrecision precision;
  const Reporter report{"zemSet", kModule};
  if (!checkHeaders(report, {dstImage})) return;
  if (dstImage->depth == ZEM_DEPTH_32F) {
    return report(ZEM_ERR_BAD_DEPTH, "You should use zemSetFP for this image");
  }
  if (!checkAccess(report, {dstImage})) return;
  const Size size = commonMaskedSize({dstImage});
  if (size.empty()) return;

  // A value out of range goes to the nearest limit, so 300 fills unsigned 8-bit samples with 255.
  const int value = saturateToDepth(fillValue, dstImage->depth);
  const MaskView mask = viewOfMask(dstImage->maskROI);
  if (mask && dstImage->depth == ZEM_DEPTH_1U) return fillMaskedBits(report, dstImage, value != 0);

  Operand dst{*dstImage, ZEM_TILE_WRITE};
  const TileFault fault = walkInStep(size, std::array{&dst}, [&](Rect piece) {
    fillPiece(*dstImage, dst.view(piece.origin()), piece.size(), mask.at(piece.origin()), value);
  });
  if (fault) report(kNoTileToWrite);
}

void zemSetFP(ZemImage* dstImage, float fillValue) {
  const FullPrecision precision;
  const Reporter report{"zemSetFP", kModule};
  // Needed here although zemSet() checks headers too, because the depth is read first.
  if (!dstImage) return report(ZEM_ERR_BAD_ARG, "dstImage==0");
  if (dstImage->depth != ZEM_DEPTH_32F) {
    return report(ZEM_ERR_BAD_DEPTH, "You should use zemSet for this image");
  }
  // As 32-bit integers the samples pass zemSet()'s depth test and no value is out of range, so the
  // float's bits arrive unchanged: 1.0f is stored as 0x3F800000.
  const ScopedValue asIntegers{dstImage->depth, ZEM_DEPTH_32S};
  zemSet(dstImage, std::bit_cast<int>(fillValue));
  if (errorPending()) report(ZEM_ERR_NESTED, "");
}
