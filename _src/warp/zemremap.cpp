// Remapping: sampling the source where two images of coordinates say.
#include "frames.h"
#include "jobs.h"
#include "tiles.h"
#include "x87control.h"

using namespace zem;
using namespace zem::warp;

namespace {

constexpr Reporter report{"zemRemap", "zemremap"};

bool isMap(const ZemImage& image) {
  return image.depth == ZEM_DEPTH_32F && image.nChannels == 1 && image.alphaChannel == 0;
}

// `whole` is the source's first pixel. Only cubic interpolation reads beyond the region.
Source sourceOf(const ZemImage& src, View whole, int channels, int mode) {
  const Box region = boxOf(regionOf(src));
  // Cubic sampling may read neighbours from the whole image, but the limits passed below remain
  // those of the region.
  const Rect window = mode == ZEM_INTER_CUBIC ? boundsOf(src) : regionOf(src);
  return {whole.at(window.origin()),
          boxOf(window),
          {double(region.x0), double(region.y0)},
          {double(region.x1), double(region.y1)},
          channels,
          mode};
}

bool openPiece(Window& window, const ZemImage& map, Rect piece) {
  // Pieces are relative to the common size, so a piece at (64, 0) of a map whose region starts at
  // (10, 5) opens at (74, 5).
  return window.open(map, rectAt(regionOf(map).origin() + piece.origin(), piece.size()));
}

void ownRemap(const ZemImage& src, const ZemImage& xMap, const ZemImage& yMap, const ZemImage& dst,
              int mode) {
  // The source is left out, as its size does not limit how much is written.
  const Size size = commonSize({&dst, &xMap, &yMap});
  const bool empty = size.empty() || regionOf(src).empty();
  if (!empty && !checkChannels(report, src, dst)) return;
  // Access is checked even when there is nothing to do, so its errors are still reported.
  if (!checkAccess(report, {&src, &dst, &xMap, &yMap}, kUsesAllButMask) || empty) return;

  Window whole;
  if (!whole.open(src, boundsOf(src))) return report(ZEM_ERR_NESTED, "");
  const Source source = sourceOf(src, whole.view(), movedChannels(src, dst), mode);
  // One-bit sources use the nearest-neighbour kernel whatever the mode.
  const auto kernel =
      src.depth == ZEM_DEPTH_1U ? ownRemap1_NN : ownRemapFunc[formatAndModeSlot(src, mode)];

  // The pieces follow the destination's grid, so each needs only one output tile.
  forEachPiece(size, gridOf(dst), [&](Rect piece) {
    Operand out{dst, ZEM_TILE_WRITE};
    if (!report.require(out.reach(piece.origin()), kNoTileToWrite)) return false;
    Window xs, ys;
    if (!openPiece(xs, xMap, piece) || !openPiece(ys, yMap, piece)) {
      // Gives up the output tile before reporting.
      out.release();
      report(ZEM_ERR_NESTED, "");
      return false;
    }
    // The output and both maps start at the piece's origin and are indexed from 0, while the
    // source stays whole for every piece.
    kernel({source,
            {out.view(piece.origin()), rectAt({}, piece.size()), {}},
            {xs.view(), ys.view()},
            nullptr});
    return true;
  });
}

}  // namespace

void zemRemap(const ZemImage* srcImage, const ZemImage* xMap, const ZemImage* yMap,
              ZemImage* dstImage, int interpolate) {
  // Declared first so that it spans all the arithmetic below.
  const FullPrecision precision;
  if (!checkHeaders(report, {srcImage, dstImage, xMap, yMap})) return;
  reportMismatches(report, *srcImage, *dstImage, "(srcImage->depth & ZEM_DEPTH_SIGN)");
  // The results of both map checks are ignored, so a bad xMap does not keep yMap from being
  // checked.
  report.require(isMap(*xMap), ZEM_ERR_BAD_ARG,
                 "xMap->depth != ZEM_DEPTH_32F || xMap->nChannels != 1 || xMap->alphaChannel != 0");
  report.require(isMap(*yMap), ZEM_ERR_BAD_ARG,
                 "yMap->depth != ZEM_DEPTH_32F || yMap->nChannels != 1 || yMap->alphaChannel != 0");
  if (!checkApartAndClear(report, srcImage, dstImage)) return;
  // The smooth border flag is stripped, so it has no effect here. Without a usable mode nothing is
  // written.
  const auto mode = usableInterpolation(report, *srcImage, interpolate & ~ZEM_SMOOTH_BORDER);
  if (mode) ownRemap(*srcImage, *xMap, *yMap, *dstImage, *mode);
}
