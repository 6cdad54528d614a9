// The box blur: the checks, and the order of reads and writes.
#include <cstring>

#include "blur.h"
#include "comparison.h"
#include "x87control.h"
#include "zem/convolve.h"

namespace zem {
namespace {

// Each piece is read with one column and one row beyond its windows, as tile callbacks can tell.
constexpr int kSpare = 1;

// Blurs a tiled image in place. A blurred tile waits in a ring until all its neighbours have read
// the original: in a walk by columns, for one column of tiles and two more.
class TileRing {
 public:
  explicit TileRing(const WindowWalk& walk) : walk_{walk}, image_{walk.job().dst} {
    const TileGrid grid = gridOf(image_);
    const int lastRow = (grid.origin.y + (walk.job().size.height - 1)) / grid.tile.height;
    // The tile rows that the region touches, plus two: with origin.y 0, tiles 256 high and 1000
    // rows, lastRow is 3 and there are 6 slots. The last neighbour of piece i is piece i + 5, one
    // column on and one row down, so the tile can be written back when piece i + 6 claims its
    // slot.
    slots_ = saturate<int>(int64_t{lastRow} - grid.origin.y / grid.tile.height + 3);
    tileBytes_ = checkedProduct(
        {alignedRowBytes(image_, grid.tile.width), grid.tile.height, planeCount(image_)});
  }

  Fault run() {
    if (!tiles_.allocate(slots_, tileBytes_) || !owners_.allocate(slots_)) return kAllocationFault;
    const auto step = [this](Rect piece) { return blurPiece(piece); };
    Fault fault = walkPieces(walk_.job().size, gridOf(image_), step, PieceOrder::kByColumns);
    // Writes the tiles still waiting. If the walk had fewer pieces than slots, the later slots
    // have no owner, hence the smaller of the two counts.
    for (int slot = 0; !fault && slot < std::min<int64_t>(pieces_, slots_); ++slot) {
      fault = writeBack(slot);
    }
    return fault;
  }

 private:
  uint8_t* tileIn(int slot) const { return &tiles_[ptrdiff_t{slot} * tileBytes_]; }

  Fault writeBack(int slot) const {
    HeldTile tile{image_};
    if (!tile.request(owners_[slot], ZEM_TILE_WRITE)) return kTileFault<"dstImage">;
    std::memcpy(tile.data(), tileIn(slot), tileBytes_);
    return {};
  }

  Fault blurPiece(Rect piece) {
    const int slot = static_cast<int>(pieces_ % slots_);
    // The counter moves on whether or not a tile is due, after slot was taken from it. The first
    // slots_ pieces find their slots unused; from then on the oldest tile goes out first.
    if (const Fault fault = pieces_++ >= slots_ ? writeBack(slot) : Fault{}) return fault;

    const Point pixel = owners_[slot] = regionOf(image_).origin() + piece.origin();
    HeldTile tile{image_};
    if (!tile.request(pixel, ZEM_TILE_READ)) return kTileFault<"srcImage">;
    // The whole original tile is copied because writeBack stores it whole: pixels that filter
    // leaves alone keep their values this way.
    std::memcpy(tileIn(slot), tile.data(), tileBytes_);
    const View target = viewOfTile(image_, tileIn(slot)).at(tile.placeOf(pixel));
    // target points into the slot, so the tile can be released before read asks the image for
    // tiles, this one among them.
    tile.release();

    BorderedRect copy;
    if (const Fault fault = walk_.read(copy, piece, kSpare)) return fault;
    return walk_.filter(piece, copy.view(), target);
  }

  const WindowWalk& walk_;
  const ZemImage& image_;
  int slots_;
  int tileBytes_;
  int64_t pieces_ = 0;
  Buffer<uint8_t> tiles_;
  Buffer<Point> owners_;  // a pixel of the tile in each slot
};

Fault walkImages(const WindowWalk& walk) {
  const WindowJob& job = walk.job();
  const bool inPlace = &job.src == &job.dst;
  // The ring is enough only while windows stay within the adjoining tiles. Otherwise an image
  // blurred in place is taken as one piece, read in full before it is written.
  if (inPlace && job.dstTiled && walk.staysNearItsTile()) return TileRing{walk}.run();
  TileGrid grid;
  if (!inPlace && (job.dstTiled || !job.src.imageData)) {
    grid = gridOf(job.dstTiled ? job.dst : job.src);
  }
  const auto step = [&](Rect piece) { return walk.readThenWrite(piece, kSpare); };
  return walkPieces(job.size, grid, step, PieceOrder::kByColumns);
}

// The processed channels of an image, or 0 if its alpha channel is refused.
int channelCount(const ZemImage& image) {
  int x, y, width, height, first, last;
  return GetRoi(&image, &x, &y, &width, &height, &first, &last) ? last - first + 1 : 0;
}

Fault findWindowFault(Window window) {
  const auto [nCols, nRows] = window.size;
  const auto [anchorX, anchorY] = window.anchor;
  if (nRows < 0 || nCols < 0) return {ZEM_ERR_BAD_ARG, "(nRows<0||nCols<0)"};
  if (anchorX < 0 || anchorY < 0) return {ZEM_ERR_BAD_ARG, "(anchorX<0||anchorY<0)"};
  // Also refuses an empty window: nCols 0 passes the first test, but an anchorX of 0 is then not
  // below it. Past this check both sides are at least 1.
  if (anchorX >= nCols || anchorY >= nRows) {
    return {ZEM_ERR_BAD_ARG, "(anchorX>=nCols||anchorY>=nRows)"};
  }
  return {};
}

Fault findChannelFault(const ZemImage& src, const ZemImage& dst) {
  constexpr Fault kAlphaFault{ZEM_ERR_BAD_ALPHA, "bad alpha channel's number"};
  if (channelCount(dst) == 0 || channelCount(src) == 0) return kAlphaFault;
  if (channelCount(dst) != channelCount(src)) return {ZEM_ERR_BAD_CHANNELS, "bad channel's number"};
  for (const ZemImage* mask : {src.maskROI, dst.maskROI}) {
    if (mask && channelCount(*mask) == 0) return kAlphaFault;
  }
  // Differing orders matter only when both images have several channels, as a lone channel can be
  // addressed in either order.
  if (src.dataOrder != dst.dataOrder && src.nChannels > 1 && dst.nChannels > 1) {
    return {ZEM_ERR_BAD_ORDER, "(srcImage->dataOrder!=dstImage->dataOrder)"};
  }
  return {};
}

Fault blurImages(const ZemImage& src, const ZemImage& dst, Window window) {
  const Size size = commonMaskedSize({&src, &dst});
  if (size.empty()) return {};
  CombinedMask mask;
  if (!mask.combine({src.maskROI, dst.maskROI}, size, CombinedMask::kCopyLone)) {
    return kAllocationFault;
  }
  const ChannelPlan channels =
      planChannels(src, firstChannel(src), dst, firstChannel(dst), channelCount(src));
  const auto kernel = [](const WindowBlock& block) {
    // Raised for one block at a time: control's scope ends with the block, so the walk between
    // blocks, with its tile requests, runs outside it.
    const SavedControlWord control;
    control.useExtendedPrecision();
    return blurBlock(block);
  };
  return walkImages({{src, dst, !dst.imageData, size, window, channels, mask.view()}, kernel});
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemBlur(const ZemImage* srcImage, ZemImage* dstImage, int nCols, int nRows, int anchorX,
             int anchorY) {
  const FullPrecision precision;
  const Reporter report{"zemBlur", "zemBlur"};
  const Window window{{nCols, nRows}, {anchorX, anchorY}};
  if (!checkHeaders(report, {srcImage, dstImage})) return;
  if (srcImage->depth != dstImage->depth) {
    return report(ZEM_ERR_BAD_ARG, "(srcImage->depth!=dstImage->depth)");
  }
  if (const Fault fault = findWindowFault(window)) return report(fault);
  // After findWindowFault an area of 1 means 1 x 1 with its anchor at 0, where the mean is the
  // pixel itself. This path leaves before the channel and access checks below, so zemCopy gets
  // images whose headers and depths alone were compared.
  if (window.area() == 1) return zemCopy(srcImage, dstImage);
  if (const Fault fault = findChannelFault(*srcImage, *dstImage)) {
    return report(fault);
  }
  if (!checkAccess(report, {srcImage, dstImage})) return;
  if (const Fault fault = blurImages(*srcImage, *dstImage, window)) {
    report(fault);
  }
}
