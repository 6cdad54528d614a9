// Copying and exchanging the samples of two images.
#include <array>

#include "movers.h"
#include "pointwise.h"
#include "tiles.h"
#include "x87control.h"

namespace zem {
namespace {

// Moves samples from one image to another, or swaps them, with a table of kernels for each of the
// two operations. An entry point builds a Transfer; its prepare() must succeed before run(),
// because it sets the common size and the combined mask that run() works with. The walk then cuts
// the area into pieces and hands them to moveBlock(), directly or, when both images are tiled, by
// way of a copy of the source's pixels. Steps tell each other of failure through the pending
// error. A masked copy of bits takes its own way, built from zemSet, zemAnd and zemOr.
constexpr char kModule[] = "zemsce";

// An operation's name and its kernels; the arrays go by sizeSlot.
struct Mover {
  Reporter report;
  OwnMoveBits* bits;
  OwnMoveBitsMask* bitsMask;
  // One kernel serves all depths because moveBlock() gives it the row length in bytes. The masked
  // kernels count samples instead, so they need one for each sample size.
  OwnMovePlane* plane;
  std::array<OwnMovePlaneMask*, 3> planeMask;
  std::array<OwnMovePixel*, 3> pixel;
  std::array<OwnMovePixelMask*, 3> pixelMask;
};

constexpr Mover kCopy{{"zemCopy", kModule},
                      ownCopy1_Pixel,
                      nullptr,  // see copyMaskedBits
                      ownCopy_Plane,
                      {ownCopy8_Plane_Mask, ownCopy16_Plane_Mask, ownCopy32_Plane_Mask},
                      {ownCopy8_Pixel, ownCopy16_Pixel, ownCopy32_Pixel},
                      {ownCopy8_Pixel_Mask, ownCopy16_Pixel_Mask, ownCopy32_Pixel_Mask}};

constexpr Mover kExchange{{"zemExchange", kModule},
                          ownExch1_Pixel,
                          ownExch1_Pixel_Mask,
                          ownExch_Plane,
                          {ownExch8_Plane_Mask, ownExch16_Plane_Mask, ownExch32_Plane_Mask},
                          {ownExch8_Pixel, ownExch16_Pixel, ownExch32_Pixel},
                          {ownExch8_Pixel_Mask, ownExch16_Pixel_Mask, ownExch32_Pixel_Mask}};

// Chooses the kernel for a block, whose b repeats a.
void moveBlock(const Mover& mover, const Block& block) {
  const View& a = block.a;
  const View& b = block.dst;
  // The plain and the masked kernel take the same leading arguments, and those of the mask come
  // last, after `rest`. The masked pointer is used only when there is a mask, so the null one in
  // kCopy does no harm to an unmasked block.
  const auto call = [&](auto* plain, auto* masked, int plane, int width, auto... rest) {
    void* const aStart = a.channel(plane).data;
    void* const bStart = b.channel(plane).data;
    const int height = block.size.height;
    const MaskView& mask = block.mask;
    if (!mask) return plain(aStart, bStart, height, width, a.rowStep, b.rowStep, rest...);
    masked(aStart, bStart, height, width, a.rowStep, b.rowStep, rest..., mask.first.bytes,
           mask.rowStep, mask.first.bit);
  };

  const int width = block.size.width;
  if (block.depth == ZEM_DEPTH_1U) {
    for (int c = 0; c < block.bitPlanes(); ++c) {
      call(mover.bits, mover.bitsMask, c, width, a.bit, b.bit);
    }
    return;
  }
  const int bytes = bytesPerSample(block.depth);
  const int slot = sizeSlot(block.depth);
  // Without a mask, adjacent samples are just a run of bytes, whatever channel they belong to: 10
  // pixels of 3 channels of 2 bytes become one plane with rows of 60 bytes.
  if (!block.mask && block.isPacked(block.channels, bytes)) {
    call(mover.plane, mover.planeMask[slot], 0, width * block.channels * bytes, 0, 0, 1);
  } else if (block.isPacked(1, bytes)) {
    call(mover.plane, mover.planeMask[slot], 0, block.mask ? width : width * bytes, a.channelStep,
         b.channelStep, block.channels);
  } else {
    // These kernels count their steps in samples, not bytes: a pixel step of 12 bytes at 4 bytes a
    // sample is passed as 3. The two images may have different steps.
    call(mover.pixel[slot], mover.pixelMask[slot], 0, width, a.pixelStep / bytes,
         b.pixelStep / bytes, block.channels);
  }
}

// One call of zemCopy or zemExchange.
class Transfer {
 public:
  Transfer(const Mover& mover, const ZemImage* src, const ZemImage* dst)
      : mover_{mover}, report_{mover.report}, src_{src}, dst_{dst} {}

  // Makes the checks and the mask. False if the call ends here.
  bool prepare() {
    // The headers are checked first because reportMismatches() reads the fields of both images.
    if (!checkHeaders(report_, {src_, dst_})) return false;
    reportMismatches();
    // reportMismatches() returns nothing, so its findings show only as a pending error. An image
    // paired with itself also ends here, with no error and no work.
    if (errorPending() || src_ == dst_ || !checkAccess(report_, {src_, dst_})) return false;
    size_ = commonMaskedSize({src_, dst_});
    return !size_.empty() && report_.require(mask_.combine({src_->maskROI, dst_->maskROI}, size_),
                                             ZEM_ERR_NESTED, "");
  }

  Size size() const { return size_; }
  ZemImage* mask() const { return mask_.image(); }

  void run() {
    if (src_->tileInfo && dst_->tileInfo) {
      // The pieces follow the destination's tiles. The source's tiles may cut the same area
      // elsewhere, so moveBetweenTiles() reads each piece into a copy first.
      forEachPiece(size_, gridOf(*dst_), [&](Rect piece) { return moveBetweenTiles(piece); });
    } else {
      moveDirectly();
    }
  }

 private:
  // Compares addresses, so this holds only while mover_ refers to kExchange itself and not to a
  // copy of it.
  bool exchanges() const { return &mover_ == &kExchange; }

  // Unlike most operations, these two report every mismatch.
  void reportMismatches() const {
    // Two images of one channel may differ in data order, as they have nothing to interleave. If
    // either has more channels, the orders must agree.
    const bool orderMatters =
        src_->depth != ZEM_DEPTH_1U && (src_->nChannels != 1 || dst_->nChannels != 1);
    if (src_->depth != dst_->depth) report_(ZEM_ERR_BAD_ARG, "srcImage->depth != dstImage->depth");
    if (src_->origin != dst_->origin) {
      report_(ZEM_ERR_BAD_ARG, "srcImage->origin != dstImage->origin");
    }
    if (orderMatters && src_->dataOrder != dst_->dataOrder) {
      report_(ZEM_ERR_BAD_ARG, "srcImage->dataOrder != dstImage->dataOrder");
    }
  }

  // After a failure, even a callback's, the walk goes on but moves nothing more.
  void movePiece(const Mover& mover, Rect piece, View a, View b) const {
    if (errorPending()) return;
    const int channels = processedChannels(*src_);
    // Compared for each piece, not in prepare(), so an empty area never gets this far.
    if (channels != processedChannels(*dst_)) {
      return report_(ZEM_ERR_BAD_ARG,
                     "Number of processed channels of srcImage != "
                     "Number of processed channels of dstImage");
    }
    moveBlock(mover,
              {src_->depth, piece.size(), channels, a, a, b, mask_.view().at(piece.origin())});
  }

  // At most one image is tiled.
  void moveDirectly() const {
    // An exchange also stores into the source, so its tiles must be opened for writing.
    Operand src{*src_, exchanges() ? ZEM_TILE_WRITE : ZEM_TILE_READ};
    Operand dst{*dst_, ZEM_TILE_WRITE};
    const TileFault fault = walkInStep(size_, std::array{&src, &dst}, [&](Rect piece) {
      movePiece(mover_, piece, src.view(piece.origin()), dst.view(piece.origin()));
    });
    if (!fault) return;
    // Only a copy merely reads its source. In an exchange a missing tile of either image counts as
    // one that could not be written.
    const bool reading = fault.operand == &src && !exchanges();
    report_(reading ? kNoTileToRead : kNoTileToWrite);
  }

  // One piece of a destination tile, against a copy of the source's pixels.
  bool moveBetweenTiles(Rect piece) const {
    Operand dst{*dst_, ZEM_TILE_WRITE};
    if (!report_.require(dst.reach(piece.origin()), kNoTileToWrite)) return false;
    BorderedRect copy;
    // Pieces count from the region's origin, but the read takes image coordinates: with a region
    // at (16, 8), the piece at (32, 0) is read from (48, 8).
    const bool read =
        copy.read(*src_, rectAt(regionOf(*src_).origin() + piece.origin(), piece.size()));
    if (!report_.require(read && !errorPending(), ZEM_ERR_NESTED, "")) return false;

    const View copyView = copy.view().channel(firstChannel(*src_));
    movePiece(mover_, piece, copyView, dst.view(piece.origin()));
    dst.release();
    if (!exchanges()) return true;
    // So far an exchange has put the destination's old samples into the copy only; the source
    // receives them here.
    if (!errorPending()) writeBack(piece, copyView);
    return report_.require(!errorPending(), ZEM_ERR_NESTED, "");
  }

  // The copy still has the source's own values wherever the mask is 0, so it goes back whole.
  void writeBack(Rect piece, View copy) const {
    // The grid is shifted to where the piece lies in the source, so that parts end at its tile
    // borders: with tiles 64 wide and a piece starting at column 48, the first part is at most 16
    // wide.
    const TileGrid grid{tileSizeOf(*src_), regionOf(*src_).origin() + piece.origin()};
    forEachPiece(piece.size(), grid, [&](Rect part) {
      Operand src{*src_, ZEM_TILE_WRITE};
      const Point at = piece.origin() + part.origin();
      // Reported in zemCopy's name; moveBetweenTiles() then adds the nested error for zemExchange.
      if (!kCopy.report.require(src.reach(at), kNoTileToWrite)) return false;
      const View from = copy.at(part.origin());
      moveBlock(kCopy,
                {src_->depth, part.size(), processedChannels(*src_), from, from, src.view(at), {}});
      return true;
    });
  }

  const Mover& mover_;
  const Reporter& report_;
  const ZemImage* src_;
  const ZemImage* dst_;
  Size size_;
  CombinedMask mask_;
};

// dst = (dst AND NOT mask) OR (src AND mask), from operations that each walk their own tiles.
void copyMaskedBits(ZemImage* src, ZemImage* dst, const ZemImage* mask, Size size) {
  // The steps below overwrite the work mask, so it has to be a copy even when a single mask was
  // given.
  CombinedMask selected;
  if (!selected.combine({mask}, size, CombinedMask::kCopyLone)) return;
  ZemImage* const work = selected.image();
  const ScopedValue srcMask{src->maskROI, nullptr};
  const ScopedValue dstMask{dst->maskROI, work};
  // The clearing must come first, while the work mask is still whole. With mask 1100, src 1010 and
  // dst 0110, it leaves dst 0010, the AND makes the work mask 1000, and the OR gives 1010. Had the
  // AND come first, the second bit of dst would have stayed set.
  zemSet(dst, 0);
  zemAnd(src, work, work);
  // After a failure the work mask need not hold the source's bits.
  if (!errorPending()) zemOr(dst, work, dst);
  if (errorPending()) kCopy.report(ZEM_ERR_NESTED, "");
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemCopy(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  Transfer transfer{kCopy, srcImage, dstImage};
  if (!transfer.prepare()) return;
  // kCopy has no masked kernel for bits, so run() must not see this case. The const is cast away
  // because copyMaskedBits() takes the mask off the source for a while; it does not write the
  // source's samples.
  if (transfer.mask() && dstImage->depth == ZEM_DEPTH_1U) {
    return copyMaskedBits(const_cast<ZemImage*>(srcImage), dstImage, transfer.mask(),
                          transfer.size());
  }
  transfer.run();
}

void zemExchange(ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  Transfer transfer{kExchange, srcImage, dstImage};
  if (transfer.prepare()) transfer.run();
}
