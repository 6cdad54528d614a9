// The layers of the resize engine: from a ratio to a mapping, and from a mapping to samples.
#pragma once

#include "functionref.h"
#include "resample.h"

namespace zem::resample {

constexpr Reporter kZoomReport{"zemZoom", "zemZoom"};

// Destination pixel i lies at start + i * step in the source region.
struct AxisMap {
  double ratio;  // source pixels per destination pixel
  double start;
  double step;
  int shift;  // if not 0, nearest neighbour adds a half to each position
};

// The mapping of `length` source pixels scaled by dst / src.
AxisMap mapAxis(int dst, int src, int length, int interpolation);

// The interpolation that an image of this size has enough pixels for.
int affordableInterpolation(Size image, int interpolation);

// The part of the destination region that the scaled source region covers; it may be empty.
Size coveredSize(const ZemImage& src, const ZemImage& dst, double xRatio, double yRatio);

// One direction of a zoom, against the source image.
struct ZoomAxis {
  AxisMap map;
  int origin;      // of the source region
  int extent;      // of the source image
  int linearLast;  // the last pixel that linear interpolation may reach
};

// A source pixel, in the image's coordinates, and the position counted from it. Linear
// interpolation also reads the next pixel; cubic reads one before and two after.
struct Tap {
  int index;
  double fraction;
};

// Calls visit(i, tap) for the first `count` destination pixels. No tap reads outside the image.
void forEachTap(const ZoomAxis& axis, int interpolation, int count,
                FunctionRef<void(int, Tap)> visit);

struct ZoomJob {
  Transfer transfer;  // whose source is pixel (0, 0) of the image
  ZoomAxis columns;
  ZoomAxis rows;
};

// Each build's own linear and cubic zoom, for 8U, 16U and 32F. They leave ZEM_ERR_NO_MEMORY, and
// write nothing, if memory runs out.
void zoomLinear(const ZoomJob& job);
void zoomCubic(const ZoomJob& job);

}  // namespace zem::resample
