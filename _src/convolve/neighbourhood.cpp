// The walk over the windows of an image, which the rank and fixed filters share.
#include "neighbourhood.h"

#include "windowrows.h"

namespace zem {

// Splits the channels into either several planes of one channel or one pass over several channels.
// Two planar images with a count of 3 get 3 planes of 1, which WindowWalk::filter turns into three
// kernel calls; in pixel order the same channels go through one call.
ChannelPlan planChannels(const ZemImage& src, int firstSrc, const ZemImage& dst, int firstDst,
                         int count) {
  if (isPlanar(src) && isPlanar(dst)) return {firstSrc, firstDst, count, 1};
  // In pixel order a 1-bit image has only one channel to address.
  return {firstSrc, firstDst, 1, src.depth == ZEM_DEPTH_1U ? 1 : count};
}

Fault walkPieces(Size size, TileGrid grid, FunctionRef<Fault(Rect)> visit, PieceOrder order) {
  Fault fault;
  const auto step = [&](Rect piece) { return !(fault = visit(piece)); };
  forEachPiece(size, grid, step, order);
  return fault;
}

Fault WindowWalk::read(BorderedRect& copy, Rect area, int spare) const {
  // Each result needs a full window, so 100 results under a window of 5 columns take 104 columns.
  // The sum is made in 64 bits and tested before it is narrowed to int, and an excess counts as an
  // allocation fault.
  const int64_t width = int64_t{area.width} + job_.window.size.width - 1 + spare;
  const int64_t height = int64_t{area.height} + job_.window.size.height - 1 + spare;
  if (!fitsInt(width) || !fitsInt(height)) return kAllocationFault;
  // Starts the copy one anchor before the first pixel, so that its corner is the corner of the
  // first window; filter relies on this for the windows view it gets.
  const Point first = regionOf(job_.src).origin() + area.origin() - job_.window.anchor;
  if (copy.read(job_.src, rectAt(first, {int(width), int(height)}))) return {};
  return copy.lackedTile() ? kTileFault<"srcImage"> : kAllocationFault;
}

Fault WindowWalk::filter(Rect piece, View windows, View target) const {
  const ChannelPlan& plan = job_.channels;
  for (int plane = 0; plane < plan.planes; ++plane) {
    const WindowBlock block{job_.dst.depth,
                            piece.size(),
                            job_.window,
                            plan.perBlock,
                            windows.channel(plan.firstSrc + plane),
                            target.channel(plan.firstDst + plane),
                            job_.mask.at(piece.origin())};
    if (!kernel_(block)) return kAllocationFault;
  }
  return {};
}

Fault WindowWalk::filterCopy(Rect piece, View target, Size readSize) const {
  BorderedRect copy;
  if (const Fault fault = read(copy, rectAt(piece.origin(), readSize))) return fault;
  return filter(piece, copy.view(), target);
}

Fault WindowWalk::filterInStrips(Rect piece, View target) const {
  const Point first = regionOf(job_.src).origin() + piece.origin();
  const Point anchor = job_.window.anchor;
  const Point after = job_.window.after();
  const Point room{job_.src.width - first.x - piece.width,
                   job_.src.height - first.y - piece.height};
  // Counts the columns whose windows cross the image's edge, not the region's. In an image 100
  // wide, a piece that spans it, with 2 columns needed on each side, gives left 2, right 2 and 96
  // inner columns; a region starting at x = 50 gives left 0, as real pixels lie before it.
  const int left = std::clamp(anchor.x - first.x, 0, piece.width);
  // Limited to what left leaves over, so that the strips do not overlap when the window is wider
  // than the piece: width 3 with 2 needed on each side gives left 2, right 1 and nothing inside.
  const int right = std::clamp(after.x - room.x, 0, piece.width - left);
  const int top = std::clamp(anchor.y - first.y, 0, piece.height);
  const int bottom = std::clamp(after.y - room.y, 0, piece.height - top);
  const Rect inner{left, top, piece.width - left - right, piece.height - top - bottom};

  const auto placed = [&](Rect part) {
    return rectAt(piece.origin() + part.origin(), part.size());
  };
  // The side strips take the corners; the top and bottom ones span just the inner columns, so no
  // pixel is filtered twice.
  const Rect strips[] = {{0, 0, left, piece.height},
                         {piece.width - right, 0, right, piece.height},
                         {left, 0, inner.width, top},
                         {left, piece.height - bottom, inner.width, bottom}};
  for (const Rect& strip : strips) {
    if (strip.empty()) continue;
    const Fault fault = filterCopy(placed(strip), target.at(strip.origin()), strip.size());
    if (fault) return fault;
  }
  if (inner.empty()) return {};
  return filter(placed(inner), viewOfImage(job_.src).at(first + inner.origin() - anchor),
                target.at(inner.origin()));
}

Fault WindowWalk::forEachTarget(Rect area, FunctionRef<Fault(Rect, View)> visit) const {
  const TileGrid grid = job_.dstTiled ? gridOf(job_.dst) : TileGrid{};
  // The pieces are counted from the area's corner, so the grid's origin moves along with it; the
  // cuts then still fall on tile boundaries.
  return walkPieces(area.size(), {grid.tile, grid.origin + area.origin()}, [&](Rect part) {
    const Rect piece = rectAt(area.origin() + part.origin(), part.size());
    Operand dst{job_.dst, ZEM_TILE_WRITE, job_.dstTiled};
    return dst.reach(piece.origin()) ? visit(piece, dst.pixelView(piece.origin()))
                                     : kTileFault<"dstImage">;
  });
}

Fault WindowWalk::write(Rect area, const BorderedRect& copy) const {
  return forEachTarget(area, [&](Rect piece, View target) {
    return filter(piece, copy.view().at(piece.origin() - area.origin()), target);
  });
}

Fault WindowWalk::readThenWrite(Rect area, int spare) const {
  // The copy is complete before the first write, so source and destination may be the same image.
  BorderedRect copy;
  if (const Fault fault = read(copy, area, spare)) return fault;
  return write(area, copy);
}

bool WindowWalk::staysNearItsTile() const {
  const Size tile = tileSizeOf(job_.src);
  const Point before = job_.window.anchor;
  const Point after = job_.window.after();  // a mirrored border turns this reach backwards
  const auto wraps = [](int mode) { return (mode & 3) == ZEM_BORDER_WRAP; };
  return std::max(before.x, after.x) <= tile.width && std::max(before.y, after.y) <= tile.height &&
         std::ranges::none_of(job_.src.borderMode, wraps);
}

ResultRows::ResultRows(const WindowBlock& block, int lanes) : block_{block}, lanes_{lanes} {
  const int sampleBytes = bytesPerSample(block.depth);
  // Results can go straight into the destination just when commit would have nothing left to do:
  // no bits to pack, no mask to apply and no channels to step over.
  inPlace_ = block.depth != ZEM_DEPTH_1U && !block.mask && lanes == block.channels &&
             block.dst.isPacked(lanes, sampleBytes);
  if (!inPlace_) row_.allocate(block.size.width, lanes, std::max(sampleBytes, 1));
}

void ResultRows::commit(int y) const {
  if (inPlace_) return;
  const ConstBitRow mask = block_.mask.row(y);
  if (block_.depth == ZEM_DEPTH_1U) {
    const auto isSet = [row = row_.data()](int x) { return row[x] != 0; };
    return packBits(block_.dst.bits(y), block_.size.width, isSet, mask);
  }
  withRawType(block_.depth, [&]<Sample T>() {
    storeRowMasked(block_.dst.row<T>(y), block_.dst.stride<T>(), at<const T>(y), lanes_,
                   block_.channels, block_.size.width, mask);
  });
}

}  // namespace zem
