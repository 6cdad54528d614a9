// The tile walk of the comparisons. It follows one image's tiles, column by column, and copies the
// matching rectangles of the other sources. An image counts as tiled when it has no data.
#include "compare.h"
#include "tiles.h"

namespace zem {
namespace {

constexpr Fault kNoMemory{ZEM_ERR_NO_MEMORY, "Allocation failure"};

// An image in memory whose region is one piece of another image's.
class Window : NonCopyable {
 public:
  explicit Window(const ZemImage* image, Rect piece) : image_{image} {
    if (image) rect_ = rectAt(regionOf(*image).origin() + piece.origin(), piece.size());
  }

  ZemImage* record() { return image_ ? &record_ : nullptr; }

  void share() {
    if (image_) show(*image_, rect_.origin());
  }

  Fault openTile(HeldTile& tile, int mode, const char* noTile) {
    if (!tile.request(rect_.origin(), mode)) return {ZEM_ERR_BAD_ARG, noTile};
    show(tile.record(), tile.placeOf(rect_.origin()));
    return {};
  }

  Fault copy(const char* noTile) {
    if (!image_) return {};
    if (!copy_.read(*image_, rect_))
      return copy_.lackedTile() ? Fault{ZEM_ERR_BAD_ARG, noTile} : kNoMemory;
    show(copy_.record(), {});
    return {};
  }

 private:
  void show(const ZemImage& pixels, Point origin) {
    roi_ = roiOf(rectAt(origin, rect_.size()), coiOf(*image_));
    record_ = pixels;
    record_.roi = &roi_;
  }

  const ZemImage* image_;
  Rect rect_;
  BorderedRect copy_;
  ZemImage record_{};
  ZemROI roi_{};
};

// The result if it is tiled, else the source with the larger tiles; null if all are in memory.
const ZemImage* imageToWalk(const Comparison& call) {
  if (!call.res->imageData) return call.res;
  const auto tileArea = [](const ZemImage* image) -> int64_t {
    return image && !image->imageData
               ? int64_t{tileSizeOf(*image).width} * tileSizeOf(*image).height
               : 0;
  };
  if (tileArea(call.img2) > tileArea(call.img1)) return call.img2;
  return call.img1->imageData ? nullptr : call.img1;
}

Fault comparePiece(const Comparison& call, const ZemImage& walked, Rect piece) {
  const char* const noTile1 = call.img2 ? kTileFault<"img1">.message : kTileFault<"img">.message;
  const char* const noTile2 = kTileFault<"img2">.message;
  const char* const noResultTile = kTileFault<"res">.message;
  Window img1{call.img1, piece};
  Window img2{call.img2, piece};
  Window res{call.res, piece};
  Window mask{call.mask, piece};
  HeldTile tile{walked};
  Fault fault;
  const auto ok = [&](Fault outcome) { return !(fault = outcome); };

  bool ready = false;
  if (&walked != call.res) {
    res.share();
    ready = &walked == call.img1
                ? ok(img1.openTile(tile, ZEM_TILE_READ, noTile1)) && ok(img2.copy(noTile2))
                : ok(img2.openTile(tile, ZEM_TILE_READ, noTile2)) && ok(img1.copy(noTile1));
  } else if (call.img2) {
    ready = ok(res.openTile(tile, ZEM_TILE_WRITE, noResultTile)) && ok(img1.copy(noTile1)) &&
            ok(img2.copy(noTile2));
  } else {
    // A lone source is read before the result's tile is requested.
    ready = ok(img1.copy(noTile1)) && ok(res.openTile(tile, ZEM_TILE_WRITE, noResultTile));
  }
  if (!ready) return fault;
  mask.share();
  compareBlock({call.relation, img1.record(), img2.record(), res.record(), call.value, call.eps,
                mask.record(), piece.size()});
  return {};
}

}  // namespace

Fault walkComparison(const Comparison& call) {
  const ZemImage* const walked = imageToWalk(call);
  if (!walked) {
    compareBlock(call);
    return {};
  }
  Fault fault;
  const auto visit = [&](Rect piece) { return !(fault = comparePiece(call, *walked, piece)); };
  forEachPiece(call.size, gridOf(*walked), visit, PieceOrder::kByColumns);
  return fault;
}

}  // namespace zem
