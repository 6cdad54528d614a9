// The sample coordinates and the tiling context of compositing.
#include <array>
#include <memory>
#include <optional>

#include "compositetiling.h"
#include "tiles.h"

using namespace zem;

namespace {

constexpr int kNoSlot = -1;

// One registered record.
struct Slot {
  const ZemImage* image = nullptr;
  int mode = ZEM_TILE_READ;
  std::optional<HeldTile> tile;
  ZemImage view{};
  ZemROI roi{};

  // Makes `view` show a piece, and gives a status.
  int show(Rect piece) {
    Point corner = regionOf(*image).origin() + piece.origin();
    if (image->tileInfo) {
      if (!tile) tile.emplace(*image);
      if (!tile->holds(corner) && !tile->request(corner, mode)) return ZEM_ERR_FAILED;
      view = tile->record();
      corner = tile->placeOf(corner);
    } else {
      view = *image;
    }
    roi = roiOf(rectAt(corner, piece.size()), coiOf(*image));
    view.roi = &roi;
    return regionOf(view) == rectOf(roi) ? ZEM_OK : ZEM_ERR_INTERNAL;
  }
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
  while (index < tiling->used && tiling->slots[index].image != image) ++index;
  if (index >= tiling->capacity) {
    tiling->status = ZEM_ERR_INTERNAL;
    return kNoSlot;
  }
  tiling->used = std::max(tiling->used, index + 1);
  tiling->slots[index].image = image;
  if (mode == ZEM_TILE_WRITE) tiling->slots[index].mode = mode;
  return index;
}

void ownFixRect(OwnTiling* tiling, int x, int y, int width, int height) {
  if (tiling) tiling->piece = {x, y, width, height};
}

ZemImage* ownGetImageRect(OwnTiling* tiling, int slot) {
  if (ownCheckErrTiling(tiling) != ZEM_OK || slot < 0 || slot >= tiling->used) return nullptr;
  tiling->status = tiling->slots[slot].show(tiling->piece);
  return tiling->status == ZEM_OK ? &tiling->slots[slot].view : nullptr;
}

void ownReleaseAllRect(OwnTiling* tiling) {
  if (!tiling) return;
  for (Slot& slot : tiling->slots) slot.tile.reset();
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
