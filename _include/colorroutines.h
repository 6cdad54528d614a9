// The core routines of the colour conversions: checks, addresses, a tile cursor, and the workers
// for gray, YUV, YCC and LUV, whose formulas are in zem/color.h.
#pragma once

#include "zem/types.h"

extern "C" {

// ---- Checks. Each gives 0 after reporting under `name`. ----

using OwnColorCheck = int(const ZemImage* src, const ZemImage* dst, const char* name);

OwnColorCheck own_check_nulls;
OwnColorCheck ownColGCompatible;     // colour to gray
OwnColorCheck ownColCGCompatible;    // gray to colour
OwnColorCheck ownColHCompatible;     // colour to colour in one data order
OwnColorCheck ownRGB2YUVCompatible;  // colour to colour in any data orders

// The last two again, for a source whose names must begin with these letters.
int ownCompatible(const ZemImage* src, const ZemImage* dst, const char* name, const char* model,
                  int modelLength);
int ownYUVCompatible(const ZemImage* src, const ZemImage* dst, const char* name, const char* model,
                     int modelLength, const char* sequence, int sequenceLength);

// ---- Addresses ----

// The red, green and blue samples of the first pixel of a block laid out like the image.
void ownSetRGBPtr(const ZemImage* image, int rowStep, int planeHeight, void* data, void** red,
                  void** green, void** blue);

// The first three planes of a block.
void ownSetPlanePtr(int rowStep, int planeHeight, void* data, void** plane0, void** plane1,
                    void** plane2);

// ---- Tiles. An untiled image counts as one tile. ----

// The row step inside a tile.
int own_cr_TileWidthStep(const ZemImage* image);

// The size of the part of a tile that lies inside the image.
void ownget_tile_size(const ZemImage* image, int xIndex, int yIndex, int* width, int* height);

// Moves a cursor that starts at (-1, -1) to the next tile by rows, requests that, and gives its
// data and its rectangle. Null with a width of 0 means the end; with another, a tile without data.
void* ownget_ctile(ZemImage* image, int* tileX, int* tileY, int* x, int* y, int* width, int* height,
                   int mode);

// Gives that tile back.
void own_free_ctile(ZemImage* image, int tileX, int tileY, int mode);

// ---- Workers ----
//
// The records give depth, order, channels and names, and the other arguments where the rows lie. A
// plane height is the number of rows from one plane to the next. A worker reports a depth that it
// does not serve.

using OwnColorWorker = void(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData,
                            int srcRowStep, int height, int width, int dstRowStep,
                            int srcPlaneHeight, int dstPlaneHeight);

OwnColorWorker ownRGB2YUV, ownYUV2RGB, ownYCC2RGB, ownRGB2LUV, ownLUV2RGB;

void ownColorToGray(const ZemImage* src, ZemImage* dst, void* srcData, void* dstData,
                    int srcRowStep, int height, int width, int dstRowStep, int srcPlaneHeight);
void ownGrayToColor(const ZemImage* src, ZemImage* dst, float colorArg1, float colorArg2,
                    float colorArg3, void* srcData, void* dstData, int srcRowStep, int height,
                    int width, int dstRowStep, int dstPlaneHeight);

// Between 8U RGB in pixel order and YUV in plane order.
void ownRGB2YUVOpt(const ZemImage* src, void* srcData, void* dstData, int srcRowStep, int height,
                   int width, int dstRowStep, int dstPlaneHeight);
void ownYUV2RGBOpt(const ZemImage* dst, void* srcData, void* dstData, int srcRowStep, int height,
                   int width, int dstRowStep, int srcPlaneHeight);

}  // extern "C"
