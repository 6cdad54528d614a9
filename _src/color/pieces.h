// What the tile walks of this family share.
#pragma once

#include "tiles.h"

namespace zem {

constexpr Fault kNoDstTile = kTileFault<"dstImage", TileDataTest::kIsNull>;
constexpr Fault kNoSrcTile = kTileFault<"srcImage", TileDataTest::kIsNull>;
constexpr Fault kNoSrcRect{ZEM_ERR_NESTED, "ownGetRect"};

// Brings a pixel of the destination into reach, and then one of the source.
inline Fault reachPair(Operand& dst, Point dstOffset, Operand& src, Point srcOffset) {
  if (!dst.reach(dstOffset)) return kNoDstTile;
  return src.reach(srcOffset) ? Fault{} : kNoSrcTile;
}

}  // namespace zem
