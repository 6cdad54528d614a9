// The sample coordinates and the tiling context of compositing.
#include <array>
#include <memory>
#include <span>

#include "compositetiling.h"
#include "tiles.h"
#include "x87control.h"

using namespace zem;

namespace {

constexpr int kNoSlot = -1;

// Most pieces lie in one tile of each image, or across the corner of four.
constexpr int kNearbyTiles = 4;

struct TakenTile {
  Point index;
  char* data;
};

// One registered record, and what it shows of the current piece. A piece that lies in one of its
// tiles is shown in place; one that spans several is a copy, which holds every tile that it
// touches until the piece ends and goes back into those taken for writing.
class Slot {
 public:
  const ZemImage* image() const { return image_; }
  void open(const ZemImage* image, int mode) {
    image_ = image;
    if (mode == ZEM_TILE_WRITE) mode_ = mode;
  }

  ZemImage* view() { return &view_; }

  // Makes the view show a piece, counted from the region, and gives a status.
  int show(Rect piece) {
    if (shown_) return ZEM_OK;
    shown_ = true;
    const Rect area = rectAt(regionOf(*image_).origin() + piece.origin(), piece.size());
    Rect place = area;
    if (!image_->tileInfo) {
      view_ = *image_;
    } else if (const int status = takeTiles(area, place); status != ZEM_OK) {
      return status;
    }
    roi_ = roiOf(place, coiOf(*image_));
    view_.roi = &roi_;
    return regionOf(view_) == place ? ZEM_OK : ZEM_ERR_INTERNAL;
  }

  // Ends the piece: a copy goes back into its tiles, and every tile is given back.
  void release() {
    if (copied_ && mode_ == ZEM_TILE_WRITE) {
      for (const TakenTile& tile : taken()) {
        const Rect part = partIn(tile);
        copyPixels(*image_, tileView(tile).at(part.origin() - cornerOf(tile)),
                   copy_.view().at(part.origin() - area_.origin()), part.size());
      }
    }
    for (const TakenTile& tile : taken()) {
      image_->tileInfo->tileData = tile.data;
      callCallers(image_->tileInfo->callBack, const_cast<ZemImage*>(image_), tile.index.x,
                  tile.index.y, ZEM_TILE_RELEASE);
    }
    takenCount_ = 0;
    shown_ = copied_ = false;
  }

 private:
  // Takes the tiles under `area`, by rows, and sets the view and the place of the area in it.
  int takeTiles(Rect area, Rect& place) {
    const Size tile = tileSizeOf(*image_);
    const Point first{area.x / tile.width, area.y / tile.height};
    const Point last{(area.x + area.width - 1) / tile.width,
                     (area.y + area.height - 1) / tile.height};
    const int count = (last.x - first.x + 1) * (last.y - first.y + 1);
    if (count > std::max(room_, kNearbyTiles)) {
      room_ = 0;
      if (!moreTiles_.allocate(count)) return ZEM_ERR_NO_MEMORY;
      room_ = count;
    }
    copied_ = count > 1;
    if (copied_ && !copy_.allocate(*image_, area.size())) return ZEM_ERR_NO_MEMORY;
    area_ = area;
    for (int y = first.y; y <= last.y; ++y) {
      for (int x = first.x; x <= last.x; ++x) {
        callCallers(image_->tileInfo->callBack, const_cast<ZemImage*>(image_), x, y, mode_);
        char* const data = image_->tileInfo->tileData;
        if (!data) return ZEM_ERR_FAILED;
        TakenTile& taken = list()[takenCount_++];
        taken = {{x, y}, data};
        if (!copied_) continue;
        const Rect part = partIn(taken);
        copyPixels(*image_, copy_.view().at(part.origin() - area.origin()),
                   tileView(taken).at(part.origin() - cornerOf(taken)), part.size());
      }
    }
    if (copied_) {
      view_ = copy_.record();
      place = rectAt({}, area.size());
    } else {
      view_ = recordOfTile(*image_, list()[0].data);
      place = rectAt(area.origin() - cornerOf(list()[0]), area.size());
    }
    return ZEM_OK;
  }

  TakenTile* list() { return room_ > kNearbyTiles ? moreTiles_.data() : nearbyTiles_.data(); }
  std::span<TakenTile> taken() { return {list(), static_cast<size_t>(takenCount_)}; }

  Point cornerOf(const TakenTile& tile) const {
    const Size size = tileSizeOf(*image_);
    return {tile.index.x * size.width, tile.index.y * size.height};
  }
  Rect partIn(const TakenTile& tile) const {
    return intersection(area_, rectAt(cornerOf(tile), tileSizeOf(*image_)));
  }
  View tileView(const TakenTile& tile) const { return viewOfTile(*image_, tile.data); }

  const ZemImage* image_ = nullptr;
  int mode_ = ZEM_TILE_READ;
  bool shown_ = false;
  bool copied_ = false;
  Rect area_;  // the piece in image coordinates
  std::array<TakenTile, kNearbyTiles> nearbyTiles_{};
  Buffer<TakenTile> moreTiles_;
  int room_ = 0;  // in moreTiles_
  int takenCount_ = 0;
  TempImage copy_;
  ZemImage view_{};
  ZemROI roi_{};
};

}  // namespace

struct OwnTiling {
  std::array<Slot, kMaxOperands> slots;
  int used = 0;
  int capacity = 0;
  Rect piece;
  int status = ZEM_OK;
};

void ownCalcCrdCYX(const ZemImage* image, const ZemROI* roi, int channel, OwnCrdCYX* record) {
  const bool interleaved = !isPlanar(*image) && image->depth != ZEM_DEPTH_1U;
  const int64_t rowStep = int64_t{image->widthStep} * 8 / bitsPerSample(image->depth);
  const int64_t channelStep = isPlanar(*image) ? rowStep * image->height : interleaved ? 1 : 0;
  const int pixelStep = interleaved ? image->nChannels : 1;
  const Point corner = roi ? rectOf(*roi).origin() : Point{};
  const int64_t offset =
      (channel - 1) * channelStep + corner.y * rowStep + int64_t{corner.x} * pixelStep;
  *record = {image->imageData, image->depth, int(offset),
             int(channelStep), int(rowStep), pixelStep};
}

OwnTiling* ownBgnTiling(int nImages, int, int) {
  auto* tiling = static_cast<OwnTiling*>(zemMalloc(sizeof(OwnTiling)));
  if (!tiling) return nullptr;
  std::construct_at(tiling);
  tiling->capacity = std::min(nImages, int{kMaxOperands});
  return tiling;
}

int ownOpnImageForTiling(OwnTiling* tiling, const ZemImage* image, int mode) {
  if (!tiling || !image) return kNoSlot;
  int index = 0;
  while (index < tiling->used && tiling->slots[index].image() != image) ++index;
  if (index >= tiling->capacity) {
    tiling->status = ZEM_ERR_INTERNAL;
    return kNoSlot;
  }
  tiling->used = std::max(tiling->used, index + 1);
  tiling->slots[index].open(image, mode);
  return index;
}

void ownFixRect(OwnTiling* tiling, int x, int y, int width, int height) {
  if (!tiling) return;
  ownReleaseAllRect(tiling);
  tiling->piece = {x, y, width, height};
}

ZemImage* ownGetImageRect(OwnTiling* tiling, int slot) {
  if (ownCheckErrTiling(tiling) != ZEM_OK || slot < 0 || slot >= tiling->used) return nullptr;
  tiling->status = tiling->slots[slot].show(tiling->piece);
  return tiling->status == ZEM_OK ? tiling->slots[slot].view() : nullptr;
}

void ownReleaseAllRect(OwnTiling* tiling) {
  if (!tiling) return;
  for (int slot = 0; slot < tiling->used; ++slot) tiling->slots[slot].release();
}

int ownCheckErrTiling(const OwnTiling* tiling) {
  return tiling ? tiling->status : ZEM_ERR_NO_MEMORY;
}

void ownEndTiling(OwnTiling* tiling) {
  if (!tiling) return;
  ownReleaseAllRect(tiling);
  std::destroy_at(tiling);
  zemFree(tiling);
}
