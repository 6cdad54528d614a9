// The source windows of the FIR and correlation drivers: which of them can be read in place, and
// copies of the others.
#pragma once

#include "functionref.h"
#include "guards.h"
#include "neighbourhood.h"
#include "tiles.h"

namespace zem {

// Whether a destination is in memory or hands out tiles.
enum class Delivery { kInMemory, kByTiles };

// The pixels that one kernel run needs. Both views start at the first processed channel.
struct WindowPart {
  Rect area;  // in the region
  View src;   // the top left corner of the first window
  View dst;
};

enum class WalkEnd { kDone, kNoSource, kNoDestination };

// What becomes of a walk when the source of a part cannot be read.
enum class OnFailure { kStop, kSkipPart };

// Takes the outputs of a region part by part. Only what cannot be read in place is copied.
class PartWalk {
 public:
  using Visit = FunctionRef<void(const WindowPart&)>;

  // `outputs` is not empty. It is in the source's coordinates and may leave that image, but the
  // coordinates of its windows fit an int; from the destination region's offsets on, it fits the
  // destination.
  PartWalk(const ZemImage& src, const ZemImage& dst, Rect outputs, Window window, OnFailure policy)
      : src_{src}, dst_{dst}, outputs_{outputs}, window_{window}, policy_{policy} {}

  WalkEnd run(Delivery delivery, Visit visit);

  // The width of the widest part.
  int widestPart(Delivery delivery) const {
    return delivery == Delivery::kByTiles ? std::min(outputs_.width, tileSizeOf(dst_).width)
                                          : outputs_.width;
  }

 private:
  void runInBands(Visit visit);
  bool visitInMemory(Rect area, bool windowsAreInside, Visit visit);
  bool visitTile(Rect area, Visit visit);
  bool copySource(Rect area, BorderedRect& copy);
  Point firstWindow() const { return outputs_.origin() - window_.anchor; }

  const ZemImage& src_;
  const ZemImage& dst_;
  Rect outputs_;
  Window window_;
  OnFailure policy_;
  WalkEnd end_ = WalkEnd::kDone;
};

}  // namespace zem
