// The core routines of compositing: sample coordinates, and a context that presents one piece of
// several images, tiled or not, as records in memory.
#pragma once

#include "zem/types.h"

extern "C" {

// Channel c, row y and column x lie at index offset + c * channelStep + y * rowStep + x * pixelStep
// of `data`. Indices count samples, which in a 1-bit image are bits.
struct OwnCrdCYX {
  void* data;
  int depth;
  int offset;
  int channelStep;
  int rowStep;
  int pixelStep;
};

// The coordinates from a channel (from 1) of the first pixel of `roi`, which may be null.
void ownCalcCrdCYX(const ZemImage* image, const ZemROI* roi, int channel, OwnCrdCYX* record);

struct OwnTiling;

// A context for up to eight images. Null, which every routine accepts, if memory ran out. The tile
// size is that of the image whose grid the caller follows; it is not kept.
OwnTiling* ownBgnTiling(int nImages, int tileWidth, int tileHeight);

// Registers an image, or null, for ZEM_TILE_READ or ZEM_TILE_WRITE and gives its slot. A record
// that is registered again keeps its slot, and is requested for writing if any registration asks
// for it.
int ownOpnImageForTiling(OwnTiling* tiling, const ZemImage* image, int mode);

// Selects a piece, counted from each image's region, and gives back what the last one held.
void ownFixRect(OwnTiling* tiling, int x, int y, int width, int height);

// An untiled record whose region is the piece, valid until the piece is released. Null for a null
// image and after a failure. A piece that lies in one tile is shown in the tile. One that spans
// tiles is a copy: its tiles are requested by rows, each from the left, in the image's mode, and
// held until the piece is released, when a copy of an image registered for writing goes back into
// them.
ZemImage* ownGetImageRect(OwnTiling* tiling, int slot);

// Gives back the tiles of the piece: the images in the order of registration, the tiles of each in
// the order of their requests.
void ownReleaseAllRect(OwnTiling* tiling);

// 0, ZEM_ERR_FAILED after a tile without data, ZEM_ERR_NO_MEMORY, or ZEM_ERR_INTERNAL after misuse.
int ownCheckErrTiling(const OwnTiling* tiling);

// Gives back what is still held and frees the context.
void ownEndTiling(OwnTiling* tiling);

}  // extern "C"
