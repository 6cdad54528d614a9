// Where the colour channels and the tiles of an image lie.
#include "colorroutines.h"
#include "routines.h"
#include "tiles.h"
#include "x87control.h"

namespace zem {
namespace {

// The part of a tile that lies inside the image; empty for a tile outside it.
Rect tileRect(const ZemImage& image, int xIndex, int yIndex) {
  // An image without tiles counts as one tile of its own size: index (0, 0) covers it all, and
  // other indices fall outside.
  const Size tile = image.tileInfo ? tileSizeOf(image) : sizeOf(image);
  // The product is formed in 64 bits and clamped, so a huge index stays outside the image instead
  // of wrapping back into it.
  const Point origin{saturate<int>(int64_t{xIndex} * tile.width),
                     saturate<int>(int64_t{yIndex} * tile.height)};
  return intersection(rectAt(origin, tile), boundsOf(image));
}

}  // namespace
}  // namespace zem

using namespace zem;

void ownSetRGBPtr(const ZemImage* image, int rowStep, int planeHeight, void* data, void** red,
                  void** green, void** blue) {
  const View view = viewOfBlock(*image, data, rowStep, planeHeight);
  // A sequence that does not start with R is taken as blue first, so red is then channel 2. Green
  // is in the middle either way.
  const bool redFirst = image->channelSeq[0] == 'R';
  *red = view.channel(redFirst ? 0 : 2).data;
  *green = view.channel(1).data;
  *blue = view.channel(redFirst ? 2 : 0).data;
}

void ownSetPlanePtr(int rowStep, int planeHeight, void* data, void** plane0, void** plane1,
                    void** plane2) {
  // The row step is widened before the multiplication, so the distance between planes is not
  // limited to int.
  const View view = viewOfPlanes<uint8_t>(data, ptrdiff_t{rowStep} * planeHeight, rowStep);
  *plane0 = view.data;
  *plane1 = view.channel(1).data;
  *plane2 = view.channel(2).data;
}

int own_cr_TileWidthStep(const ZemImage* image) {
  return image->tileInfo ? ownTileWidthStep(image) : image->widthStep;
}

void ownget_tile_size(const ZemImage* image, int xIndex, int yIndex, int* width, int* height) {
  const Rect tile = tileRect(*image, xIndex, yIndex);
  *width = tile.width;
  *height = tile.height;
}

// Steps through the tiles row by row, advancing before it looks, so a walk starts with *tileX = -1
// and *tileY = 0. Two by two tiles give (0,0), (1,0), (0,1), (1,1), then null with a width of 0.
void* ownget_ctile(ZemImage* image, int* tileX, int* tileY, int* x, int* y, int* width, int* height,
                   int mode) {
  if (tileRect(*image, ++*tileX, *tileY).empty()) {
    *tileX = 0;
    ++*tileY;
  }
  const Rect tile = tileRect(*image, *tileX, *tileY);
  *x = tile.x;
  *y = tile.y;
  *width = tile.empty() ? 0 : tile.width;
  *height = tile.height;
  if (tile.empty()) return nullptr;
  if (!image->tileInfo) return image->imageData;
  // The callback runs before tileData is read, so a pointer it sets there is the one returned.
  callCallers(image->tileInfo->callBack, image, *tileX, *tileY, mode);
  return image->tileInfo->tileData;
}

// Counterpart of ownget_ctile: it notifies the same callback with the caller's mode, and does
// nothing for an image without tiles.
void own_free_ctile(ZemImage* image, int tileX, int tileY, int mode) {
  if (image->tileInfo) callCallers(image->tileInfo->callBack, image, tileX, tileY, mode);
}
