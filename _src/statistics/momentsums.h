// Summing moments over the region and the mask of an image, tile by tile.
#pragma once

#include <optional>

#include "momentkernels.h"

namespace zem {

// A mask without data selects every pixel.
inline bool isMaskedImage(const ZemImage& image) {
  return image.maskROI && image.maskROI->imageData;
}

// The image's region must be the processed rectangle, not empty, with the processed channel. Both
// give nothing if a tile has no data.
std::optional<MomentSums> sumMoments(const ZemImage& image);
std::optional<double> sumMoment(const ZemImage& image, int m, int n);

}  // namespace zem
