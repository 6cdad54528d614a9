// The walks that hand images to the kernels that count and map levels.
#include "levelwalks.h"

#include <array>

#include "levelkernels.h"
#include "masks.h"
#include "tiles.h"

namespace zem {
namespace {

// For a failure inside a call made on the way, such as combining masks or copying source tiles; it
// carries no message of its own.
constexpr Fault kNestedFailure{ZEM_ERR_NESTED, ""};

// The kernels for one sample size and one layout. The masked forms take three more arguments at
// the end: the mask's bytes, its row step and the bit it starts at.
struct LevelKernels {
  OwnHisto* count;
  OwnHistoMask* countMasked;
  OwnMapImage* map;
  OwnMapImageMask* mapMasked;
};

// By sizeSlot.
constexpr LevelKernels kPlaneKernels[] = {
    {ownComputeHisto8u1, ownComputeHisto8u1_Mask, ownMapImage8u1, ownMapImage8u1_Mask},
    {ownComputeHisto16u1, ownComputeHisto16u1_Mask, ownMapImage16u1, ownMapImage16u1_Mask}};
constexpr LevelKernels kPixelKernels[] = {
    {ownComputeHisto8u2, ownComputeHisto8u2_Mask, ownMapImage8u2, ownMapImage8u2_Mask},
    {ownComputeHisto16u2, ownComputeHisto16u2_Mask, ownMapImage16u2, ownMapImage16u2_Mask}};

// A single interleaved channel counts as a plane, so it gets the plane kernels.
bool liesInPlanes(const ZemImage& image) { return isPlanar(image) || image.nChannels == 1; }

const LevelKernels& kernelsFor(int depth, bool planes) {
  return (planes ? kPlaneKernels : kPixelKernels)[sizeSlot(depth)];
}

// Counts wrap like those of the kernels; only a tiled image has pixels enough for that.
void addCount(int& count, int64_t more) { count = static_cast<int>(count + more); }

// The masked kernel reports zeros and ones, but the plain one returns only the ones, so the zeros
// come from the area: 40 pixels with 15 ones leave 25. The area is formed in 64 bits so that the
// multiplication cannot overflow.
void countBits(View view, Size size, MaskView mask, int* counts) {
  const int step = int(view.rowStep);
  int zeros = 0, ones = 0;
  if (mask) {
    ownComputeHisto1u_Mask(view.data, size.height, size.width, step, view.bit, mask.first.bytes,
                           int(mask.rowStep), mask.first.bit, &zeros, &ones);
  } else {
    ones = ownComputeHisto1u(view.data, size.height, size.width, step, view.bit);
    addCount(zeros, int64_t{size.height} * size.width - ones);
  }
  // Added, not assigned, because a tiled image arrives in several pieces. Nothing in this walk
  // clears the counts, so they must be set before ownHist is called.
  addCount(counts[0], zeros);
  addCount(counts[1], ones);
}

void countPiece(const ZemImage& image, View view, Size size, MaskView mask, int* counts) {
  const int nProc = processedChannels(image);
  if (image.depth == ZEM_DEPTH_1U) {
    // Each plane has its own run of levelCount entries, so plane c starts at c * levelCount.
    for (int c = 0; c < std::min(nProc, planeCount(image)); ++c) {
      countBits(view.channel(c), size, mask, counts + c * levelCount(image));
    }
    return;
  }
  const LevelKernels& kernels = kernelsFor(image.depth, liesInPlanes(image));
  const int step = int(view.rowStep);
  // The meaning of the spacing depends on the layout: the step from plane to plane, or the number
  // of channels in a pixel, including those not processed.
  const int spacing = liesInPlanes(image) ? int(view.channelStep) : image.nChannels;
  if (!mask) return kernels.count(view.data, size.height, size.width, step, spacing, nProc, counts);
  kernels.countMasked(view.data, size.height, size.width, step, spacing, nProc, counts,
                      mask.first.bytes, int(mask.rowStep), mask.first.bit);
}

// Maps an image piece by piece along the tiles of the destination or, if it has none, the source.
class MapWalk {
 public:
  MapWalk(const ZemImage& src, ZemImage& dst, MaskView mask, const void* map)
      : src_{src, ZEM_TILE_READ}, dst_{dst, ZEM_TILE_WRITE}, mask_{mask}, map_{map} {}

  // The fault is kept outside the lambda because the walk itself only learns whether to go on. The
  // first fault stops it, and pieces already mapped stay written.
  Fault run(Size size) {
    Fault fault;
    forEachPiece(size, dst_.tiled() ? dst_.grid() : src_.grid(), [&](Rect piece) {
      fault = visit(piece);
      return !fault;
    });
    return fault;
  }

 private:
  // The destination is reached first, since its view also serves as the source when an image is
  // mapped onto itself. That case is recognised by the address of the header, so two headers over
  // the same pixels do not count as one image.
  Fault visit(Rect piece) {
    const ZemImage& image = src_.image();
    const Point at = piece.origin();
    if (!dst_.reach(at)) return kNoTileToWrite;
    if (&image == &dst_.image()) {
      mapPiece(dst_.view(at), piece);
    } else if (src_.tiled() && dst_.tiled()) {
      // Pieces follow the destination's tiles, so one piece may cross several tiles of the source.
      // It is therefore gathered into a copy first. If at most one image is tiled, the grid is
      // that image's own and a direct view is enough.
      BorderedRect copy;
      // Piece positions count from the region's corner, while the copy is read in the image's
      // coordinates, so the region's origin is added.
      const Rect rect = rectAt(regionOf(image).origin() + at, piece.size());
      // An error may be pending even when the read reports success, so both are checked before
      // anything is mapped.
      if (!copy.read(image, rect) || errorPending()) return kNestedFailure;
      mapPiece(copy.view().channel(firstChannel(image)), piece);
    } else {
      if (!src_.reach(at)) return kNoTileToRead;
      mapPiece(src_.view(at), piece);
    }
    return {};
  }

  void mapPiece(View src, Rect piece) const {
    const View dst = dst_.view(piece.origin());
    const MaskView mask = mask_.at(piece.origin());
    // Both images must lie in planes for the plane kernels; the kernels are picked by the source's
    // depth alone.
    const bool planes = liesInPlanes(src_.image()) && liesInPlanes(dst_.image());
    const LevelKernels& kernels = kernelsFor(src_.image().depth, planes);
    const int srcSpacing = planes ? int(src.channelStep) : src_.image().nChannels;
    const int dstSpacing = planes ? int(dst.channelStep) : dst_.image().nChannels;
    const int nProc = processedChannels(src_.image());
    if (!mask) {
      return kernels.map(src.data, dst.data, piece.height, piece.width, int(src.rowStep),
                         int(dst.rowStep), srcSpacing, dstSpacing, nProc, map_);
    }
    kernels.mapMasked(src.data, dst.data, piece.height, piece.width, int(src.rowStep),
                      int(dst.rowStep), srcSpacing, dstSpacing, nProc, map_, mask.first.bytes,
                      int(mask.rowStep), mask.first.bit);
  }

  // Members are destroyed in reverse order, so the destination's operand goes before the source's.
  // Swapping these two lines would change the order in which their last tiles are released.
  Operand src_;
  Operand dst_;
  MaskView mask_;
  const void* map_;
};

}  // namespace

// An empty common size is a success that leaves the counts untouched. Any tile fault during the
// walk is reported as a missing source tile.
Fault ownHist(const ZemImage& image, int* counts) {
  const Size size = commonMaskedSize({&image});
  if (size.empty()) return {};
  const MaskView mask = viewOfMask(image.maskROI);
  Operand src{image, ZEM_TILE_READ};
  const TileFault fault = walkInStep(size, std::array{&src}, [&](Rect piece) {
    countPiece(image, src.view(piece.origin()), piece.size(), mask.at(piece.origin()), counts);
  });
  return fault ? kNoTileToRead : Fault{};
}

Fault ownMap(const ZemImage& srcImage, ZemImage& dstImage, const void* map) {
  const Size size = commonMaskedSize({&srcImage, &dstImage});
  if (size.empty()) return {};
  // Must outlive the walk, which holds only a view of it. The masks of both images are combined
  // here, so MapWalk deals with a single mask.
  CombinedMask mask;
  if (!mask.combine({srcImage.maskROI, dstImage.maskROI}, size)) return kNestedFailure;
  return MapWalk{srcImage, dstImage, mask.view(), map}.run(size);
}

}  // namespace zem
