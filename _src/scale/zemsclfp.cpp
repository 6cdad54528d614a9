// Converting between integer and float images: the checks and the tile walk.
#include <array>

#include "scaling.h"
#include "tiles.h"
#include "x87control.h"
#include "zem/scale.h"

namespace zem {
namespace {

constexpr Reporter report{"zemScaleFP", "zemsclfp"};

// The message with which to refuse these arguments, or null.
const char* findRefusal(const ZemImage& src, const ZemImage& dst, float minVal, float maxVal) {
  const bool fromFloat = src.depth == ZEM_DEPTH_32F, toFloat = dst.depth == ZEM_DEPTH_32F;
  if (!fromFloat && !toFloat) return "((srcImage->depth != 32)&& (dstImage->depth != 32))";
  if (fromFloat && toFloat) return "((srcImage->depth == 32)&& (dstImage->depth == 32))";
  if (src.depth == ZEM_DEPTH_1U || dst.depth == ZEM_DEPTH_1U) {
    return "((srcImage->depth == 1)|| (dstImage->depth == 1))";
  }
  if (src.dataOrder != dst.dataOrder && src.nChannels != 1 && dst.nChannels != 1) {
    return "((srcImage->dataOrder != dstImage->dataOrder)&& "
           "((srcImage->nChannels != 1)&&(dstImage->nChannels != 1)))";
  }
  if (src.origin != dst.origin) return "(srcImage->origin != dstImage->origin)";
  return maxVal > minVal ? nullptr : "((maxVal - minVal) <= 0.0f)";
}

// Brings a pixel in reach; false if the walk must stop.
bool reach(Operand& operand, Point offset, const char* noDataMessage) {
  if (operand.inReach(offset)) return true;
  operand.release();
  const bool wasPending = errorPending();
  if (!report.require(operand.reach(offset), ZEM_ERR_BAD_ARG, noDataMessage)) return false;
  // A tile counts as not delivered if the callback itself reported a failure.
  if (errorPending() && !wasPending) operand.tile().abandon();
  return !errorPending();
}

int ownScaleFP(const ZemImage& src, const ZemImage& dst, float minVal, float maxVal) {
  const int channels = processedChannels(src);
  if (channels != processedChannels(dst))
    return report.status(ZEM_ERR_BAD_ARG, "(buf[3] != buf[4])");
  if (!checkAccess(report, {&src, &dst}, kUsesAllButMask)) return ZEM_ERR_BAD_ARG;
  const Scaling scaling = scalingFor(src.depth, dst.depth, minVal, maxVal);

  // In this order, so that the destination's last tile is released first.
  Operand from{src, ZEM_TILE_READ, !src.imageData};
  Operand to{dst, ZEM_TILE_WRITE, !dst.imageData};
  const std::array grids{from.grid(), to.grid()};
  const bool done = forEachPiece(commonSize({&src, &dst}), grids, [&](Rect piece) {
    const Point start = piece.origin();
    if (!reach(to, start, kTileFault<"dstImage", TileDataTest::kIsNull>.message) ||
        !reach(from, start, kTileFault<"srcImage", TileDataTest::kIsNull>.message)) {
      return false;
    }
    // In full precision, which the tiles' callbacks never see.
    const SavedControlWord control;
    control.useExtendedPrecision();
    scaleBlock(scaling, {from.view(start), to.view(start), piece.size(), channels});
    return true;
  });
  return done ? ZEM_OK : ZEM_ERR_NO_MEMORY;
}

}  // namespace
}  // namespace zem

using namespace zem;

int zemScaleFP(ZemImage* srcImage, ZemImage* dstImage, float minVal, float maxVal) {
  const FullPrecision precision;
  if (!checkHeaders(report, {srcImage, dstImage})) return ZEM_ERR_BAD_ARG;
  if (const char* refusal = findRefusal(*srcImage, *dstImage, minVal, maxVal)) {
    return report.status(ZEM_ERR_BAD_ARG, refusal);
  }
  const auto isOnlyAlpha = [](const ZemImage& image) {
    return coiOf(image) == 0 && processedChannels(image) == 0;
  };
  if (isOnlyAlpha(*srcImage) || isOnlyAlpha(*dstImage)) return ZEM_OK;
  return ownScaleFP(*srcImage, *dstImage, minVal, maxVal);
}
