// Serving an image in memory as tiles. A tile has a row step of its own, so it must be a copy.
#include "tiles.h"
#include "x87control.h"
#include "zem/correlate.h"

namespace zem {
namespace {

// Stands before a tile's pixels, since several tiles may be held and a release names no mode.
struct alignas(32) TileHeader {
  int mode;
};

// The part of the image in a tile; empty if there is no such tile.
Rect areaOf(const ZemImage& image, Point index) {
  const Size tile = tileSizeOf(image);
  const int x = checkedProduct({index.x, tile.width});
  const int y = checkedProduct({index.y, tile.height});
  return x < 0 || y < 0 ? Rect{} : intersection(rectAt({x, y}, tile), boundsOf(image));
}

char* deliver(const ZemImage& image, Rect area, int mode) {
  const Size tile = tileSizeOf(image);
  const int bytes =
      checkedProduct({alignedRowBytes(image, tile.width), tile.height, planeCount(image)});
  if (area.empty() || bytes < 0) return nullptr;
  Buffer<char> block{int64_t{bytes} + int64_t{sizeof(TileHeader)}};
  if (!block) return nullptr;
  reinterpret_cast<TileHeader*>(block.data())->mode = mode;
  char* pixels = block.release() + sizeof(TileHeader);
  std::memset(pixels, 0, bytes);
  copyPixels(image, viewOfTile(image, pixels), viewOfImage(image).at(area.origin()), area.size());
  return pixels;
}

void takeBack(const ZemImage& image, Rect area, char* pixels) {
  auto* header = reinterpret_cast<TileHeader*>(pixels) - 1;
  if (header->mode == ZEM_TILE_WRITE && !area.empty()) {
    copyPixels(image, viewOfImage(image).at(area.origin()), viewOfTile(image, pixels), area.size());
  }
  zemFree(header);
}

}  // namespace
}  // namespace zem

using namespace zem;

void ownZemCallBack(ZemImage* image, int xIndex, int yIndex, int mode) {
  const FullPrecision precision;
  if (!image || !image->tileInfo) return;
  char* held = std::exchange(image->tileInfo->tileData, nullptr);
  const Rect area = image->imageData ? areaOf(*image, {xIndex, yIndex}) : Rect{};
  if (mode != ZEM_TILE_RELEASE) {
    image->tileInfo->tileData = deliver(*image, area, mode);
  } else if (held) {
    takeBack(*image, area, held);
  }
}
