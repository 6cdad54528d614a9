// Applying a caller's function to an image: the checks, and the walk over both images' tiles.
#include "processors.h"
#include "tiles.h"

namespace zem {
namespace {

constexpr char kModule[] = "zemcb";

// The operation that was entered last.
const char* CurFuncName = "";

Reporter reporter() { return {CurFuncName, kModule}; }

void reportIf(bool fails, int status, const char* message, int line = __builtin_LINE()) {
  if (fails) reporter()(status, message, line);
}

// ---- Checks. Each step reports all that it finds, and then looks at the status. ----

bool badImgPixel2(const ZemImage* src, const ZemImage* dst, bool hasFunction) {
  if (!checkHeaders(reporter(), {src, dst})) return true;
  reportIf(src->origin != dst->origin, ZEM_ERR_BAD_ORIGIN, "srcImage->origin != dstImage->origin");
  reportIf(src->dataOrder != dst->dataOrder, ZEM_ERR_BAD_ORDER,
           "srcImage->dataOrder != dstImage->dataOrder");
  reportIf(!hasFunction, ZEM_ERR_BAD_ARG, "cbFunc == NULL");
  return errorPending();
}

void checkChannels(const ZemImage& src, const ZemImage& dst) {
  const int srcCount = processedChannels(src), dstCount = processedChannels(dst);
  if (coiOf(src) != 0 && coiOf(dst) != 0) return;
  if (coiOf(src) != 0) {
    reportIf(dstCount != 1, ZEM_ERR_BAD_COI, "srcImage->roi->coi > 0 && dstImage->roi->coi == 0");
  } else if (coiOf(dst) != 0) {
    reportIf(srcCount != 1, ZEM_ERR_BAD_COI, "dstImage->roi->coi > 0 && srcImage->roi->coi == 0");
  } else {
    reportIf(srcCount != dstCount, ZEM_ERR_BAD_CHANNELS,
             "srcImage->nChannels != dstImage->nChannels");
    reportIf(dstCount == 0, ZEM_ERR_BAD_CHANNELS, "nChannels == 0");
  }
}

bool badImg2(const ZemImage* src, const ZemImage* dst, bool hasFunction) {
  if (badImgPixel2(src, dst, hasFunction)) return true;
  reportIf(src->depth != dst->depth, ZEM_ERR_BAD_DEPTH, "srcImage->depth != dstImage->depth");
  checkChannels(*src, *dst);
  return errorPending();
}

void refuseBits(const ZemImage& src, const ZemImage& dst) {
  reportIf(src.depth == ZEM_DEPTH_1U || dst.depth == ZEM_DEPTH_1U, ZEM_ERR_BAD_DEPTH,
           "depth == ZEM_DEPTH_1U");
}

// The region cut at the right and bottom edges only, since a negative offset has its own report.
Size roomOf(const ZemImage& image) {
  if (!image.roi) return sizeOf(image);
  return smallest(rectOf(*image.roi).size(),
                  {saturate<int>(int64_t{image.width} - image.roi->xOffset),
                   saturate<int>(int64_t{image.height} - image.roi->yOffset)});
}

// The common size. Once it is empty, it is reported for each record that follows.
Size getRoiSize(const ZemImage& src, const ZemImage& dst) {
  Size size = kUnlimited;
  for (const ZemImage* image :
       std::initializer_list<const ZemImage*>{src.maskROI, &src, dst.maskROI, &dst}) {
    if (!image) continue;
    size = smallest(size, roomOf(*image));
    reportIf(size.width <= 0, ZEM_ERR_BAD_ROI, "width <= 0");
    reportIf(size.height <= 0, ZEM_ERR_BAD_ROI, "height <= 0");
  }
  return size;
}

// ---- The walk: the destination's tiles outside, the source's inside. ----

struct TileMessages {
  const char* failed;
  const char* noData;
  const char* notReleased;
};

constexpr TileMessages kSrcMessages{"srcImage->tileInfo->callBack: can't open tile to read",
                                    "srcImage->tileInfo->tileData == NULL: can't open tile to read",
                                    "srcImage->tileInfo->callBack: can't release tile"};
constexpr TileMessages kDstMessages{
    "dstImage->tileInfo->callBack: can't open tile to write",
    "dstImage->tileInfo->tileData == NULL: can't open tile to write",
    "dstImage->tileInfo->callBack: can't release tile"};

// Visits the pieces of `area` along the operand's tiles, each requested and released on its own.
// False after a report.
bool walkTiles(Operand& operand, const TileMessages& messages, Rect area,
               FunctionRef<bool(Rect)> visit) {
  if (!operand.tiled()) return visit(area);
  const TileGrid grid{operand.grid().tile, operand.grid().origin + area.origin()};
  return forEachPiece(area.size(), grid, [&](Rect part) {
    const Rect piece = rectAt(area.origin() + part.origin(), part.size());
    const bool hasData = operand.reach(piece.origin());
    if (!reporter().require(zemGetErrStatus() == ZEM_OK, ZEM_ERR_NESTED, messages.failed)) {
      operand.tile().abandon();
      return false;
    }
    if (!reporter().require(hasData, ZEM_ERR_INTERNAL, messages.noData)) return false;
    const bool done = visit(piece);
    operand.release();
    return done &&
           reporter().require(zemGetErrStatus() == ZEM_OK, ZEM_ERR_NESTED, messages.notReleased);
  });
}

enum class Unit { kSample, kPixel };

void processImages(const ZemImage& src, const ZemImage& dst, Unit unit,
                   FunctionRef<Fault(const Block&)> processor) {
  const Size size = getRoiSize(src, dst);
  const unsigned uses = unit == Unit::kSample ? kUsesAll : kUsesAll & ~kUsesCoi;
  if (errorPending() || !checkAccess(reporter(), {&src, &dst}, uses)) return;
  CombinedMask mask;
  if (!mask.combine({src.maskROI, dst.maskROI}, size)) {
    return reporter()(ZEM_ERR_NESTED, "while mask creating");
  }

  Operand to{dst, ZEM_TILE_WRITE}, separateSource{src, ZEM_TILE_READ};
  Operand& from = &src == &dst ? to : separateSource;
  const auto processData = [&](Rect piece) {
    const auto viewOf = [&](const Operand& operand) {
      return unit == Unit::kSample ? operand.view(piece.origin())
                                   : operand.pixelView(piece.origin());
    };
    const Fault fault = processor({dst.depth, piece.size(), processedChannels(dst), viewOf(from),
                                   viewOf(from), viewOf(to), mask.view().at(piece.origin())});
    return reporter().require(!fault, fault);
  };
  walkTiles(to, kDstMessages, rectAt({}, size), [&](Rect piece) {
    return &from == &to ? processData(piece) : walkTiles(from, kSrcMessages, piece, processData);
  });
}

}  // namespace
}  // namespace zem

using namespace zem;

// These entries leave the caller's x87 precision in force: their own arithmetic is conversions,
// which it cannot change, and the caller's function, called for every sample, then runs under the
// caller's word without two changes of it each time.
void zemUserProcess(ZemImage* srcImage, ZemImage* dstImage, ZemUserFunc cbFunc) {
  CurFuncName = "zemUserProcess";
  if (badImg2(srcImage, dstImage, cbFunc != nullptr)) return;
  refuseBits(*srcImage, *dstImage);
  reportIf(dstImage->depth == ZEM_DEPTH_32F, ZEM_ERR_BAD_DEPTH, "depth == ZEM_DEPTH_32F");
  if (errorPending()) return;
  processImages(*srcImage, *dstImage, Unit::kSample, [&](const Block& block) {
    process(block, isPlanar(*dstImage), cbFunc);
    return Fault{};
  });
}

void zemUserProcessFP(ZemImage* srcImage, ZemImage* dstImage, ZemUserFuncFP cbFunc) {
  CurFuncName = "zemUserProcessFP";
  if (badImg2(srcImage, dstImage, cbFunc != nullptr)) return;
  refuseBits(*srcImage, *dstImage);
  if (errorPending()) return;
  processImages(*srcImage, *dstImage, Unit::kSample, [&](const Block& block) {
    processFP(block, isPlanar(*dstImage), cbFunc);
    return Fault{};
  });
}

void zemUserProcessPixel(ZemImage* srcImage, ZemImage* dstImage, ZemUserFuncPixel cbFunc) {
  CurFuncName = "zemUserProcessPixel";
  if (badImgPixel2(srcImage, dstImage, cbFunc != nullptr)) return;
  // A refusal ends the call only after the size has been checked too.
  refuseBits(*srcImage, *dstImage);
  processImages(*srcImage, *dstImage, Unit::kPixel, [&](const Block& block) {
    return processPixel(block, *srcImage, *dstImage, cbFunc);
  });
}
