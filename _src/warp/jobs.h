// What a warp or remap kernel is given, and the names of the kernels.
#pragma once

#include "geometry.h"

namespace zem::warp {

// The pixels that a kernel may read. Positions are in the coordinates of the whole source image.
struct Source {
  View view;        // the first processed channel of the window's first pixel
  Box window;       // no index leaves it; at least 4 x 4 for cubic interpolation
  Position lowest;  // a checked kernel skips the positions outside lowest..highest
  Position highest;
  int channels;
  int mode;  // ZEM_INTER_...

  bool holdsColumn(double x) const { return x >= lowest.x && x <= highest.x; }
  bool holdsRow(double y) const { return y >= lowest.y && y <= highest.y; }
};

// Consecutive pixels of one row.
struct Run {
  int x, y, count;
};

// The columns to fill in each of the rows yFirst to yLast. Without arrays, every pixel.
struct Coverage {
  int* xFirst = nullptr;
  int* xLast = nullptr;
  int yFirst = 0;
  int yLast = 0;

  // Calls visit(run) for the covered part of each row of `rect`.
  template <class Visit>
  void forEachRunIn(Rect rect, Visit visit) const {
    const Box box = boxOf(rect);
    for (int y = box.y0; y <= box.y1; ++y) {
      if (xFirst && (y < yFirst || y > yLast)) continue;
      const int first = xFirst ? std::max(box.x0, xFirst[y - yFirst]) : box.x0;
      const int last = xFirst ? std::min(box.x1, xLast[y - yFirst]) : box.x1;
      if (first <= last) visit(Run{first, y, last - first + 1});
    }
  }
};

// The pixels that a kernel writes, in the coordinates that its map takes.
struct Target {
  View view;  // the first processed channel of the rectangle's first pixel
  Rect rect;
  Coverage coverage;
};

// The source positions of a run.
template <class Real>
struct Positions {
  const Real* x;
  const Real* y;
  int count;
};

// The map of zemRemap: two images of coordinates.
struct TableMap {
  View x, y;
};

template <class Map>
struct Job {
  Source source;
  Target target;
  Map map;
  void*
      work;  // two doubles for each column of the target, aligned to 32 bytes; none for a TableMap
};

template <class Map>
using Kernel = void(const Job<Map>&);

// The place in a table of six kernels: by sample size, pixel before plane.
inline int formatSlot(const ZemImage& src) {
  return 2 * sizeSlot(src.depth) + (isPlanar(src) && processedChannels(src) > 1);
}

// The place in a table that has a kernel for each interpolation of each of those formats.
inline int formatAndModeSlot(const ZemImage& src, int mode) { return 3 * formatSlot(src) + mode; }

// The kernels for 1-bit images stand beside the tables. A `c` marks the checked ones.
extern "C" {

extern Kernel<AffineMap>* const ownWarpAffineFunc[18];
Kernel<AffineMap> ownWarpAffine1_NN;

extern Kernel<InverseBilinearMap>* const ownWarpBFFunc[6];
extern Kernel<BilinearMap>* const ownWarpBTFunc[6];
extern Kernel<BilinearMap>* const ownWarpBTcFunc[6];
Kernel<InverseBilinearMap> ownWarpBfromROI1_NN;
Kernel<BilinearMap> ownWarpBtoROI1_NN, ownWarpBtoROIc1_NN;

extern Kernel<PerspectiveMap>* const ownWarpPFFunc[6];
extern Kernel<PerspectiveMap>* const ownWarpPTFunc[6];
extern Kernel<PerspectiveMap>* const ownWarpPTcFunc[6];
Kernel<PerspectiveMap> ownWarpPfromROI1_NN, ownWarpPtoROI1_NN, ownWarpPtoROIc1_NN;

extern Kernel<TableMap>* const ownRemapFunc[18];
Kernel<TableMap> ownRemap1_NN;

}  // extern "C"

}  // namespace zem::warp
