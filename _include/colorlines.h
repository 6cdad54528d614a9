// The core routines of the MMX and SSE builds for rows of zemConvert and of the colour twist. They
// give the samples of the plain code.
#pragma once

#include <cstdint>

extern "C" {

void mmxCvrt16u8u(const uint16_t* src, uint8_t* dst, int count);
void mmxCvrt8u16u(const uint8_t* src, uint16_t* dst, int count);

// Between pixels of three or four bytes and planes that are planeStep bytes apart.
using OwnReorder = void(const uint8_t* src, uint8_t* dst, int planeStep, int width);
OwnReorder mmxCvrtPixPln3, mmxCvrtPlnPix3, mmxCvrtPixPln4, mmxCvrtPlnPix4;

// A twist whose sums fit 32 bits for every pixel. The offset is at most the range of a sample.
struct OwnTwistBlock {
  int16_t weights[3][3];
  int32_t constants[3];
  int offset;
};

// Plane sizes count samples.
using OwnTwistPlanes = void(const void* src, void* dst, int width, int scalingValue,
                            int srcPlaneSize, int dstPlaneSize, const OwnTwistBlock* block);
OwnTwistPlanes ownColor_Twist_8U_Plane, ownColor_Twist_16U_Plane;

// Pixels of three or four channels. The first counts pixels, the second samples.
using OwnTwistPixels = void(const void* src, void* dst, int count, int scalingValue, int nChannels,
                            const OwnTwistBlock* block);
OwnTwistPixels ownColorTwist8UPixel, ownColor_Twist_16U_Pixel;

}  // extern "C"
