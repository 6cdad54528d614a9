// Row steps, regions and tile grids in plain C terms.
#include "masks.h"
#include "routines.h"
#include "tiles.h"

using namespace zem;

namespace {

// True when the samples fill the image's memory without gaps, so that it can be handled as one run
// of bytes. A region, tiles or an alpha channel each rule that out.
bool isFlat(const ZemImage& image) {
  if (image.roi || image.tileInfo || hasAlpha(image)) return false;
  const int64_t samplesPerRow = int64_t{image.width} * (isPlanar(image) ? 1 : image.nChannels);
  // The comparison is in bits, so 1-bit rows that end inside a byte fail too. With 8 bits, 3
  // channels and width 5, a row needs 120 bits: a step of 15 passes, a step padded to 16 gives 128
  // and fails.
  return int64_t{image.widthStep} * 8 == samplesPerRow * bitsPerSample(image.depth) &&
         image.imageSize == checkedProduct({image.widthStep, image.height, planeCount(image)});
}

// The row step is not compared: for two images that pass isFlat it follows from these fields.
bool areAlike(const ZemImage& a, const ZemImage& b) {
  return a.depth == b.depth && a.nChannels == b.nChannels && a.dataOrder == b.dataOrder &&
         sizeOf(a) == sizeOf(b);
}

}  // namespace

const unsigned char ownSetTbl[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// Fills a zeroed header with just the layout fields, so that the step comes from the same
// alignedRowBytes that serves real images.
int ownWidthStep(int dataOrder, int depth, int align, int nChannels, int width) {
  ZemImage layout{};
  layout.dataOrder = dataOrder;
  layout.depth = depth;
  layout.align = align;
  layout.nChannels = nChannels;
  return checkedProduct({alignedRowBytes(layout, width)});
}

// The image must have tileInfo, which is read without a check.
int ownTileWidthStep(const ZemImage* image) {
  return checkedProduct({alignedRowBytes(*image, image->tileInfo->tileWidth)});
}

void ownBitCopy(const void* srcRow, void* dstRow, int srcBitOffset, int dstBitOffset, int width) {
  // copyBits takes the destination first, the reverse of this function's own parameters.
  copyBits(bitRowAt(dstRow, dstBitOffset), bitRowAt(srcRow, srcBitOffset), width);
}

// imageA is the pattern for the other two, so it must be given whenever imageB or imageC is.
int ownGoodEvent(const ZemImage* imageA, const ZemImage* imageB, const ZemImage* imageC,
                 int anyAlpha) {
  // A null image fits, which lets callers pass fewer than three.
  const auto fits = [&](const ZemImage* image) {
    return !image || (isFlat(*image) && areAlike(*image, *imageA));
  };
  return anyAlpha == 0 && fits(imageA) && fits(imageB) && fits(imageC);
}

void* ownGetArgImage(const ZemImage* image, int* width, int* height, int channel, int* bitOffset) {
  const Rect region = regionOf(*image);
  // An empty region may have no usable corner, so the address then falls back to the image's first
  // pixel.
  const Point start = region.empty() ? Point{} : region.origin();
  const View view = viewOfImage(*image).at(start).channel(channel);
  *width = region.width;
  *height = region.height;
  // For 1-bit images the returned address names only a byte; the pixel's place within it is lost
  // if bitOffset is null.
  if (bitOffset) *bitOffset = view.bit;
  return view.data;
}

int ownIntersect1Image(const ZemImage* image, const ZemImage* mask, int* height, int* width, int) {
  return ownIntersect2Image(image, image, mask, height, width, 1);
}

// Height comes before width among the outputs, and both are written even when the result is 0.
int ownIntersect2Image(const ZemImage* imageA, const ZemImage* imageB, const ZemImage* mask,
                       int* height, int* width, int) {
  const Size size = commonSize({imageA, imageB, mask});
  *height = size.height;
  *width = size.width;
  return !size.empty();
}

int ownCalcImageDataNew(const ZemImage* image, void** start, int* rowStep, int* nProc,
                        int* planeStep, int* bitOffset) {
  // On this exit none of the outputs has been written.
  if (!image->imageData || regionOf(*image).empty()) return 0;
  const View view = viewOfRegion(*image);
  *start = view.data;
  *rowStep = image->widthStep;
  *nProc = processedChannels(*image);
  *planeStep = image->widthStep * image->height;
  *bitOffset = view.bit;
  return 1;
}

// Without pixels the outputs stay untouched, but for an empty region they are filled in and the
// result is still 0.
int ownCalcMaskData(const ZemImage* mask, void** rowStart, int* rowStep, int* bitOffset) {
  if (!mask->imageData) return 0;
  Size size;
  *rowStart = ownGetArgImage(mask, &size.width, &size.height, 0, bitOffset);
  *rowStep = mask->widthStep;
  return !size.empty();
}

// The ends are exclusive: a region at (10, 20) of 30 x 40 gives {10, 40, 20, 60, 40, 30}.
void ownCvRoiArg(const ZemImage* image, OwnRoiRect* rect) {
  const auto [x, y, width, height] = regionOf(*image);
  *rect = {x, x + width, y, y + height, height, width};
}

void ownCvTileArg(const ZemImage* image, ZemImage* localCopy, const OwnRoiRect* rect,
                  OwnTileCursor* cursor) {
  *cursor = {};
  // An untiled image leaves a zeroed cursor and an unchanged localCopy.
  if (!image->tileInfo) return;
  const Size tile = tileSizeOf(*image);
  cursor->tiled = 1;
  cursor->tileWidth = tile.width;
  cursor->tileHeight = tile.height;
  // With x = 100 and tiles 64 wide, the first column is 1 and spans 64 to 128. The Init fields
  // keep that start beside the working values.
  cursor->xIndex = cursor->xIndexInit = rect->x / tile.width;
  cursor->x0 = cursor->x0Init = cursor->xIndex * tile.width;
  // The last tile may reach past the largest int, hence the wider sum. yEnd below needs no such
  // care, as it never exceeds rect->y.
  cursor->xEnd = cursor->xEndInit = saturate<int>(int64_t{cursor->x0} + tile.width);
  // Rows start one tile above the region, so the cursor must advance once before it covers
  // anything. With y = 70 and tiles 32 high the index is 1, spanning 32 to 64, while the region
  // begins in row 2.
  cursor->yIndex = rect->y / tile.height - 1;
  cursor->y0 = cursor->yIndex * tile.height;
  cursor->yEnd = cursor->y0 + tile.height;
  // From here localCopy describes a single tile instead of the whole image.
  localCopy->width = tile.width;
  localCopy->height = tile.height;
  localCopy->widthStep = ownTileWidthStep(image);
}

void ownCalcTiledImageData(const ZemImage* image, int height, int width, int* xInTile, int* yInTile,
                           int* tileHeight, int* tileWidth, int* firstTileX, int* firstTileY,
                           int* nTileCols, int* nTileRows) {
  // For origin x 100, tile width 64 and width 200, the offset in the tile is 36, the first column
  // is 1 and the count is (36 + 200 - 1) / 64 + 1 = 4, that is columns 1 to 4.
  const auto [tile, origin] = gridOf(*image);
  *xInTile = origin.x % tile.width;
  *yInTile = origin.y % tile.height;
  *tileHeight = tile.height;
  *tileWidth = tile.width;
  *firstTileX = origin.x / tile.width;
  *firstTileY = origin.y / tile.height;
  *nTileCols = (*xInTile + width - 1) / tile.width + 1;
  *nTileRows = (*yInTile + height - 1) / tile.height + 1;
}

void ownCjRoiArg(const ZemImage* image, OwnRoiRect* rect) { ownCvRoiArg(image, rect); }

void ownCjTileArg(const ZemImage* image, ZemImage* localCopy, const OwnRoiRect* rect,
                  OwnTileCursor* cursor) {
  ownCvTileArg(image, localCopy, rect, cursor);
}

// nChannels and coi may be null, but height and width are written without a check.
void ownCjGetArgImage(const ZemImage* image, int* nChannels, int* coi, int* height, int* width) {
  if (nChannels) *nChannels = image->nChannels;
  if (coi) *coi = coiOf(*image);
  ownIntersect1Image(image, nullptr, height, width, 1);
}

// x counts from firstPixel, so firstPixel 3 and x 6 read bit 9 of the row.
int ownCjBitValue(const void* row, int firstPixel, int x) { return bitRowAt(row, firstPixel)[x]; }
