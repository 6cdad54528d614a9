// zemThreshold: its checks, its mask and its walk over tiles.
#include <array>

#include "thresholdrows.h"
#include "tiles.h"
#include "x87control.h"
#include "zem/statistics.h"

namespace zem {
namespace {

// Thresholds a source image into a destination, which may be the same image. zemThreshold rejects
// unusable arguments, finds the common size and, if either image has a mask, combines the masks
// first. ownThreshold then cuts the area into pieces, has ThresholdTiles bring the tiles of each
// piece into reach and hands the piece to thresholdBlock. The result is a status, and the first
// failure ends the walk with the earlier pieces already written.
constexpr Reporter report{"zemThreshold", "_src/zemthres"};

struct RangeMessages {
  int depth;
  const char* above;
  const char* below;
};

// A depth without a row here gets no range check.
constexpr RangeMessages kRangeMessages[] = {
    {ZEM_DEPTH_8S, "((srcImage->depth == (0x80000000| 8)) && (Threshold > 127))",
     "((srcImage->depth == (0x80000000| 8)) && (Threshold < -128))"},
    {ZEM_DEPTH_8U, "((srcImage->depth == 8) && (Threshold > 255))",
     "((srcImage->depth == 8) && (Threshold < 0))"},
    {ZEM_DEPTH_16S, "((srcImage->depth == (0x80000000|16)) && (Threshold > 32767))",
     "((srcImage->depth == (0x80000000|16)) && (Threshold < -32768))"},
    {ZEM_DEPTH_16U, "((srcImage->depth == 16) && (Threshold > 65535))",
     "((srcImage->depth == 16) && (Threshold < 0))"}};

// Null if all is well.
const char* findBadArgument(const ZemImage& src, const ZemImage& dst, int threshold) {
  if (src.depth == ZEM_DEPTH_32F) return "(srcImage->depth == 32)";
  if (dst.depth == ZEM_DEPTH_32F) return "(dstImage->depth == 32)";
  if (src.depth == ZEM_DEPTH_1U) return "(srcImage->depth == 1)";
  // With a single channel on either side the data order makes no difference, so only two images of
  // several channels must agree.
  if (src.dataOrder != dst.dataOrder && src.nChannels != 1 && dst.nChannels != 1) {
    return "((srcImage->dataOrder != dstImage->dataOrder)&& "
           "((srcImage->nChannels != 1)&&(dstImage->nChannels != 1)))";
  }
  if (src.origin != dst.origin) return "(srcImage->origin != dstImage->origin)";
  if (src.maskROI && src.maskROI->origin != src.origin) {
    return "(srcImage->origin != srcImage->maskROI->origin)";
  }
  if (dst.maskROI && dst.maskROI->origin != dst.origin) {
    return "(dstImage->origin != dstImage->maskROI->origin)";
  }
  // A threshold is out of range exactly when saturation changes it. For 8U, 300 becomes 255 and is
  // above; -5 becomes 0 and is below.
  const int nearest = saturateToDepth(threshold, src.depth);
  for (const auto& [depth, above, below] : kRangeMessages) {
    if (depth == src.depth && threshold != nearest) return threshold > nearest ? above : below;
  }
  return nullptr;
}

// Holds each image's tile until a piece lies in another one, even from one band to the next.
class ThresholdTiles {
 public:
  // In place is decided by the address of the header, so two headers over the same pixels count as
  // two images.
  ThresholdTiles(const ZemImage& src, ZemImage& dst)
      : src_{src, ZEM_TILE_READ, !src.imageData},
        dst_{dst, ZEM_TILE_WRITE, !dst.imageData},
        source_{&src == &dst ? dst_ : src_} {}

  // A view covers one tile, so no piece may cross a tile edge in either image; the walk therefore
  // needs both grids.
  std::array<TileGrid, 2> grids() const { return {src_.grid(), dst_.grid()}; }
  // Valid only after reach() has succeeded for the same point.
  View src(Point at) const { return source_.view(at); }
  View dst(Point at) const { return dst_.view(at); }

  // 0, or the status that ends the call. A callback may deliver its tile and still report a
  // failure; that is heeded after every request but the first for the destination.
  int reach(Point at) {
    // Both flags must be taken before the calls to reach below, which change what is in reach.
    const bool newSrc = !source_.inReach(at);
    const bool laterDst = !dst_.inReach(at) && at != Point{};
    if (!dst_.reach(at)) {
      return report.status(kTileFault<"dstImage", TileDataTest::kIsNull>);
    }
    if (laterDst && errorPending()) return zemGetErrStatus();
    if (!source_.reach(at)) {
      return report.status(kTileFault<"srcImage", TileDataTest::kIsNull>);
    }
    return newSrc && errorPending() ? zemGetErrStatus() : ZEM_OK;
  }

 private:
  Operand src_;  // declared first, so that it is released last
  Operand dst_;
  Operand& source_;  // in place, the tile being written
};

int ownThreshold(const ZemImage& src, ZemImage& dst, int threshold, Size size, MaskView mask) {
  // A 1-bit image in pixel order has only one channel to address.
  const int channels = dst.depth == ZEM_DEPTH_1U && !isPlanar(dst) ? 1 : processedChannels(dst);
  ThresholdTiles tiles{src, dst};
  // Set inside the lambda, whose own result only tells the walk whether to go on.
  int status = ZEM_OK;
  forEachPiece(size, tiles.grids(), [&](Rect piece) {
    const Point at = piece.origin();
    status = tiles.reach(at);
    if (status != ZEM_OK) return false;
    thresholdBlock({src.depth, dst.depth, piece.size(), channels, tiles.src(at), tiles.dst(at),
                    mask.at(at), threshold});
    return true;
  });
  return status;
}

int ownThresholdMask(const ZemImage& src, ZemImage& dst, int threshold, Size size) {
  // An error left pending by earlier work ends a masked call before any mask is combined.
  if (errorPending()) return zemGetErrStatus();
  CombinedMask mask;
  if (!mask.combine({src.maskROI, dst.maskROI}, size)) {
    return report.status(ZEM_ERR_BAD_ARG,
                         mask.lackedPixels() ? "(msk->imageData == NULL)" : "(msk == NULL)");
  }
  // The view refers to the local mask, which lives until the walk is over.
  return ownThreshold(src, dst, threshold, size, mask.view());
}

}  // namespace
}  // namespace zem

using namespace zem;

int zemThreshold(const ZemImage* srcImage, ZemImage* dstImage, int threshold) {
  const FullPrecision precision;
  // Must come first, as findBadArgument reads fields of both images.
  if (!checkHeaders(report, {srcImage, dstImage})) return zemGetErrStatus();
  if (const char* message = findBadArgument(*srcImage, *dstImage, threshold)) {
    return report.status(ZEM_ERR_BAD_ARG, message);
  }
  // Nothing to do is a success, and it is tested before the counts are compared: 0 channels
  // against 3 returns ZEM_OK.
  if (processedChannels(*srcImage) == 0 || processedChannels(*dstImage) == 0) return ZEM_OK;
  if (processedChannels(*srcImage) != processedChannels(*dstImage)) {
    return report.status(ZEM_ERR_BAD_ARG, "(srcChannels != dstChannels)");
  }
  if (!checkAccess(report, {srcImage, dstImage})) return zemGetErrStatus();

  const Size size = commonMaskedSize({srcImage, dstImage});
  if (size.empty()) return ZEM_OK;
  if (srcImage->maskROI || dstImage->maskROI) {
    return ownThresholdMask(*srcImage, *dstImage, threshold, size);
  }
  // The empty view stands for no mask.
  return ownThreshold(*srcImage, *dstImage, threshold, size, {});
}
