// Walking a region in bands or by tiles, with the source windows of each part at hand.
#include "windows.h"

namespace zem {
namespace {

// The outputs along one axis whose windows start before the image, lie inside it, and do neither.
struct Bands {
  int before;
  int inside;
  int after;
};

// Each count is limited to the outputs still left, so the three add up to `outputs`. With a first
// window at -1, a length of 3, and 10 outputs on an image of 10, one window starts before, 10 - 3
// + 1 - 0 = 8 lie inside and one is left over. If the window is longer than the image, none counts
// as inside.
Bands bandsOf(int64_t firstWindow, int windowLength, int outputs, int imageLength) {
  const int64_t before = std::clamp<int64_t>(-firstWindow, 0, outputs);
  const int64_t fitting = int64_t{imageLength} - windowLength + 1 - (firstWindow + before);
  const int64_t inside = std::clamp<int64_t>(fitting, 0, outputs - before);
  return {int(before), int(inside), int(outputs - before - inside)};
}

}  // namespace

WalkEnd PartWalk::run(Delivery delivery, Visit visit) {
  if (delivery == Delivery::kByTiles) {
    forEachPiece(outputs_.size(), gridOf(dst_), [&](Rect area) { return visitTile(area, visit); });
  } else {
    runInBands(visit);
  }
  // A later part that succeeds does not clear end_, so under kSkipPart a walk can reach its last
  // part and still return kNoSource.
  return end_;
}

void PartWalk::runInBands(Visit visit) {
  const Point first = firstWindow();
  const Size size = outputs_.size();
  const Bands columns = bandsOf(first.x, window_.size.width, size.width, src_.width);
  const Bands rows = bandsOf(first.y, window_.size.height, size.height, src_.height);
  const Rect top{0, 0, size.width, rows.before};
  const Rect left{0, rows.before, columns.before, rows.inside};
  const Rect inner{columns.before, rows.before, columns.inside, rows.inside};
  const Rect right{size.width - columns.after, rows.before, columns.after, rows.inside};
  const Rect bottom{0, size.height - rows.after, size.width, rows.after};
  // The areas do not overlap, so a non-empty one equals `inner` only if it is that one. The
  // corners belong to `top` and `bottom`.
  for (const Rect area : {top, left, inner, right, bottom}) {
    if (!area.empty() && !visitInMemory(area, area == inner, visit)) return;
  }
}

// This and visitTile return whether the walk goes on.
bool PartWalk::visitInMemory(Rect area, bool windowsAreInside, Visit visit) {
  // Has to outlive the call of visit, whose source view may point into it.
  BorderedRect copy;
  if (!windowsAreInside && !copySource(area, copy)) return policy_ == OnFailure::kSkipPart;
  const View src =
      windowsAreInside ? viewOfImage(src_).at(firstWindow() + area.origin()) : copy.view();
  visit({area, src.channel(firstChannel(src_)), viewOfRegion(dst_).at(area.origin())});
  return true;
}

bool PartWalk::visitTile(Rect area, Visit visit) {
  Operand dst{dst_, ZEM_TILE_WRITE};
  BorderedRect copy;
  if (!copySource(area, copy)) return policy_ == OnFailure::kSkipPart;
  // Unlike an unreadable source, a destination tile that cannot be reached ends the walk under
  // either policy.
  if (!dst.reach(area.origin())) {
    end_ = WalkEnd::kNoDestination;
    return false;
  }
  visit({area, copy.view().channel(firstChannel(src_)), dst.view(area.origin())});
  return true;
}

bool PartWalk::copySource(Rect area, BorderedRect& copy) {
  // An area 10 wide under a window 3 wide needs 10 + 3 - 1 = 12 columns. A size too large for an
  // int is reported like a failed read.
  const int64_t width = int64_t{area.width} + window_.size.width - 1;
  const int64_t height = int64_t{area.height} + window_.size.height - 1;
  if (fitsInt(width) && fitsInt(height) &&
      copy.read(src_, rectAt(firstWindow() + area.origin(), {int(width), int(height)}))) {
    return true;
  }
  end_ = WalkEnd::kNoSource;
  return false;
}

}  // namespace zem
