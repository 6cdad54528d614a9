// Cutting a rectangle along tile edges, holding tiles, copying blocks in and out of them, and
// walking images in step.
#include "tiles.h"

#include <array>
#include <cstring>

#include "bitrows.h"
#include "x87control.h"

namespace zem {
namespace {

// The piece that starts at `start` and runs up to the nearest edge.
Rect pieceAt(Point start, Size size, std::span<const TileGrid> grids) {
  // Room starts as the rest of the rectangle, and the grids can only shrink it. With start inside
  // the rectangle it stays at least 1 by 1, which is what lets forEachPiece advance.
  Size room{size.width - start.x, size.height - start.y};
  for (const TileGrid& grid : grids) {
    const Point pixel = grid.origin + start;
    // With tiles 64 wide and an origin of 10, start 0 leaves 64 - 10 = 54 columns; the next piece
    // starts at 54, on pixel 64, and may take a full 64.
    room = smallest(room, {grid.tile.width - pixel.x % grid.tile.width,
                           grid.tile.height - pixel.y % grid.tile.height});
  }
  return rectAt(start, room);
}

TileFault releaseTile(Operand& operand, AfterRelease rule) {
  if (!operand.tile().held()) return {};
  operand.release();
  // HeldTile::release puts the pointer back into tileData before its callback, so a pointer still
  // there afterwards means that the callback did not clear it.
  const bool kept =
      rule == AfterRelease::kTileDataMustBeNull && operand.image().tileInfo->tileData != nullptr;
  return kept ? TileFault{&operand, true} : TileFault{};
}

// Releases every tile, and gives the first fault.
TileFault releaseAll(std::span<Operand* const> operands, AfterRelease rule) {
  TileFault first;
  for (Operand* operand : operands) {
    const TileFault fault = operand ? releaseTile(*operand, rule) : TileFault{};
    if (!first) first = fault;
  }
  return first;
}

// Moves the operands to the tiles that hold offset. One whose tile still covers it is left alone,
// so callbacks come only when an edge is crossed. After a fault the other tiles stay held, for
// walkInStep to release.
TileFault reachAll(std::span<Operand* const> operands, Point offset, AfterRelease rule) {
  for (Operand* operand : operands) {
    if (!operand || operand->inReach(offset)) continue;
    // HeldTile::request releases the old tile too, but without checking the rule, so the release
    // is done here first.
    if (const TileFault fault = releaseTile(*operand, rule)) return fault;
    if (!operand->reach(offset)) return {operand};
  }
  return {};
}

}  // namespace

bool forEachPiece(Size size, std::span<const TileGrid> grids, FunctionRef<bool(Rect)> visit,
                  PieceOrder order) {
  Point start;
  // Ends when start leaves the rectangle. For 100 by 50 with 64 by 64 tiles from origin 0, the
  // pieces by rows are 64 and 36 wide, then start becomes (0, 50). An empty size gives no visit
  // and returns true.
  while (start.x < size.width && start.y < size.height) {
    const Rect piece = pieceAt(start, size, grids);
    if (!visit(piece)) return false;
    const Point end{piece.x + piece.width, piece.y + piece.height};
    if (order == PieceOrder::kByRows) {
      // Pieces of one row share their top and so their height, which is why the last one's end.y
      // can start the next row.
      start = end.x < size.width ? Point{end.x, start.y} : Point{0, end.y};
    } else {
      start = end.y < size.height ? Point{start.x, end.y} : Point{end.x, 0};
    }
  }
  return true;
}

bool HeldTile::request(Point pixel, int mode) {
  // Must come before index_ changes, because the release callback has to name the old tile.
  release();
  index_ = indexOf(pixel);
  callCallers(image_.tileInfo->callBack, const_cast<ZemImage*>(&image_), index_.x, index_.y, mode);
  // The callback answers through tileData, and a null there makes the request fail.
  data_ = image_.tileInfo->tileData;
  return held();
}

void HeldTile::release() {
  if (!held()) return;
  // The field is shared through tileInfo and may have changed since the request, so this tile's
  // own pointer is restored for the callback. Clearing data_ makes a second release do nothing.
  image_.tileInfo->tileData = std::exchange(data_, nullptr);
  callCallers(image_.tileInfo->callBack, const_cast<ZemImage*>(&image_), index_.x, index_.y,
              ZEM_TILE_RELEASE);
}

Point HeldTile::indexOf(Point pixel) const {
  const Size tile = tileSizeOf(image_);
  return {pixel.x / tile.width, pixel.y / tile.height};
}

// Counts from the corner of the held tile: with tiles 64 wide and index 2, pixel 130 lies at 130 -
// 128 = 2.
Point HeldTile::placeOf(Point pixel) const {
  const Size tile = tileSizeOf(image_);
  return pixel - Point{index_.x * tile.width, index_.y * tile.height};
}

ZemImage recordOfTile(const ZemImage& image, char* tileData) {
  ZemImage tile = bareRecord(image, tileSizeOf(image));
  tile.imageData = tileData;
  tile.widthStep = static_cast<int>(alignedRowBytes(tile, tile.width));
  tile.imageSize = tile.widthStep * tile.height * planeCount(tile);
  return tile;
}

ZemImage HeldTile::record() const { return recordOfTile(image_, data_); }

void copyPixels(const ZemImage& layout, View to, View from, Size size) {
  for (int plane = 0; plane < planeCount(layout); ++plane) {
    const View dst = to.channel(plane), src = from.channel(plane);
    for (int y = 0; y < size.height; ++y) {
      if (layout.depth == ZEM_DEPTH_1U) {
        copyBits(dst.bits(y), src.bits(y), size.width);
      } else {
        // Copies whole pixels, interleaved channels included, so both views need the same
        // pixelStep and the rows must not overlap.
        std::memcpy(dst.row<char>(y), src.row<char>(y), size.width * src.pixelStep);
      }
    }
  }
}

TileFault walkInStep(Size size, std::span<Operand* const> operands, FunctionRef<void(Rect)> visit,
                     AfterRelease rule) {
  std::array<TileGrid, kMaxOperands> grids;
  size_t gridCount = 0;
  for (const Operand* operand : operands) {
    // Only tiled operands add edges; without any, the whole rectangle is one piece.
    if (operand && operand->tiled()) grids[gridCount++] = operand->grid();
  }

  TileFault fault;
  forEachPiece(size, std::span{grids.data(), gridCount}, [&](Rect piece) {
    fault = reachAll(operands, piece.origin(), rule);
    if (fault) return false;
    visit(piece);
    // Tiles are given back at the right edge, so none is held from one row of pieces to the next.
    if (piece.x + piece.width == size.width) fault = releaseAll(operands, rule);
    return !fault;
  });
  // Catches tiles left over from an early stop. The result is dropped so that the first fault is
  // the one returned.
  static_cast<void>(releaseAll(operands, AfterRelease::kAnything));
  return fault;
}

}  // namespace zem
