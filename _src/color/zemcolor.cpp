// The frame of the colour conversions, and their entry points.
#include "zem/color.h"

#include "models.h"
#include "pieces.h"
#include "x87control.h"

namespace zem {
namespace {

// Converts images between colour models, either as one block or piece by piece. An entry point
// picks a compatibility check and a worker and hands both to runFrame(), which does the checking
// and decides how the pixels are reached. If neither image is tiled, the worker runs once over the
// common area; otherwise convertPieces() lets PieceCursor lend out destination tiles and reads the
// matching source pixels for each one. The workers get their arguments bundled in a ColorCall.
constexpr char kModule[] = "zemcolor";

using Check = FunctionRef<OwnColorCheck>;
using Worker = FunctionRef<void(const ColorCall&)>;

// The destination, one tile at a time.
class PieceCursor : NonCopyable {
 public:
  explicit PieceCursor(ZemImage& image) : image_{image} {}
  ~PieceCursor() { release(); }

  // False at the end, and for a tile without data.
  bool advance() {
    // The old tile must go back before the next request, because ownget_ctile() overwrites the
    // index_ that release() needs.
    release();
    data_ = ownget_ctile(&image_, &index_.x, &index_.y, &rect_.x, &rect_.y, &rect_.width,
                         &rect_.height, ZEM_TILE_WRITE);
    return data_ != nullptr;
  }

  bool atEnd() const { return rect_.empty(); }
  Rect rect() const { return rect_; }
  void* data() const { return data_; }

 private:
  void release() {
    // After a failed advance() there is nothing to give back. The pointer is not cleared below, so
    // a new caller must overwrite data_ or end the cursor, as advance() and the destructor do.
    if (!data_) return;
    // Reading the source, which may be the same image, has changed this field.
    if (image_.tileInfo) image_.tileInfo->tileData = static_cast<char*>(data_);
    own_free_ctile(&image_, index_.x, index_.y, ZEM_TILE_RELEASE);
  }

  ZemImage& image_;
  Point index_{-1, -1};
  Rect rect_;
  void* data_ = nullptr;
};

// The workers get `layout`, a copy of the source's record, because in place the first piece renames
// the channels of the record itself.
Fault convertPieces(const ZemImage& src, const ZemImage& layout, ZemImage& dst, Worker worker) {
  const int dstRowStep = own_cr_TileWidthStep(&dst);
  // In a tiled destination the plane height is the tile's, not the piece's: a tile of 64 rows
  // passes 64 even if the piece covers only 36 of them.
  const int dstPlaneHeight = dst.tileInfo ? dst.tileInfo->tileHeight : dst.height;
  PieceCursor cursor{dst};
  while (cursor.advance()) {
    const Rect piece = cursor.rect();
    BorderedRect source;
    // An early return still gives the destination tile back, through the cursor's destructor.
    if (!source.read(src, piece)) return kNoSrcRect;
    worker({&layout, &dst, source.record().imageData, cursor.data(), source.record().widthStep,
            piece.height, piece.width, dstRowStep, piece.height, dstPlaneHeight});
  }
  // The loop ends in the same way after the last tile and for a tile without data; only atEnd()
  // tells them apart.
  return cursor.atEnd() ? Fault{} : kNoDstTile;
}

// `mark` is a name that the destination gets before any piece is requested.
void runFrame(const char* name, const ZemImage* src, ZemImage* dst, Check compatible, Worker worker,
              const ModelName* mark = nullptr) {
  const Reporter report{name, kModule};
  // The checks run from left to right and the first failure ends the call, so nothing below sees
  // an unchecked pointer.
  if (!checkHeaders(report, {src, dst}) || !own_check_nulls(src, dst, name) ||
      !compatible(src, dst, name) || !checkAccess(report, {src, dst}, kUsesPixels)) {
    return;
  }
  // The copy has to precede markModel(): in place, src and dst are one record, and the worker
  // would otherwise read the new name as the source's.
  const ZemImage layout = *src;
  if (mark) markModel(*dst, *mark);
  // One tiled image is enough for the other branch, so convertPieces() must also cope with a
  // destination that has no tileInfo. Here the plane heights stay those of the full images, even
  // if the common area is lower.
  if (!src->tileInfo && !dst->tileInfo) {
    const Size size = smallest(sizeOf(*src), sizeOf(*dst));
    worker({&layout, dst, src->imageData, dst->imageData, src->widthStep, size.height, size.width,
            dst->widthStep, src->height, dst->height});
  } else if (const Fault fault = convertPieces(*src, layout, *dst, worker)) {
    report(fault);
  }
}

// Unpacks the bundle in the workers' argument order. Steps and heights are neighbours in the list,
// so a swapped pair could go unnoticed by the compiler.
void callWorker(OwnColorWorker* worker, const ColorCall& c) {
  worker(c.src, c.dst, c.srcData, c.dstData, c.srcRowStep, c.height, c.width, c.dstRowStep,
         c.srcPlaneHeight, c.dstPlaneHeight);
}

void runFromRgb(const char* name, const ZemImage* src, ZemImage* dst, OwnColorWorker* worker) {
  runFrame(name, src, dst, ownColHCompatible, [=](const ColorCall& c) { callWorker(worker, c); });
}

constexpr int kNameLength = sizeof(ModelName) - 1;

void runToRgb(const char* name, const ModelName& model, const ZemImage* src, ZemImage* dst,
              OwnColorWorker* worker) {
  // The pack stands for the source, destination and name that runFrame() passes on; the model and
  // its length follow them. Capture by reference is enough, as the check runs before runFrame()
  // returns.
  const auto compatible = [&](auto... pair) { return ownCompatible(pair..., model, kNameLength); };
  runFrame(name, src, dst, compatible, [=](const ColorCall& c) { callWorker(worker, c); });
}

constexpr ModelName kYuv = "YUV";

// Whether the Opt workers serve these layouts.
bool isPixelsAndPlanes(const ZemImage& rgb, const ZemImage& yuv, const ZemImage& src) {
  // Channel count and depth are tested on the source alone, which is `rgb` in one direction and
  // `yuv` in the other.
  return !isPlanar(rgb) && isPlanar(yuv) && src.nChannels == 3 && src.depth == ZEM_DEPTH_8U;
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemColorToGray(const ZemImage* srcImage, ZemImage* dstImage) {
  // Declared first and held to the end of the scope, so that the checks and the worker all run
  // under it.
  const FullPrecision precision;
  runFrame("zemColorToGray", srcImage, dstImage, ownColGCompatible, [](const ColorCall& c) {
    ownColorToGray(c.src, c.dst, c.srcData, c.dstData, c.srcRowStep, c.height, c.width,
                   c.dstRowStep, c.srcPlaneHeight);
  });
}

void zemGrayToColor(const ZemImage* srcImage, ZemImage* dstImage, float colorArg1, float colorArg2,
                    float colorArg3) {
  const FullPrecision precision;
  runFrame("zemGrayToColor", srcImage, dstImage, ownColCGCompatible, [=](const ColorCall& c) {
    ownGrayToColor(c.src, c.dst, colorArg1, colorArg2, colorArg3, c.srcData, c.dstData,
                   c.srcRowStep, c.height, c.width, c.dstRowStep, c.dstPlaneHeight);
  });
}

void zemRGB2YUV(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  const auto worker = [](const ColorCall& c) {
    // The choice rests on the layout copy in c.src, so it comes out the same for each piece of a
    // call.
    if (!isPixelsAndPlanes(*c.src, *c.dst, *c.src)) return callWorker(ownRGB2YUV, c);
    ownRGB2YUVOpt(c.src, c.srcData, c.dstData, c.srcRowStep, c.height, c.width, c.dstRowStep,
                  c.dstPlaneHeight);
  };
  // The mark is set only once the checks have passed, so they still see the destination's former
  // name.
  runFrame("zemRGB2YUV", srcImage, dstImage, ownRGB2YUVCompatible, worker, &kYuv);
}

void zemYUV2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  const auto compatible = [](auto... pair) {
    return ownYUVCompatible(pair..., kYuv, kNameLength, kYuv, kNameLength);
  };
  runFrame("zemYUV2RGB", srcImage, dstImage, compatible, [](const ColorCall& c) {
    // The destination is the RGB side here, hence the swapped arguments.
    if (!isPixelsAndPlanes(*c.dst, *c.src, *c.src)) return callWorker(ownYUV2RGB, c);
    ownYUV2RGBOpt(c.dst, c.srcData, c.dstData, c.srcRowStep, c.height, c.width, c.dstRowStep,
                  c.srcPlaneHeight);
  });
}

void zemRGB2HSV(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runFromRgb("zemRGB2HSV", srcImage, dstImage, ownRGB2HSV);
}

void zemHSV2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runToRgb("zemHSV2RGB", "HSV", srcImage, dstImage, ownHSV2RGB);
}

void zemRGB2HLS(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runFromRgb("zemRGB2HLS", srcImage, dstImage, ownRGB2HLS);
}

void zemHLS2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runToRgb("zemHLS2RGB", "HLS", srcImage, dstImage, ownHLS2RGB);
}

void zemRGB2XYZ(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runFromRgb("zemRGB2XYZ", srcImage, dstImage, ownRGB2XYZ);
}

void zemXYZ2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runToRgb("zemXYZ2RGB", "XYZ", srcImage, dstImage, ownXYZ2RGB);
}

void zemRGB2YCrCb(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runFromRgb("zemRGB2YCrCb", srcImage, dstImage, ownRGB2YCrCb);
}

void zemYCrCb2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  // A name holds kNameLength characters, so this model goes by its first three.
  runToRgb("zemYCrCb2RGB", "YCr", srcImage, dstImage, ownYCrCb2RGB);
}

void zemRGB2LUV(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runFromRgb("zemRGB2LUV", srcImage, dstImage, ownRGB2LUV);
}

void zemLUV2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runToRgb("zemLUV2RGB", "LUV", srcImage, dstImage, ownLUV2RGB);
}

void zemYCC2RGB(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  runToRgb("zemYCC2RGB", "YCC", srcImage, dstImage, ownYCC2RGB);
}
