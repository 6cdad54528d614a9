// The core routines that describe regions, masks and tiles in plain C terms. They give the same
// answers as views.h, masks.h and tiles.h, on which they are built. Regions are clipped to their
// images, and all records must be valid.
#pragma once

#include "zem/types.h"

extern "C" {

// Entry i is the bit of pixel i within a byte of a 1-bit row.
extern const unsigned char ownSetTbl[8];

// The bytes from one row to the next in an image of this layout; -1 if that does not fit an int.
int ownWidthStep(int dataOrder, int depth, int align, int nChannels, int width);

// The same inside a tile of a tiled image.
int ownTileWidthStep(const ZemImage* image);

// Copies `width` bits between rows at any bit offsets.
void ownBitCopy(const void* srcRow, void* dstRow, int srcBitOffset, int dstBitOffset, int width);

// ---- Masks ----

enum {
  OWN_MASK_KEEP = 0,       // one of the given masks, or none
  OWN_MASK_TEMP = 1,       // a new mask: free its record and data
  OWN_MASK_NO_MEMORY = 2,  // no mask could be made
  OWN_MASK_EMPTY = 3,      // the masks' regions share no pixel
};

// The one mask that stands for up to three, and in *code one of the answers above.
ZemImage* ownIntrMask(ZemImage* maskA, ZemImage* maskB, ZemImage* maskDst, int* code);

// ---- Regions ----

// Nonzero if two or three images (imageC may be null) can be processed as one run over imageSize
// bytes: they are laid out alike, without regions, alpha, tiles or row padding.
int ownGoodEvent(const ZemImage* imageA, const ZemImage* imageB, const ZemImage* imageC,
                 int anyAlpha);

// The region's first sample in a 0-based channel, the region's size and, for a 1-bit image, the
// place of that sample in its byte. bitOffset may be null.
void* ownGetArgImage(const ZemImage* image, int* width, int* height, int channel, int* bitOffset);

// The size that the regions of the images and the mask (which may be null) share; 0 if it is
// empty. The last argument is not read.
int ownIntersect1Image(const ZemImage* image, const ZemImage* mask, int* height, int* width, int);
int ownIntersect2Image(const ZemImage* imageA, const ZemImage* imageB, const ZemImage* mask,
                       int* height, int* width, int);

// The region's first processed sample with its steps and channel count; 0 if there is none.
int ownCalcImageDataNew(const ZemImage* image, void** start, int* rowStep, int* nProc,
                        int* planeStep, int* bitOffset);

// The first row of a mask's region; 0 if there is none.
int ownCalcMaskData(const ZemImage* mask, void** rowStart, int* rowStep, int* bitOffset);

// ---- Tiles ----

struct OwnRoiRect {
  int x, xEnd, y, yEnd, height, width;
};

// The edges (ends exclusive) and the index of the current tile; `Init` marks a band's first tile.
struct OwnTileCursor {
  int tiled, x0Init, x0, xEndInit, xEnd, y0, yEnd, xIndexInit, xIndex, yIndex, tileHeight,
      tileWidth;
};

// The image's region.
void ownCvRoiArg(const ZemImage* image, OwnRoiRect* rect);

// For a tiled image, puts the cursor one tile row above the rectangle's first tile and gives
// localCopy the width, height and row step of a tile. For any other, only clears `tiled`.
void ownCvTileArg(const ZemImage* image, ZemImage* localCopy, const OwnRoiRect* rect,
                  OwnTileCursor* cursor);

// The tiles under height x width pixels at the start of a tiled image's region.
void ownCalcTiledImageData(const ZemImage* image, int height, int width, int* xInTile, int* yInTile,
                           int* tileHeight, int* tileWidth, int* firstTileX, int* firstTileY,
                           int* nTileCols, int* nTileRows);

// ---- A second family, with other conventions for the same answers ----

void ownCjRoiArg(const ZemImage* image, OwnRoiRect* rect);
void ownCjTileArg(const ZemImage* image, ZemImage* localCopy, const OwnRoiRect* rect,
                  OwnTileCursor* cursor);

// The channel count, the channel of interest and the region's size. The first two may be null.
void ownCjGetArgImage(const ZemImage* image, int* nChannels, int* coi, int* height, int* width);

// Whether bit firstPixel + x of a row is set.
int ownCjBitValue(const void* row, int firstPixel, int x);

enum { OWN_CJ_NO_MEMORY = 0, OWN_CJ_TEMPORARY = 1, OWN_CJ_BORROWED = 2 };

// ownIntrMask for two masks, with one of the answers above in *flag. Null if nothing is left.
ZemImage* ownCjIntersectMask(ZemImage* maskA, ZemImage* maskB, int* flag);

}  // extern "C"
