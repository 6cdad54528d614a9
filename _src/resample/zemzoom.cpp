// The frame of the resize engine: its checks, and its walk over tiles.
#include <cmath>

#include "routines.h"
#include "tiles.h"
#include "x87control.h"
#include "zoom.h"

namespace zem::resample {
namespace {

// An image in memory is filled from a tiled one in blocks of this size.
constexpr Size kBlock{64, 64};

// Every condition but the last is tested and reported even after a failure. The test for one and
// the same image comes only when no error is pending.
bool checkArguments(const ZemImage& src, const ZemImage& dst, Size to, Size from,
                    int interpolation) {
  // The default argument takes the line of each call, so a report points at the failed condition
  // and not at this lambda.
  const auto require = [](bool holds, const char* message, int line = __builtin_LINE()) {
    kZoomReport.require(holds, ZEM_ERR_BAD_ARG, message, line);
  };
  require(isSamplingCode(interpolation), kBadSamplingCode);
  require(src.depth == dst.depth, "srcImage->depth != dstImage->depth");
  require(isResampledDepth(src.depth),
          "srcImage->depth != ZEM_DEPTH_1U && srcImage->depth != ZEM_DEPTH_8U && "
          "srcImage->depth != ZEM_DEPTH_16U && srcImage->depth != ZEM_DEPTH_32F");
  require(src.dataOrder == dst.dataOrder, "srcImage->dataOrder != dstImage->dataOrder");
  require(to.width > 0 && from.width > 0, "xDst <= 0 || xSrc <= 0");
  require(to.height > 0 && from.height > 0, "yDst <= 0 || ySrc <= 0");
  return !errorPending() && kZoomReport.require(&src != &dst, ZEM_ERR_BAD_ARG, kInPlace);
}

// A copy of a record with a region of its own, so that the caller's records never change.
class Window : NonCopyable {
 public:
  // The copied record points at roi_ within this same object, so a copied Window would point into
  // the old one; hence NonCopyable. Clearing tileInfo makes the record pass for an image in
  // memory, and the caller's mask is dropped until setMask() supplies one with a fitting region.
  Window(const ZemImage& image, Rect region, int coi) : record_{image}, roi_{roiOf(region, coi)} {
    record_.roi = &roi_;
    record_.tileInfo = nullptr;
    record_.maskROI = nullptr;
  }

  void setMask(const ZemImage& mask, Rect region) {
    mask_ = mask;
    maskRoi_ = roiOf(region);
    mask_.roi = &maskRoi_;
    record_.maskROI = &mask_;
  }

  // The pointer is good only as long as the Window lives.
  ZemImage* record() { return &record_; }

 private:
  ZemImage record_;
  ZemROI roi_;
  ZemImage mask_{};
  ZemROI maskRoi_{};
};

// The source pixel under destination pixel `offset`, for a region from `origin` up to `end`.
int pixelUnder(const AxisMap& map, int offset, int origin, int end) {
  // From origin 10, offset 3 at a step of 0.5 lands on 11.5 and gives pixel 11. The cap keeps the
  // last offsets on the region's last pixel.
  return std::min(truncateWithSlack<int>(origin + offset * map.step), end - 1);
}

// One direction of the source of a piece.
struct Reach {
  int pixel;     // under the piece's first one
  double start;  // the position beyond it
  int length;    // of the region that is passed on
  int first;     // the pixels to read from a tiled image
  int count;
};

Reach reachOf(const AxisMap& map, int interpolation, int offset, int length, int origin,
              int extent) {
  const int pixel = pixelUnder(map, offset, origin, extent);
  // What pixelUnder cut off: 11.5 on pixel 11 leaves 0.5. Passing it on keeps neighbouring pieces
  // on one sampling grid.
  const double start = origin + offset * map.step - pixel;
  const int64_t room = extent - pixel;

  // A corner-to-corner step exceeds the ratio when shrinking.
  const double spanned = std::max(length * std::max(map.ratio, 1.0), (length - 1) * map.step + 1);
  // For 64 pixels at a ratio of 2 and a step of 2.02, the spans are 128 and 63 * 2.02 + 1 =
  // 128.26, so own is 129 + 1 = 130. Saturating before the addition in 64 bits avoids overflow.
  const int64_t own = int64_t{saturateTruncated<int>(std::ceil(spanned))} + 1;
  const int taps = tapsOf(interpolation);
  const int after = static_cast<int>(std::min(own + taps / 2, room));
  // Sampling with several taps reads at least one pixel before the piece, and more where the
  // image's end cuts the pixels after it: with 4 taps and 2 pixels left, 2 come from before. Near
  // the start, pixel limits this, down to 0 at the image's edge.
  const int before = taps > 1 ? std::min(std::max(taps - after, 1), pixel) : 0;
  return {pixel, start, saturate<int>(own), pixel - before, before + after};
}

class TiledResize {
 public:
  TiledResize(const ZemImage& src, const ZemImage& dst, int interpolation, AxisMap x, AxisMap y)
      : src_{src}, dst_{dst}, interpolation_{interpolation}, x_{x}, y_{y} {}

  void run(Size size) const {
    // A tiled destination is walked along its own tiles, so each piece lies within one of them.
    const TileGrid grid = dst_.tileInfo ? gridOf(dst_) : TileGrid{kBlock, regionOf(dst_).origin()};
    forEachPiece(size, grid, [&](Rect piece) { return fillPiece(piece); });
  }

 private:
  bool fillPiece(Rect piece) const {
    Point place = regionOf(dst_).origin() + piece.origin();
    HeldTile tile{dst_};
    if (dst_.tileInfo) {
      if (!tile.request(place, ZEM_TILE_WRITE)) {
        kZoomReport(kNoTileToWrite);
        return false;
      }
      // From here on the place counts from the tile's corner, as the target record describes the
      // tile alone.
      place = tile.placeOf(place);
    }
    Window target{tile.held() ? tile.record() : dst_, rectAt(place, piece.size()), coiOf(dst_)};
    if (const ZemImage* mask = dst_.maskROI) {
      // The mask's region moves with the piece, so each destination pixel keeps its own mask bit.
      target.setMask(*mask, rectAt(regionOf(*mask).origin() + piece.origin(), piece.size()));
    }
    return zoomInto(target, piece);
  }

  bool zoomInto(Window& target, Rect piece) const {
    const Point origin = regionOf(src_).origin();
    const Reach x = reachOf(x_, interpolation_, piece.x, piece.width, origin.x, src_.width);
    const Reach y = reachOf(y_, interpolation_, piece.y, piece.height, origin.y, src_.height);
    // Serves a source in memory, which is passed on whole with its region moved to the piece's
    // first pixel.
    Rect region = rectAt({x.pixel, y.pixel}, storedSize(src_));
    BorderedRect copy;
    if (src_.tileInfo) {
      if (!copy.read(src_, {x.first, y.first, x.count, y.count})) {
        const Fault fault = faultOfRead(copy);
        kZoomReport(fault);
      }
      // The pending error status decides whether to go on, not the result of the read itself.
      if (errorPending()) return false;
      // Coordinates now count from the copy's corner: pixel 100 read from 99 on gives 1. The
      // pixels read before it stay in the copy, outside the region, as neighbours for the
      // interpolation.
      region = {x.pixel - x.first, y.pixel - y.first, x.length, y.length};
    }
    Window source{src_.tileInfo ? copy.record() : src_, region, coiOf(src_)};
    if (const ZemImage* mask = src_.maskROI) {
      const Rect bits = regionOf(*mask);
      const Point first{pixelUnder(x_, piece.x, bits.x, bits.x + bits.width),
                        pixelUnder(y_, piece.y, bits.y, bits.y + bits.height)};
      source.setMask(*mask, rectAt(first, bits.size()));
    }
    // Ratios, steps and shifts are those of the whole resize; only the regions and starts belong
    // to the piece.
    ownZoom(source.record(), target.record(), x_.ratio, y_.ratio, interpolation_, x.start, y.start,
            x_.step, y_.step, 0, x_.shift, y_.shift);
    return true;
  }

  const ZemImage& src_;
  const ZemImage& dst_;
  int interpolation_;
  AxisMap x_;
  AxisMap y_;
};

// How much of the destination's region is written.
enum class Extent { kScaledSource, kWhole };

void resize(const ZemImage* srcImage, ZemImage* dstImage, Size to, Size from, int interpolate,
            Extent extent) {
  if (!checkHeaders(kZoomReport, {srcImage, dstImage})) return;
  const ZemImage &src = *srcImage, &dst = *dstImage;
  if (!checkArguments(src, dst, to, from, interpolate)) return;
  if (isOnlyAlpha(src) || isOnlyAlpha(dst) || !checkAccess(kZoomReport, {&src, &dst})) return;
  if (regionOf(src).empty()) return;

  // One-bit images are sampled by nearest neighbour whatever was asked for; for other depths the
  // source's size has a say.
  const int interpolation =
      src.depth == ZEM_DEPTH_1U ? ZEM_INTER_NN : affordableInterpolation(sizeOf(src), interpolate);
  const AxisMap x = mapAxis(to.width, from.width, storedSize(src).width, interpolation);
  const AxisMap y = mapAxis(to.height, from.height, storedSize(src).height, interpolation);
  const bool limited = extent == Extent::kScaledSource;
  if (src.tileInfo || dst.tileInfo) {
    const Size covered = coveredSize(src, dst, x.ratio, y.ratio);
    // An empty covered size is passed on as it is, even for kWhole, so nothing is written then.
    // Otherwise kWhole takes the destination's own size.
    return TiledResize{src, dst, interpolation, x, y}.run(
        limited || covered.empty() ? covered : commonMaskedSize({&dst}));
  }
  // With both images in memory, one call does it all on the caller's records, from start 0 in both
  // directions.
  ownZoom(srcImage, dstImage, x.ratio, y.ratio, interpolation, 0, 0, x.step, y.step, limited,
          x.shift, y.shift);
}

}  // namespace
}  // namespace zem::resample

using namespace zem;
using namespace zem::resample;

void zemZoom(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst, int ySrc,
             int interpolate) {
  const FullPrecision precision;
  // Shrinking in either direction is refused, while equal sides pass. The rest goes through
  // ownResize, so only the scaled source's extent is written.
  if (xDst < xSrc || yDst < ySrc) return kZoomReport(ZEM_ERR_BAD_ARG, "xDst < xSrc || yDst < ySrc");
  ownResize(srcImage, dstImage, xDst, xSrc, yDst, ySrc, interpolate);
}

void zemResize(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst, int ySrc,
               int interpolate) {
  const FullPrecision precision;
  resize(srcImage, dstImage, {xDst, yDst}, {xSrc, ySrc}, interpolate, Extent::kWhole);
}

void ownResize(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst, int ySrc,
               int interpolate) {
  const FullPrecision precision;
  resize(srcImage, dstImage, {xDst, yDst}, {xSrc, ySrc}, interpolate, Extent::kScaledSource);
}

// Checks no pointer, so both images and the outputs must be valid. The height comes before the
// width among the outputs.
int ownLimitsTile(const ZemImage* srcImage, const ZemImage* dstImage, int* height, int* width,
                  int* xInTile, int* yInTile, int* tileHeight, int* tileWidth, int* firstTileX,
                  int* firstTileY, int* tilesX, int* tilesY, double xRatio, double yRatio) {
  const FullPrecision precision;
  const Size size = coveredSize(*srcImage, *dstImage, xRatio, yRatio);
  // An empty size returns 0 and leaves the outputs untouched, so they may be read only after a 1.
  if (size.empty()) return 0;
  *height = size.height;
  *width = size.width;
  ownCalcTiledImageData(dstImage, size.height, size.width, xInTile, yInTile, tileHeight, tileWidth,
                        firstTileX, firstTileY, tilesX, tilesY);
  return 1;
}
