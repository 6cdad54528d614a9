// The two frames of the warps. Each works out its map and coverage once, for the whole destination
// region, and then fills that region piece by piece along its tiles.
#include "frames.h"

#include "jobs.h"
#include "tiles.h"

namespace zem::warp {
namespace {

// The source pixels around its positions that a piece is given: more than any interpolation reads.
constexpr int kMargin = 3;

// What rounding may add to a position that lies on the edge of the source region.
constexpr double kSlack = 1e-9;

// The pixels that a quadrangle covers.
struct OwnedCoverage : Coverage, NonCopyable {
  ~OwnedCoverage() {
    zemFree(xFirst);
    zemFree(xLast);
  }
};

template <class Map>
struct Plan {
  Map map;
  Kernel<Map>* kernel;
  Point origin;  // the destination region's first pixel, in the coordinates that the map takes
  Coverage coverage;
};

// The part of the source that a piece samples; empty if there is none. Under all the maps each
// coordinate is monotonic along a run, so the runs' ends bound it.
template <class Map>
Rect sourceRectOf(const ZemImage& src, const Plan<Map>& plan, Rect piece) {
  Position low{HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL};
  plan.coverage.forEachRunIn(piece, [&](Run run) {
    for (const int x : {run.x, run.x + run.count - 1}) {
      const Position p = plan.map.at(double(x), double(run.y));
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  });
  const Box box{
      saturateTruncated<int>(std::floor(low.x)), saturateTruncated<int>(std::floor(low.y)),
      saturateTruncated<int>(std::ceil(high.x)), saturateTruncated<int>(std::ceil(high.y))};
  const Box region = boxOf(regionOf(src));
  if (box.x0 > region.x1 || box.y0 > region.y1 || box.x1 < region.x0 || box.y1 < region.y0)
    return {};
  const int left = std::max(box.x0, kMargin) - kMargin, top = std::max(box.y0, kMargin) - kMargin;
  const int right = std::min(box.x1, src.width - 1 - kMargin) + kMargin;
  const int bottom = std::min(box.y1, src.height - 1 - kMargin) + kMargin;
  return {left, top, right - left + 1, bottom - top + 1};
}

Source sourceOf(const Warp& warp, View view, Rect window) {
  const Box region = boxOf(regionOf(warp.src));
  return {view,
          boxOf(window),
          {region.x0 - kSlack, region.y0 - kSlack},
          {region.x1 + kSlack, region.y1 + kSlack},
          movedChannels(warp.src, warp.dst),
          warp.mode()};
}

// A steep map crosses many source rows along each destination row. On a large image, the lines
// and pages of those rows are gone from the caches by the time the next row comes back to them, a
// pixel further on; a strip of columns that crosses a few hundred rows comes back while they are
// still there. Only the affine kernels are cut so: their positions depend on the pixel alone.
constexpr double kRowsCrossedByAStrip = 256;
constexpr int kNarrowestStrip = 256;

template <class Map>
TileGrid piecesOf(const Warp& warp, const Map& map, Size size, bool anyTiles) {
  if constexpr (std::is_same_v<Map, AffineMap>) {
    const double columns = kRowsCrossedByAStrip / std::abs(map.c[1][0]);
    if (!anyTiles && columns < size.width)
      return {{std::max(kNarrowestStrip, int(columns)), kUnlimited.height}};
  }
  return gridOf(warp.dst);
}

template <class Map>
void fillPieces(const Warp& warp, const Plan<Map>& plan) {
  const Size size = regionOf(warp.dst).size();
  const bool anyTiles = warp.src.tileInfo || warp.dst.tileInfo;
  const TileGrid grid = piecesOf(warp, plan.map, size, anyTiles);
  const Buffer<double> work{2, std::min(size.width, grid.tile.width)};
  if (!checkNested(warp.report)) return;

  forEachPiece(size, grid, [&](Rect piece) {
    const Rect rect = rectAt(plan.origin + piece.origin(), piece.size());
    const Rect needed = anyTiles ? sourceRectOf(warp.src, plan, rect) : boundsOf(warp.src);
    if (needed.empty()) return true;
    Window window;
    if (!warp.report.require(window.open(warp.src, needed), ZEM_ERR_NESTED, "")) return false;
    Operand dst{warp.dst, ZEM_TILE_WRITE};
    if (!warp.report.require(dst.reach(piece.origin()), kNoTileToWrite)) return false;
    plan.kernel({sourceOf(warp, window.view(), needed),
                 {dst.view(piece.origin()), rect, plan.coverage},
                 plan.map,
                 work.data()});
    dst.release();
    return !errorPending();
  });
}

// The checks of a frame, for the image whose region is the rectangle of the map.
bool hasWork(const Warp& warp, const ZemImage& mapped, const char* thinMessage) {
  const Size size = regionOf(mapped).size();
  const bool thin = !size.empty() && (size.width == 1 || size.height == 1);
  const bool empty = commonSize({&warp.src, &warp.dst}).empty();
  return warp.report.require(!thin, ZEM_ERR_BAD_ARG, thinMessage) &&
         (empty || checkChannels(warp.report, warp.src, warp.dst)) &&
         checkAccess(warp.report, {&warp.src, &warp.dst}, kUsesAllButMask) && !empty;
}

template <class Map>
Kernel<Map>* choose(const Warp& warp, Kernel<Map>* forBits, Kernel<Map>* const* table) {
  if (warp.src.depth == ZEM_DEPTH_1U) return forBits;
  const bool byMode = warp.kind == WarpKind::kAffine;
  return table[byMode ? formatAndModeSlot(warp.src, warp.mode()) : formatSlot(warp.src)];
}

template <class Map>
void fillQuadrangle(const Warp& warp, const Map& map, int orientation, Kernel<Map>* kernel) {
  const Rect region = regionOf(warp.dst);
  const auto [x0, y0, x1, y1] = boxOf(region);
  OwnedCoverage covered;
  if (!ownClipQuad(warp.quad, x0, y0, x1, y1, orientation, &covered.xFirst, &covered.xLast,
                   &covered.yFirst, &covered.yLast)) {
    checkNested(warp.report);
    return;
  }
  fillPieces(warp, Plan<Map>{map, kernel, region.origin(), covered});
  if (!(warp.interpolate & ZEM_SMOOTH_BORDER) || errorPending()) return;
  warp.report.require(ownSmoothBorder(&warp.dst, warp.quad, x0, y0, x1, y1, orientation),
                      kNoTileToWrite);
}

bool encloses(Box box, const Vertex quad[4]) {
  return std::all_of(quad, quad + 4, [&](const Vertex& v) {
    return v[0] >= box.x0 && v[0] <= box.x1 && v[1] >= box.y0 && v[1] <= box.y1;
  });
}

}  // namespace

bool Window::open(const ZemImage& image, Rect rect) {
  if (!image.tileInfo) {
    view_ = viewOfImage(image).at(rect.origin()).channel(firstChannel(image));
    return true;
  }
  if (!copy_.read(image, rect) || errorPending()) return false;
  view_ = copy_.view().channel(firstChannel(image));
  return true;
}

void ownWarpFromROI(const Warp& warp) {
  if (!hasWork(warp, warp.src, kThinSource)) return;
  const auto [x0, y0, x1, y1] = boxOf(regionOf(warp.src));
  int orientation;
  if (warp.kind == WarpKind::kAffine) {
    AffineMap map;
    ownGetAffineTransform(x0, y0, x1, y1, warp.quad, map.c, &orientation, false);
    fillQuadrangle(warp, map, orientation, choose(warp, ownWarpAffine1_NN, ownWarpAffineFunc));
  } else if (warp.kind == WarpKind::kBilinear) {
    InverseBilinearMap map;
    ownGetWarpBTransform(x0, y0, x1, y1, warp.quad, nullptr, &map, &orientation, false);
    fillQuadrangle(warp, map, orientation, choose(warp, ownWarpBfromROI1_NN, ownWarpBFFunc));
  } else {
    PerspectiveMap map;
    ownGetWarpPTransform(x0, y0, x1, y1, warp.quad, map.c, &orientation, false);
    fillQuadrangle(warp, map, orientation, choose(warp, ownWarpPfromROI1_NN, ownWarpPFFunc));
  }
}

void ownWarpToROI(const Warp& warp) {
  if (!hasWork(warp, warp.dst, "dstImage Rectangle ROI is degenerate to length or point")) return;
  const auto [x0, y0, x1, y1] = boxOf(rectAt({}, regionOf(warp.dst).size()));
  const bool inside = encloses(boxOf(regionOf(warp.src)), warp.quad);
  int orientation;
  if (warp.kind == WarpKind::kBilinear) {
    Plan<BilinearMap> plan{};
    ownGetWarpBTransform(x0, y0, x1, y1, warp.quad, plan.map.c, nullptr, &orientation, true);
    plan.kernel = inside ? choose(warp, ownWarpBtoROI1_NN, ownWarpBTFunc)
                         : choose(warp, ownWarpBtoROIc1_NN, ownWarpBTcFunc);
    fillPieces(warp, plan);
  } else {
    Plan<PerspectiveMap> plan{};
    ownGetWarpPTransform(x0, y0, x1, y1, warp.quad, plan.map.c, &orientation, true);
    plan.kernel = inside ? choose(warp, ownWarpPtoROI1_NN, ownWarpPTFunc)
                         : choose(warp, ownWarpPtoROIc1_NN, ownWarpPTcFunc);
    fillPieces(warp, plan);
  }
}

}  // namespace zem::warp
