// Regions and addresses in the terms of the warps.
#include "checks.h"
#include "routines.h"
#include "views.h"
#include "warproutines.h"

using namespace zem;

int ownGeomGetRectROI(const ZemImage* image, int rect[4], int flag) {
  const ZemROI region = roiOf(regionOf(*image));
  return ownGeomGetRectROIroi(&region, rect, flag);
}

// The right and bottom edges are inclusive: offset 10 and width 5 give 14. On a null or empty
// region, or an edge outside int, it returns 0 and leaves rect as it was.
int ownGeomGetRectROIroi(const ZemROI* roi, int rect[4], int) {
  if (!roi || rectOf(*roi).empty()) return 0;
  // Summed in 64 bits, so a large offset plus a large width cannot overflow before the range
  // check.
  const int64_t right = int64_t{roi->xOffset} + roi->width - 1;
  const int64_t bottom = int64_t{roi->yOffset} + roi->height - 1;
  if (!fitsInt(right) || !fitsInt(bottom)) return 0;
  rect[0] = roi->xOffset;
  rect[1] = roi->yOffset;
  rect[2] = static_cast<int>(right);
  rect[3] = static_cast<int>(bottom);
  return 1;
}

// Measures one image by passing null for the second region; height comes before width in the
// arguments.
int ownCalcROISize(const ZemImage* image, int* height, int* width, int flag) {
  return ownIntersect1Image(image, nullptr, height, width, flag);
}

// The pixel step counts samples, not bytes: 1 in a planar image, otherwise the number of channels.
int ownGetImageInfo(const ZemImage* image, OwnImageInfo* info, int) {
  info->pixelStep = isPlanar(*image) ? 1 : image->nChannels;
  info->channel = firstChannel(*image);
  return ownCalcImageDataNew(image, &info->data, &info->rowStep, &info->channels, &info->planeStep,
                             &info->bitOffset);
}

void* ownGetImageDataPtr(const ZemImage* image, int x, int y, int channel) {
  return viewOfImage(*image).at(x, y).channel(channel).data;
}
