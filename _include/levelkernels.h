// The core routines that count the levels of a rectangle and map them through tables.
//
// Counts and maps hold 256 or 65536 entries for each of the nProc channels, one channel after
// another. Counts are added to. Row steps are in bytes. `spacing` is the plane step in bytes for a
// kernel whose name has a 1, and the samples of a pixel for one with a 2.
#pragma once

#include "zem/types.h"

extern "C" {

// The number of processed channels; 0 if there is none.
int ownGetImageCOI(const ZemImage* image, int* nProc);

using OwnHisto = void(const void* data, int height, int width, int rowStep, int spacing, int nProc,
                      int* counts);
using OwnHistoMask = void(const void* data, int height, int width, int rowStep, int spacing,
                          int nProc, int* counts, const void* mask, int maskStep, int maskBit);

OwnHisto ownComputeHisto8u1, ownComputeHisto8u2, ownComputeHisto16u1, ownComputeHisto16u2;
OwnHistoMask ownComputeHisto8u1_Mask, ownComputeHisto8u2_Mask, ownComputeHisto16u1_Mask,
    ownComputeHisto16u2_Mask;

// The number of set pixels.
int ownComputeHisto1u(const void* data, int height, int width, int rowStep, int bitOffset);

// Stores the numbers of clear and of set pixels among the selected ones.
void ownComputeHisto1u_Mask(const void* data, int height, int width, int rowStep, int bitOffset,
                            const void* mask, int maskStep, int maskBit, int* zeros, int* ones);

using OwnMapImage = void(const void* src, void* dst, int height, int width, int srcStep,
                         int dstStep, int srcSpacing, int dstSpacing, int nProc, const void* map);
using OwnMapImageMask = void(const void* src, void* dst, int height, int width, int srcStep,
                             int dstStep, int srcSpacing, int dstSpacing, int nProc,
                             const void* map, const void* mask, int maskStep, int maskBit);

OwnMapImage ownMapImage8u1, ownMapImage8u2, ownMapImage16u1, ownMapImage16u2;
OwnMapImageMask ownMapImage8u1_Mask, ownMapImage8u2_Mask, ownMapImage16u1_Mask,
    ownMapImage16u2_Mask;

}  // extern "C"
