// The core routines that copy, exchange and fill rectangles of samples, bit for bit.
//
// Sizes count pixels and steps count bytes. A Pixel kernel moves the first nProc samples of each
// pixel and a Plane kernel nProc planes. A Mask kernel touches only the pixels whose bit is 1. A
// copy goes from a to b.
#pragma once

extern "C" {

using OwnMoveBits = void(void* a, void* b, int height, int width, int aStep, int bStep, int aBit,
                         int bBit);
using OwnMoveBitsMask = void(void* a, void* b, int height, int width, int aStep, int bStep,
                             int aBit, int bBit, const void* mask, int maskStep, int maskBit);
using OwnMovePixel = void(void* a, void* b, int height, int width, int aStep, int bStep,
                          int aChannels, int bChannels, int nProc);
using OwnMovePixelMask = void(void* a, void* b, int height, int width, int aStep, int bStep,
                              int aChannels, int bChannels, int nProc, const void* mask,
                              int maskStep, int maskBit);
using OwnMovePlane = void(void* a, void* b, int height, int rowBytes, int aStep, int bStep,
                          int aPlaneStep, int bPlaneStep, int nProc);
using OwnMovePlaneMask = void(void* a, void* b, int height, int width, int aStep, int bStep,
                              int aPlaneStep, int bPlaneStep, int nProc, const void* mask,
                              int maskStep, int maskBit);

OwnMoveBits ownCopy1_Pixel, ownExch1_Pixel;
OwnMoveBitsMask ownExch1_Pixel_Mask;
OwnMovePixel ownCopy8_Pixel, ownCopy16_Pixel, ownCopy32_Pixel;
OwnMovePixel ownExch8_Pixel, ownExch16_Pixel, ownExch32_Pixel;
OwnMovePixelMask ownCopy8_Pixel_Mask, ownCopy16_Pixel_Mask, ownCopy32_Pixel_Mask;
OwnMovePixelMask ownExch8_Pixel_Mask, ownExch16_Pixel_Mask, ownExch32_Pixel_Mask;
OwnMovePlane ownCopy_Plane, ownExch_Plane;
OwnMovePlaneMask ownCopy8_Plane_Mask, ownCopy16_Plane_Mask, ownCopy32_Plane_Mask;
OwnMovePlaneMask ownExch8_Plane_Mask, ownExch16_Plane_Mask, ownExch32_Plane_Mask;

// `spacing` is the channel count for a Pixel kernel and the plane step for a Plane kernel.
using OwnSet = void(void* start, int height, int width, int step, int spacing, int nProc,
                    int value);
using OwnSetMask = void(void* start, int height, int width, int step, int spacing, int nProc,
                        int value, const void* mask, int maskStep, int maskBit);

void ownSet1_Pixel(void* start, int height, int width, int step, int bit, int value);
OwnSet ownSet8_Pixel, ownSet16_Pixel, ownSet32_Pixel;
OwnSet ownSet8_Plane, ownSet16_Plane, ownSet32_Plane;
OwnSetMask ownSet8_Pixel_Mask, ownSet16_Pixel_Mask, ownSet32_Pixel_Mask;
OwnSetMask ownSet8_Plane_Mask, ownSet16_Plane_Mask, ownSet32_Plane_Mask;

}  // extern "C"
