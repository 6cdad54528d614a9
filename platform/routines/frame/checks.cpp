// The checks that every operation makes.
#include "checks.h"

#include "views.h"

namespace zem {
namespace {

// Looks only at the region fields named in uses, and returns the first fault, channel before
// offsets. An image without a region has none to find.
Fault findRegionFault(const ZemImage& image, unsigned uses) {
  if (!image.roi) return {};
  const ZemROI& roi = *image.roi;
  // Zero and nChannels are both accepted: with 3 channels, 0 to 3 pass, while -1 and 4 fail.
  if ((uses & kUsesCoi) && (roi.coi < 0 || roi.coi > image.nChannels)) {
    return {ZEM_ERR_BAD_COI, "Channel of interest is out of range"};
  }
  if ((uses & kUsesOffsets) && (roi.xOffset < 0 || roi.yOffset < 0)) {
    return {ZEM_ERR_BAD_OFFSET, "Region offset is negative"};
  }
  return {};
}

}  // namespace

bool checkHeaders(const Reporter& report, std::initializer_list<const ZemImage*> images,
                  const char* message, int line) {
  for (const ZemImage* image : images) {
    if (zemCheckImageHeader(image) == ZEM_OK) continue;
    // The code comes from the status that the failed header check left behind, so nothing that
    // could change it may run in between.
    report(zemGetErrStatus(), message, line);
    return false;
  }
  return true;
}

Fault findMaskFault(const ZemImage* mask) {
  if (!mask) return {};
  if (mask->depth != ZEM_DEPTH_1U) return {ZEM_ERR_BAD_ARG, "Mask is not a 1-bit image"};
  if (!mask->imageData) return {ZEM_ERR_BAD_ARG, "Mask has no data in memory"};
  // Widening to 64 bits first keeps width + 7 from overflowing. A row of 9 bits needs (9 + 7) / 8
  // = 2 bytes.
  if (sizeOf(*mask).empty() || mask->widthStep < (int64_t{mask->width} + 7) / 8 ||
      checkedProduct({mask->widthStep, mask->height}) < 0) {
    return {ZEM_ERR_BAD_ARG, "Mask has an impossible size or row step"};
  }
  // Checks the mask's own region but never follows a mask of the mask, so this cannot recurse.
  return findRegionFault(*mask, kUsesAll);
}

Fault findAccessFault(const ZemImage& image, unsigned uses) {
  if (const Fault fault = findRegionFault(image, uses)) return fault;
  if ((uses & kUsesPixels) && !image.imageData && !image.tileInfo) {
    return {ZEM_ERR_BAD_ARG, "Image has neither data nor tiles"};
  }
  return (uses & kUsesMask) ? findMaskFault(image.maskROI) : Fault{};
}

bool checkAccess(const Reporter& report, std::initializer_list<const ZemImage*> images,
                 unsigned uses, int line) {
  for (const ZemImage* image : images) {
    // A null image counts as faultless here, so optional images may be listed.
    if (const Fault fault = image ? findAccessFault(*image, uses) : Fault{}) {
      report(fault, line);
      return false;
    }
  }
  return true;
}

}  // namespace zem
