// Zooming one region in memory: its extent, its masks, and the source pixels of each position.
#include "x87control.h"
#include "zoom.h"

namespace zem::resample {
namespace {

// Zooms a region of one image into another. ownZoom checks the images, settles the size to fill
// and passes a map for each direction to zoomRegion, which merges the masks and hands a ZoomJob to
// the kernel for the interpolation that the image is large enough for. forEachTap turns such a map
// into source pixels and fractions, kept inside the image. A source mask goes through the
// nearest-neighbour path first, at the same ratios as the pixels.
Tap linearTap(const ZoomAxis& axis, int index, double fraction) {
  if (index < axis.linearLast) return {index, fraction};
  // The last pixel is reached from the one before it: with linearLast at 9, index 9 becomes pixel
  // 8 with fraction 1, so that the second pixel of the pair is still 9.
  return axis.linearLast > 0 ? Tap{axis.linearLast - 1, 1} : Tap{0, 0};
}

// Next to an edge the four pixels stay inside, and the position leaves the middle interval.
Tap cubicTap(const ZoomAxis& axis, int index, double fraction) {
  if (index == axis.extent - 1) return {index - 2, 2};
  // With an extent of 10, index 0 becomes 1 with 1 taken off the fraction, and index 8 becomes 7
  // with 1 added. The extent must be at least 4, or the clamp's bounds cross;
  // affordableInterpolation sees to that.
  const int taken = std::clamp(index, 1, axis.extent - 3);
  return {taken, fraction + (index - taken)};
}

// The ratio is source pixels per destination pixel, so 100 pixels at 2.0 cover 50. dstLength must
// be at least 1, which coveredSize makes sure of.
int coveredLength(int srcLength, int dstLength, double ratio) {
  return std::clamp(truncateWithSlack<int>(srcLength / ratio), 1, dstLength);
}

// `transfer` fills all of its size from the source's region.
ZoomJob jobFor(const ZemImage& src, Transfer transfer, AxisMap x, AxisMap y) {
  const Rect region = regionOf(src);
  const Size masked = commonMaskedSize({&src});
  // The last entry, linearLast, moves in by what the mask cuts off the region: an image 100 wide
  // with a region of 40 masked to 30 gives 99 - 10 = 89.
  return {transfer,
          {x, region.x, src.width, src.width - 1 - (region.width - masked.width)},
          {y, region.y, src.height, src.height - 1 - (region.height - masked.height)}};
}

bool zoomNearest(const ZoomJob& job) {
  const Size size = job.transfer.size;
  const Buffer<int> columns{size.width}, rows{size.height};
  if (!columns || !rows) return false;
  forEachTap(job.columns, ZEM_INTER_NN, size.width, [&](int x, Tap at) { columns[x] = at.index; });
  forEachTap(job.rows, ZEM_INTER_NN, size.height, [&](int y, Tap at) { rows[y] = at.index; });
  pickPixels(
      job.transfer, [table = columns.data()](int x) { return table[x]; },
      [&](int y) { return rows[y]; });
  return true;
}

// Makes `scaled` the source's mask at the size of the result, ANDed with the destination's.
bool scaleMask(TempImage& scaled, const ZemImage& mask, MaskView dstMask, Size size, double xRatio,
               double yRatio) {
  ZemImage bits = mask;
  bits.nChannels = 1;
  bits.align = 4;
  bits.maskROI = nullptr;
  if (!scaled.allocate(bits, size)) return false;
  // Pixels outside the destination's mask are not written by the zoom, so they must already be 0
  // for the result to be the AND of both masks.
  std::memset(scaled.record().imageData, 0, scaled.record().imageSize);

  const auto map = [](int dstLength, double ratio, int maskLength) {
    // At least 1, because mapAxis divides by this length and takes a remainder by it.
    const int srcLength = std::max(truncateWithSlack<int>(ratio * dstLength), 1);
    return mapAxis(dstLength, srcLength, maskLength, ZEM_INTER_NN);
  };
  const Size stored = storedSize(mask);
  const Transfer transfer{ZEM_DEPTH_1U, 1, viewOfImage(bits), scaled.view(), size, dstMask};
  return zoomNearest(jobFor(bits, transfer, map(size.width, xRatio, stored.width),
                            map(size.height, yRatio, stored.height)));
}

void zoomRegion(const ZemImage& src, const ZemImage& dst, int interpolation, AxisMap x, AxisMap y,
                Size size) {
  MaskView mask = viewOfMask(dst.maskROI);
  // Outlives the block below because `mask` may point into its pixels until the kernel is done.
  TempImage scaled;
  if (src.maskROI) {
    if (!scaleMask(scaled, *src.maskROI, mask, size, x.ratio, y.ratio)) {
      return kZoomReport(ZEM_ERR_NESTED, "");
    }
    // Replaces the destination's mask, which scaleMask has already applied.
    mask = viewOfMask(&scaled.record());
  }
  if (processedChannels(src) != processedChannels(dst)) {
    return kZoomReport(ZEM_ERR_FAILED, "srcImage COI != dstImage COI");
  }
  if (src.depth == ZEM_DEPTH_1U && interpolation != ZEM_INTER_NN) return;

  const View pixels = viewOfImage(src).channel(firstChannel(src));
  const ZoomJob job =
      jobFor(src, {src.depth, processedChannels(src), pixels, viewOfRegion(dst), size, mask}, x, y);
  switch (affordableInterpolation(sizeOf(src), interpolation)) {
    case ZEM_INTER_NN: zoomNearest(job); break;
    case ZEM_INTER_LINEAR: zoomLinear(job); break;
    case ZEM_INTER_CUBIC: zoomCubic(job); break;
    default: break;
  }
}

}  // namespace

AxisMap mapAxis(int dst, int src, int length, int interpolation) {
  // The destination length that the whole source length would fill. For 4 pixels zoomed to 8,
  // nearest neighbour has no remainder and steps by 4 / 8, taking each pixel twice; the others
  // step by 3 / 7, so that destination pixel 7 lands on source pixel 3. An extent of 1 or less
  // steps by 0, which avoids dividing by zero.
  const double extent = roundedTo<double>(double(dst) * length / src);
  const int remainder = std::max(dst, src) % std::min(dst, src);
  const bool repeats = interpolation == ZEM_INTER_NN && remainder == 0;
  const double cornerToCorner = extent > 1 ? (length - 1.0) / (extent - 1) : 0;
  return {double(src) / dst, 0, repeats ? length / extent : cornerToCorner, remainder};
}

int affordableInterpolation(Size image, int interpolation) {
  const int side = std::min(image.width, image.height);
  // Linear needs two pixels a side and cubic four, so a side of 3 turns cubic into linear and a
  // side of 1 turns everything into nearest neighbour.
  if (side < 2) return ZEM_INTER_NN;
  return side < 4 && interpolation == ZEM_INTER_CUBIC ? ZEM_INTER_LINEAR : interpolation;
}

Size coveredSize(const ZemImage& src, const ZemImage& dst, double xRatio, double yRatio) {
  const Size from = commonMaskedSize({&src}), to = commonMaskedSize({&dst});
  if (from.empty() || to.empty()) return {};
  return {coveredLength(from.width, to.width, xRatio),
          coveredLength(from.height, to.height, yRatio)};
}

void forEachTap(const ZoomAxis& axis, int interpolation, int count,
                FunctionRef<void(int, Tap)> visit) {
  const PositionWholes wholeOf;
  long double position = axis.map.start;
  // For 3 pixels zoomed to 8 the remainder is 2, and the positions run from 0.5 to 2.5.
  if (interpolation == ZEM_INTER_NN && axis.map.shift != 0) position += 0.5;
  // The position is a running sum; start + i * step could round differently and pick another
  // pixel.
  for (int i = 0; i < count; ++i, position += axis.map.step) {
    const int whole = wholeOf(static_cast<double>(position));
    // Positions count from the region's origin but are held to the image, so taps may leave the
    // region. With origin 20 and extent 100, -30 becomes -20, which is pixel 0, and 85 becomes 79,
    // pixel 99. A position that was moved loses its fraction.
    const int inside = std::clamp(whole, -axis.origin, axis.extent - 1 - axis.origin);
    const int index = axis.origin + inside;
    const double fraction = inside == whole ? static_cast<double>(position - whole) : 0;
    switch (interpolation) {
      case ZEM_INTER_LINEAR: visit(i, linearTap(axis, index, fraction)); break;
      case ZEM_INTER_CUBIC: visit(i, cubicTap(axis, index, fraction)); break;
      default: visit(i, {index, 0});
    }
  }
}

}  // namespace zem::resample

using namespace zem;
using namespace zem::resample;

void ownZoom(const ZemImage* srcImage, ZemImage* dstImage, double xRatio, double yRatio,
             int interpolate, double xStart, double yStart, double xStep, double yStep,
             int limitExtent, int xShift, int yShift) {
  const FullPrecision precision;
  if (!checkAccess(kZoomReport, {srcImage, dstImage})) return;
  if (!kZoomReport.require(srcImage->imageData && dstImage->imageData, ZEM_ERR_BAD_ARG,
                           "Image has no data in memory")) {
    return;
  }
  const Size covered = coveredSize(*srcImage, *dstImage, xRatio, yRatio);
  if (covered.empty()) return;
  // Without limitExtent the destination's whole masked size is filled, even where the source
  // covers less of it.
  zoomRegion(*srcImage, *dstImage, interpolate, {xRatio, xStart, xStep, xShift},
             {yRatio, yStart, yStep, yShift}, limitExtent ? covered : commonMaskedSize({dstImage}));
}
