// The frame of zemDecimate: its checks, the interpolation it settles on, and its walks over tiles.
#include "decimate.h"
#include "tiles.h"
#include "x87control.h"

namespace zem::resample {
namespace {

// Shrinks an image by the fractions xDst / xSrc and yDst / ySrc. zemDecimate checks its arguments,
// settles the interpolation and runs a Decimation, whose two Axis objects each hold a table of
// source footprints for one direction. run() lays the tables and allocates the work memory first,
// then walks the destination piece by piece. A source in memory fills a piece at once, while a
// tiled one is cut into row bands and, within them, column bands. All pieces share the work
// buffers, so they must be filled one after another.
constexpr Reporter kCheckReport{"Decimate", "zemdecim"};
constexpr Reporter kReport{"zemDecimate", "zemdecim"};

// The limit applies to the whole stored image, not its region: a source 3 pixels wide and 100 high
// is sampled by nearest neighbour.
constexpr int kSmallestInterpolatedSide = 4;

// One direction's scale, as the fraction dst / src.
struct Ratio {
  int dst;
  int src;

  bool whole() const { return src % dst == 0; }
  // Rounds the quotient up without forming src + dst, which could overflow: 7 / 3 gives 6 / 3 + 1
  // = 3, and 6 / 3 gives 5 / 3 + 1 = 2. Both sides must be positive.
  int ceiling() const { return (src - 1) / dst + 1; }
  // Widening first keeps the product from overflowing, and the result is cut: 10 pixels at 2 / 3
  // give 6. As dst never exceeds src after the checks, it fits an int again.
  int scaled(int length) const { return static_cast<int>(int64_t{length} * dst / src); }
};

void checkChannels(const ZemImage& src, const ZemImage& dst) {
  if (processedChannels(src) == processedChannels(dst)) return;
  if (coiOf(src) > 0) {
    kCheckReport(ZEM_ERR_BAD_COI, "srcImage->roi->coi > 0 && dstImage->roi->coi == 0");
  } else if (coiOf(dst) > 0) {
    kCheckReport(ZEM_ERR_BAD_COI, "dstImage->roi->coi > 0 && srcImage->roi->coi == 0");
  } else {
    kCheckReport(ZEM_ERR_BAD_CHANNELS, "srcImage->nChannels != dstImage->nChannels");
  }
}

// The conditions do not stop at the first failure. Each one reports on its own, and the pending
// error status gives the answer, which is why checkChannels needs no result.
bool checkArguments(const ZemImage& src, const ZemImage& dst, Ratio x, Ratio y, int interpolation) {
  const Reporter& report = kCheckReport;
  report.require(&src != &dst, ZEM_ERR_BAD_ARG, "srcImage == dstImage");
  report.require(src.depth == dst.depth, ZEM_ERR_BAD_DEPTH, "srcImage->depth != dstImage->depth");
  report.require(isResampledDepth(src.depth), ZEM_ERR_BAD_DEPTH, "depth != 1U, 8U, 16U or 32F");
  report.require(src.origin == dst.origin, ZEM_ERR_BAD_ORIGIN,
                 "srcImage->origin != dstImage->origin");
  report.require(src.dataOrder == dst.dataOrder, ZEM_ERR_BAD_ORDER,
                 "srcImage->dataOrder != dstImage->dataOrder");
  checkChannels(src, dst);
  report.require(
      isSamplingCode(interpolation) || interpolation == ZEM_INTER_SUPER, ZEM_ERR_BAD_ARG,
      "interpolate != ZEM_INTER_NN, ZEM_INTER_LINEAR, ZEM_INTER_CUBIC or ZEM_INTER_SUPER");
  report.require(x.dst > 0, ZEM_ERR_BAD_ARG, "xDst <= 0");
  report.require(x.src > 0, ZEM_ERR_BAD_ARG, "xSrc <= 0");
  report.require(y.dst > 0, ZEM_ERR_BAD_ARG, "yDst <= 0");
  report.require(y.src > 0, ZEM_ERR_BAD_ARG, "ySrc <= 0");
  report.require(x.dst <= x.src, ZEM_ERR_BAD_ARG, "xDst > xSrc");
  report.require(y.dst <= y.src, ZEM_ERR_BAD_ARG, "yDst > ySrc");
  return !errorPending();
}

// Divides by the destination sides, so it may run only after checkArguments. Whole ratios in both
// directions, such as 6 to 3, turn linear and cubic into nearest; one that is not whole, such as 7
// to 3, keeps them.
int correctInterpolate(const ZemImage& src, Ratio x, Ratio y, int interpolation) {
  if (std::min(src.width, src.height) < kSmallestInterpolatedSide) return ZEM_INTER_NN;
  if (interpolation != ZEM_INTER_SUPER)
    return x.whole() && y.whole() ? ZEM_INTER_NN : interpolation;
  const Size tile = gridOf(src).tile;
  // Area averaging is given up when one destination pixel would span more source pixels than a
  // tile has: a ratio of 10 to 1 with tiles 8 wide becomes nearest.
  return x.ceiling() > tile.width || y.ceiling() > tile.height ? ZEM_INTER_NN : interpolation;
}

// Alpha counts.
int numChannels(const ZemImage& image) { return coiOf(image) > 0 ? 1 : image.nChannels; }

// Destination rows, or columns, and the source pixels to read for them: whole tiles.
struct Band {
  int begin;
  int end;
  int64_t firstPixel;
  int64_t pixels;
};

// One direction of a decimation.
class Axis {
 public:
  Axis(Ratio ratio, int origin, int extent, int tile, int interpolation)
      : geometry_{nearestFloat(double(ratio.src) / ratio.dst), ratio.whole(), origin, extent},
        tile_{tile},
        interpolation_{interpolation},
        cubic_{interpolation == ZEM_INTER_CUBIC && !ratio.whole()},
        overlap_{interpolation == ZEM_INTER_SUPER ? ratio.ceiling()
                 : ratio.whole()                  ? 0
                                                  : tapsOf(interpolation) / 2} {}

  // Must succeed before from() or forEachBand() is called, since both read the table. It fails
  // only for lack of memory.
  bool lay(int count, int depth, Direction direction) {
    if (!table_.allocate(count)) return false;
    layFootprints({table_.data(), size_t(count)}, geometry_, interpolation_, depth, direction);
    return true;
  }

  const DecimationAxis& geometry() const { return geometry_; }
  const Footprint* from(int i) const { return &table_[i]; }

  // Cuts [begin, end) by the source tile in which each position lies, until a visit returns false.
  // A cubic band reaches on into the next tile, so that the next band need not look back.
  bool forEachBand(int begin, int end, FunctionRef<bool(Band)> visit) const {
    const double scale = geometry_.scale;
    // A cubic walk starts one step early, but not before pixel 0, so that the first band may begin
    // in the tile before the first position.
    const double start = std::max(table_[begin].position - (cubic_ ? scale : 0), 0.0);
    // Edges are multiples of the tile side: a start of 70 with tiles of 32 gives 64.
    for (int64_t edge = int64_t(start) / tile_ * tile_; begin < end; edge += tile_) {
      // With a scale of 1.5, tiles of 32 and an edge of 64, the limit is 96, or 99 for a cubic
      // band.
      const double limit = double(edge + tile_) + (cubic_ ? 2 * scale : 0);
      // The scan stops at the first position beyond the limit, so it relies on positions that
      // never fall.
      int next = begin;
      while (next < end && table_[next].position < limit) ++next;
      // Nearest visits even a tile in which no position lies, with an empty band. The others must
      // skip it, because withNeighbours reads the entry at end - 1.
      if (interpolation_ == ZEM_INTER_NN) {
        if (!visit({begin, next, edge, tile_})) return false;
      } else if (next > begin && !visit(withNeighbours(begin, next, edge))) {
        return false;
      }
      begin = next;
    }
    return true;
  }

 private:
  Band withNeighbours(int begin, int end, int64_t edge) const {
    // An estimate of where the band's reading ends: from position 10 with an overlap of 2, four
    // pixels at a scale of 1.5 reach 18, which makes 17 the last pixel.
    const double reach =
        table_[begin].position + overlap_ + (end - begin) * double{geometry_.scale};
    // Steps back to an earlier tile if the first footprint begins there: with tiles of 32 and an
    // edge of 64, a first pixel of 63 gives 32.
    const int64_t first = std::min<int64_t>(edge, table_[begin].first / tile_ * tile_);
    const int64_t last =
        std::clamp<int64_t>(int64_t(reach) - 1, table_[end - 1].last, geometry_.extent - 1);
    // Rounds the end up to a whole tile, even past the image's end: last 100, tiles of 32 and
    // first 32 give 4 * 32 - 32 = 96 pixels.
    return {begin, end, first, (last / tile_ + 1) * tile_ - first};
  }

  DecimationAxis geometry_;
  int tile_;
  int interpolation_;
  bool cubic_;
  int overlap_;  // the pixels that are read beyond the positions
  Buffer<Footprint> table_;
};

class Decimation {
 public:
  Decimation(const ZemImage& src, const ZemImage& dst, Ratio x, Ratio y, int interpolation)
      : src_{src},
        dst_{dst},
        interpolation_{interpolation},
        size_{smallest(regionOf(dst).size(),
                       {x.scaled(regionOf(src).width), y.scaled(regionOf(src).height)})},
        columns_{x, regionOf(src).x, src.width, gridOf(src).tile.width, interpolation},
        rows_{y, regionOf(src).y, src.height, gridOf(src).tile.height, interpolation} {}

  void run() {
    // Has to come before prepare(), which looks up the last column at size_.width - 1.
    if (size_.empty()) return;
    if (!prepare()) {
      return kReport(ZEM_ERR_NO_MEMORY,
                     interpolation_ == ZEM_INTER_SUPER
                         ? "Can't create temporary buffer for interpolate = ZEM_INTER_SUPER"
                         : "Out of memory");
    }
    forEachPiece(size_, gridOf(dst_), [&](Rect piece) {
      Operand target{dst_, ZEM_TILE_WRITE};
      if (!kReport.require(target.reach(piece.origin()), ZEM_ERR_INTERNAL,
                           "dstImage->tileInfo->callBack crash")) {
        return false;
      }
      const bool filled = fillPiece(target, piece);
      // The tile is given back before the result is looked at, so a failed fill releases it too.
      target.release();
      return kReport.require(filled, ZEM_ERR_INTERNAL, "srcImage->tileInfo->callBack crash");
    });
  }

 private:
  bool prepare() {
    if (!columns_.lay(size_.width, src_.depth, Direction::kAcross) ||
        !rows_.lay(size_.height, src_.depth, Direction::kDown)) {
      return false;
    }
    if (src_.depth == ZEM_DEPTH_1U || interpolation_ == ZEM_INTER_NN) return true;
    if (interpolation_ != ZEM_INTER_SUPER)
      return lines_.allocate(tapsOf(interpolation_), size_.width, numProcessed());
    // The sums down a row under the result, for all channels of a pixel, and a row of totals.
    const int span = columns_.from(size_.width - 1)->last - columns_.from(0)->first + 1;
    // Sized for the full width, so it serves every piece: footprints over pixels 0 to 99, 3
    // channels and 50 result columns take 100 * 3 + 50 = 350 floats.
    return sums_.allocate(int64_t{span} * numProcessed() + size_.width);
  }

  bool fillPiece(const Operand& target, Rect piece) const {
    if (!src_.tileInfo) {
      fillPart(target, piece, viewOfImage(src_), {});
      return true;
    }
    return rows_.forEachBand(piece.y, piece.y + piece.height, [&](Band y) {
      return columns_.forEachBand(piece.x, piece.x + piece.width,
                                  [&](Band x) { return fillFromTiles(target, x, y); });
    });
  }

  bool fillFromTiles(const Operand& target, Band x, Band y) const {
    const Rect part{x.begin, y.begin, x.end - x.begin, y.end - y.begin};
    const Rect block{int(x.firstPixel), int(y.firstPixel), saturate<int>(x.pixels),
                     saturate<int>(y.pixels)};
    HeldTile tile{src_};
    BorderedRect copy;
    // A block of exactly one tile is read in place from the held tile; a larger one is gathered
    // into a copy. Both objects outlive fillPart, which reads through their view.
    const bool single = block.size() == tileSizeOf(src_);
    if (single ? !tile.request(block.origin(), ZEM_TILE_READ) : !copy.read(src_, block))
      return false;
    // An empty nearest band still has its tile requested, but there is nothing to fill.
    if (!part.empty()) {
      fillPart(target, part, single ? tile.view(block.origin()) : copy.view(), block.origin());
    }
    return true;
  }

  int numProcessed() const { return std::min(numChannels(src_), numChannels(dst_)); }

  void fillPart(const Operand& target, Rect place, View block, Point blockOrigin) const {
    const int channels = numProcessed();
    // Table positions count from the image's corner, so the block's origin goes along to relate
    // them to the block's pixels.
    const DecimationPart part{{src_.depth, channels, block.channel(firstChannel(src_)),
                               target.view(place.origin()), place.size()},
                              blockOrigin,
                              columns_.from(place.x),
                              rows_.from(place.y)};
    if (interpolation_ == ZEM_INTER_SUPER) {
      decimateByArea(part, columns_.geometry(), rows_.geometry(), sums_.data());
    } else if (interpolation_ == ZEM_INTER_NN || src_.depth == ZEM_DEPTH_1U) {
      decimateNearest(part);
    } else {
      decimateInterpolated(part, interpolation_, lines_.data());
    }
  }

  const ZemImage& src_;
  const ZemImage& dst_;
  int interpolation_;
  Size size_;
  Axis columns_;
  Axis rows_;
  Buffer<double> lines_;
  Buffer<float> sums_;
};

}  // namespace
}  // namespace zem::resample

using namespace zem;
using namespace zem::resample;

void zemDecimate(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst,
                 int ySrc, int interpolate) {
  const FullPrecision precision;
  const Ratio x{xDst, xSrc}, y{yDst, ySrc};
  // The order matters: checkHeaders gets the pointers before the next check dereferences them.
  if (!checkHeaders(kCheckReport, {srcImage, dstImage}) ||
      !checkArguments(*srcImage, *dstImage, x, y, interpolate) ||
      !checkAccess(kCheckReport, {srcImage, dstImage}, kUsesAllButMask)) {
    return;
  }
  Decimation{*srcImage, *dstImage, x, y, correctInterpolate(*srcImage, x, y, interpolate)}.run();
}
