// The core routines behind the warps: regions as corner pixels, addresses, and quarter turns.
// Regions are clipped to their images, records must be valid, and no `flag` is read.
#pragma once

#include "zem/types.h"

extern "C" {

// The region's corner pixels x0, y0, x1, y1; 0 if it is empty.
int ownGeomGetRectROI(const ZemImage* image, int rect[4], int flag);

// The same for a bare region; 0 also if it is null or ends beyond the range of an int.
int ownGeomGetRectROIroi(const ZemROI* roi, int rect[4], int flag);

// The region's size; 0 if it is empty.
int ownCalcROISize(const ZemImage* image, int* height, int* width, int flag);

struct OwnImageInfo {
  void* data;     // the region's first processed sample
  int rowStep;    // bytes
  int planeStep;  // bytes
  int channels;   // those processed
  int pixelStep;  // samples
  int channel;    // the first one processed, from 0
  int bitOffset;  // of a 1-bit pixel in its byte
};

// Describes the region of an image in memory; 0 if it is empty or there is no data.
int ownGetImageInfo(const ZemImage* image, OwnImageInfo* info, int flag);

// The address of a sample, or of the byte with a 1-bit pixel. Channels count from 0.
void* ownGetImageDataPtr(const ZemImage* image, int x, int y, int channel);

// ---- Quarter turns ----
//
// They fill rows x cols pixels from `dst` on; `src` is the source of the first. A spacing is the
// channel count for a Pixel kernel and the plane step for a Plane kernel. The 1-bit kernels find
// their first bits from the columns srcX and dstX.

// A step along a destination row is srcStep bytes, which may be negative, and a step down is one
// source column in `direction`, 1 or -1.
using OwnRotate90 = void(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                         int srcSpacing, int dstSpacing, int channels, int direction);
OwnRotate90 ownRotate90_8_Pixel, ownRotate90_16_Pixel, ownRotate90_32_Pixel;
OwnRotate90 ownRotate90_8_Plane, ownRotate90_16_Plane, ownRotate90_32_Plane;
void ownRotate90_1(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                   int srcX, int dstX, int direction);

// The source is read leftwards and upwards.
using OwnRotate180 = void(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                          int srcSpacing, int dstSpacing, int channels);
OwnRotate180 ownRotate180_8_Pixel, ownRotate180_16_Pixel, ownRotate180_32_Pixel;
OwnRotate180 ownRotate180_8_Plane, ownRotate180_16_Plane, ownRotate180_32_Plane;
void ownRotate180_1(const void* src, void* dst, int rows, int cols, int srcStep, int dstStep,
                    int srcX, int dstX);

}  // extern "C"
