// The walk of the operations that make each destination pixel from a window of source pixels. It
// gives a kernel rectangles whose windows all lie in memory: in the source, or in a bordered copy.
#pragma once

#include "checks.h"
#include "functionref.h"
#include "masks.h"
#include "tiles.h"

namespace zem {

struct Window {
  Size size;
  Point anchor;  // the cell that lies on the destination pixel

  int64_t area() const { return int64_t{size.width} * size.height; }

  // The columns and rows beyond the anchor.
  Point after() const { return {size.width - 1 - anchor.x, size.height - 1 - anchor.y}; }
};

// A rectangle of destination pixels, ready for a kernel. Both views start at the first channel to
// process, and `src` at the first cell of the first pixel's window.
struct WindowBlock {
  int depth;
  Size size;
  Window window;
  int channels;
  View src;
  View dst;
  MaskView mask;

  // The source pixels under all the windows.
  Size sourceSize() const {
    return {size.width + (window.size.width - 1), size.height + (window.size.height - 1)};
  }
};

// False if it had no work memory.
using WindowKernel = FunctionRef<bool(const WindowBlock&)>;

constexpr Fault kAllocationFault{ZEM_ERR_NO_MEMORY, "Allocation failure"};

// Which channels a walk processes, from 0: `planes` blocks in turn, of `perBlock` channels each.
struct ChannelPlan {
  int firstSrc;
  int firstDst;
  int planes;
  int perBlock;
};

// `count` channels, together in pixel order and one by one in plane order.
ChannelPlan planChannels(const ZemImage& src, int firstSrc, const ZemImage& dst, int firstDst,
                         int count);

// Two images that have passed checkAccess, and what to process of them. `size` is not empty.
struct WindowJob {
  const ZemImage& src;
  const ZemImage& dst;
  bool dstTiled;
  Size size;
  Window window;
  ChannelPlan channels;
  MaskView mask;
};

// The steps of which each operation composes its own order of reads and writes. Rectangles count
// from the first pixel of the regions; a `target` is channel 0 of a piece's first pixel.
class WindowWalk {
 public:
  WindowWalk(const WindowJob& job, WindowKernel kernel) : job_{job}, kernel_{kernel} {}

  const WindowJob& job() const { return job_; }
  Rect whole() const { return rectAt({}, job_.size); }

  // Copies the source pixels under the windows of `area`, and `spare` columns and rows more.
  Fault read(BorderedRect& copy, Rect area, int spare = 0) const;

  // Filters a piece whose first window starts at channel 0 of `windows`.
  Fault filter(Rect piece, View windows, View target) const;

  // Filters a piece from a copy of the windows of `readSize` pixels, which is at least its own.
  Fault filterCopy(Rect piece, View target, Size readSize) const;

  // Filters a piece of a source in memory. Only the strips whose windows leave the image are
  // copied: left, right, top and bottom, in that order and before the rest.
  Fault filterInStrips(Rect piece, View target) const;

  // Visits the parts of `area` in each destination tile, by rows, while that tile is held.
  Fault forEachTarget(Rect area, FunctionRef<Fault(Rect piece, View target)> visit) const;

  // Filters `area` into the destination from what read() copied for it.
  Fault write(Rect area, const BorderedRect& copy) const;

  // Reads all of `area` and only then writes it, which is safe in place.
  Fault readThenWrite(Rect area, int spare = 0) const;

  // Whether no window reaches past the tiles next to its own, so that a tiled image can be
  // filtered in place without a copy of it all.
  bool staysNearItsTile() const;

 private:
  WindowJob job_;
  WindowKernel kernel_;
};

// forEachPiece, up to the first fault.
Fault walkPieces(Size size, TileGrid grid, FunctionRef<Fault(Rect)> visit,
                 PieceOrder order = PieceOrder::kByRows);

}  // namespace zem
