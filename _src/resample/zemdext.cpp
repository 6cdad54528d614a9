// The frame of zemDecimateBlur: its checks, its tables, and its three walks.
#include "blur.h"
#include "tiles.h"
#include "x87control.h"

namespace zem::resample {
namespace {

constexpr Reporter kReport{"zemDecimateBlur", "zemdext"};

constexpr int kSmallestInterpolatedSide = 5;

// A tiled source is read in pieces of about this many of its pixels per side, unless that leaves a
// piece too few of the destination's.
constexpr int kSourcePieceSide = 512;
constexpr int kSmallestPieceSide = 16;

bool require(bool holds, const char* message, int line = __builtin_LINE()) {
  return kReport.require(holds, ZEM_ERR_BAD_ARG, message, line);
}

bool checkArguments(const ZemImage& src, const ZemImage& dst, Size to, Size from, Size box) {
  if (!require(src.depth == dst.depth, "(srcImage->depth!=dstImage->depth)") ||
      !require(src.dataOrder == dst.dataOrder, "(srcImage->dataOrder!=dstImage->dataOrder)") ||
      !require(src.alphaChannel == dst.alphaChannel,
               "(srcImage->alphaChannel!=dstImage->alphaChannel)")) {
    return false;
  }
  require(!isSigned(src.depth), "(srcImage->depth & ZEM_DEPTH_SIGN)");
  // Together these two also keep xSrc and ySrc positive.
  return require(to.width <= from.width && to.height <= from.height, "(xDst>xSrc||yDst>ySrc)") &&
         require(!to.empty(), "((xDst <= 0)||(yDst<=0))") &&
         require(box.width >= 0 && box.height >= 0, "(xMaskSize<0||yMaskSize<0)") &&
         !errorPending() && require(&src != &dst, kInPlace);
}

bool checkRegions(const ZemImage& src, const ZemImage& dst) {
  const auto lacksCoi = [](const ZemImage& image, const ZemImage& other) {
    return coiOf(other) > 0 && image.nChannels > 1 && image.roi && image.roi->coi == 0;
  };
  const ZemROI from = src.roi ? *src.roi : ZemROI{}, to = dst.roi ? *dst.roi : ZemROI{};
  return require(!lacksCoi(dst, src), "srcImage->roi->coi > 0 && dstImage->roi->coi == 0") &&
         require(!lacksCoi(src, dst), "dstImage->roi->coi > 0 && srcImage->roi->coi == 0") &&
         require(from.xOffset < src.width, "srcImage->roi->xOffset >= srcImage->width") &&
         require(from.yOffset < src.height, "srcImage->roi->yOffset >= srcImage->height") &&
         require(to.xOffset < dst.width, "dstImage->roi->xOffset >= dstImage->width") &&
         require(to.yOffset < dst.height, "dstImage->roi->yOffset >= dstImage->height");
}

int channelsToProcess(const ZemImage& src, const ZemImage& dst) {
  return processedChannels(dst.roi ? dst : src);
}

// One direction: the scale, the box, and the source pixel of each destination pixel.
class BlurAxis {
 public:
  BlurAxis(int dst, int src, int storedLength, int box)
      : ratio_{roundedTo<double>(double(src) / dst)}, box_{box > 0 ? box : roundedRatio()} {
    const double extent = roundedTo<double>(double(dst) * storedLength / src);
    step_ = dst == src ? 1 : extent > 1 ? (storedLength - 1.0) / (extent - 1) : 0;
  }

  bool collapses() const { return step_ == 0; }
  int scaled(int length) const { return std::max(wholePart<int>(length / ratio_), 1); }

  // Lays `count` positions over `length` source pixels, and narrows the box to half of those that
  // they span: from the first one's pixel up to the last one's or, if given, up to the position
  // `beyond` steps after it.
  bool lay(int count, int length, int interpolation, int beyond) {
    // One block holds the pixels and the list that taps() fills.
    if (!pixels_.allocate(count, 2) || !fractions_.allocate(count)) return false;
    indices_ = pixels_.data();
    list_ = indices_ + count;
    long double position = interpolation == ZEM_INTER_NN ? 0.5 : 0;
    const PositionWholes wholeOf;
    const auto pixel = [&] { return wholeOf(static_cast<double>(position)); };
    // The positions advance by a pixel or more, and so do their pixels, but that rounding downward
    // or toward zero puts the first on pixel -1, whose box may lie wholly above the image. It goes
    // to pixel 0, and a second one there to pixel 1: the walks need boxes that reach into the
    // image, and the vector kernels end their rows where the pixels stop rising.
    for (int i = 0, least = 0; i < count; ++i, position += step_) {
      const int whole = std::max(pixel(), least);
      least = whole + 1;
      indices_[i] = std::min(whole, length - 1);
      fractions_[i] = static_cast<float>(position - whole);
    }
    int spanned = indices_[count - 1] + 1;
    if (beyond > 0) {
      position += (beyond - 1) * step_;
      spanned = std::clamp(pixel(), spanned, length);
    }
    // The first pixel is 0 or near it, unless a conversion under another rounding mode or x87
    // precision has sent all to the last one: a box of half the image would start beyond its end.
    box_ = std::clamp((spanned - indices_[0]) / 2, 1, box_);
    margin_ = box_ / 2 + (interpolation == ZEM_INTER_CUBIC ? 1 : 0);
    taps_ = tapsOf(interpolation);
    return true;
  }

  int box() const { return box_; }

  // The first source pixel that destination pixels from `first` on read, in the region.
  int start(int first) const { return indices_[first] - margin_; }

  // How many `count` of them read.
  int64_t reach(int first, int count) const {
    return int64_t{indices_[first + count - 1]} - indices_[first] + box_ + taps_ - 1;
  }

  // Their taps, which are valid until the next call.
  BlurTaps taps(int first, int count) const {
    for (int i = 0; i < count; ++i) list_[i] = indices_[first + i] - indices_[first];
    return {list_, &fractions_[first]};
  }

 private:
  int roundedRatio() const {
    return kConventions.roundsToNearest ? saturateNearest<int>(ratio_ + (0.50001 - 0.5))
                                        : saturateTruncated<int>(ratio_ + 0.5000001);
  }

  double ratio_;
  int box_;
  double step_;
  int margin_ = 0;
  int taps_ = 1;
  Buffer<int> pixels_;
  Buffer<float> fractions_;
  int* indices_ = nullptr;
  int* list_ = nullptr;
};

// The pieces into which one side of the destination is cut for a tiled source.
int pieceCount(int srcSide, int dstSide) {
  if (dstSide < kSmallestPieceSide) return 1;
  const int count = srcSide <= kSourcePieceSide ? 1 : std::max(srcSide / kSourcePieceSide, 2);
  return dstSide / count <= kSmallestPieceSide ? 2 : count;
}

class BlurredDecimation {
 public:
  BlurredDecimation(const ZemImage& src, const ZemImage& dst, BlurAxis& x, BlurAxis& y,
                    int interpolation)
      : src_{src},
        dst_{dst},
        x_{x},
        y_{y},
        region_{regionOf(src)},
        size_{smallest(regionOf(dst).size(), {x.scaled(region_.width), y.scaled(region_.height)})},
        interpolation_{std::min(size_.width, size_.height) < kSmallestInterpolatedSide
                           ? ZEM_INTER_NN
                           : interpolation} {}

  // A lack of work memory shows in the status alone.
  Fault run() {
    if (region_.empty() || size_.empty() || !prepare()) return {};
    if (dst_.tileInfo) return walkDestinationTiles();
    if (src_.tileInfo) return walkSourcePieces();
    fillDirectly();
    return {};
  }

 private:
  int lead() const { return interpolation_ == ZEM_INTER_CUBIC ? 1 : 0; }

  bool prepare() {
    const int taps = tapsOf(interpolation_);
    return x_.lay(size_.width, region_.width, interpolation_, taps / 2) &&
           y_.lay(size_.height, region_.height, interpolation_, 0) &&
           allocateWork(x_.reach(0, size_.width), int64_t{taps} * size_.width);
  }

  // The sums and the windows of a row, `sums` entries each, and the rows of samples, in one block.
  bool allocateWork(int64_t sums, int64_t rows) {
    if (!work_.allocate(2 * sums + rows)) return false;
    sums_ = work_.data();
    windows_ = sums_ + sums;
    rows_ = windows_ + sums;
    return true;
  }

  void fill(Rect piece, View src, View dst, const BoxPhases& phases) const {
    blurPiece({{src_.depth, channelsToProcess(src_, dst_), src.channel(firstChannel(src_)), dst,
                piece.size()},
               isPlanar(src_),
               firstChannel(dst_),
               interpolation_,
               {x_.box(), y_.box()},
               nearestFloat(1 / (double(x_.box()) * y_.box())),
               phases,
               x_.taps(piece.x, piece.width),
               y_.taps(piece.y, piece.height),
               {sums_, windows_, rows_}});
  }

  // Reads the image in place. What lies outside it counts as 0.
  void fillDirectly() const {
    const Point start = region_.origin() + Point{x_.start(0), y_.start(0)};
    const int columns = static_cast<int>(x_.reach(0, size_.width));
    const int padTop = std::max(-start.y, 0);
    const BoxPhases phases{
        .firstRows = y_.box() - padTop,
        .padLeft = std::max(-start.x, 0),
        .addOnlyRows = padTop - lead(),
        .sumEnd = static_cast<int>(std::min<int64_t>(columns, int64_t{src_.width} - start.x)),
        .subtractFromRow = src_.height - (start.y + lead() + y_.box()),
        .sumLength = columns,
        .untiled = 1,
        .rowLimit = region_.height};
    const View first = viewOfImage(src_).at(std::max(start.x, 0), std::max(start.y, 0));
    fill(rectAt({}, size_), first, viewOfRegion(dst_), phases);
  }

  // Reads a copy, in which the border modes apply.
  Fault fillFromCopy(Rect piece, View dst) const {
    const Point start = region_.origin() + Point{x_.start(piece.x), y_.start(piece.y)};
    const int columns = static_cast<int>(x_.reach(piece.x, piece.width));
    const int rows = saturate<int>(y_.reach(piece.y, piece.height) + 1);
    BorderedRect copy;
    if (!copy.read(src_, rectAt(start, {columns, rows}))) return faultOfRead(copy);
    fill(piece, copy.view(), dst,
         {.firstRows = y_.box(),
          .padLeft = 0,
          .addOnlyRows = -lead(),
          .sumEnd = columns,
          .subtractFromRow = rows,
          .sumLength = columns,
          .untiled = 0,
          .rowLimit = rows});
    return {};
  }

  Fault walkDestinationTiles() const {
    Fault fault;
    forEachPiece(size_, gridOf(dst_), [&](Rect piece) {
      Operand target{dst_, ZEM_TILE_WRITE};
      fault = target.reach(piece.origin()) ? fillFromCopy(piece, target.view(piece.origin()))
                                           : kTileFault<"dstImage">;
      return !fault;
    });
    return fault;
  }

  // The pieces are equal, but that the last of each row and column takes the remainder.
  Fault walkSourcePieces() const {
    const Size grid{pieceCount(src_.width, size_.width), pieceCount(src_.height, size_.height)};
    const Size usual{size_.width / grid.width, size_.height / grid.height};
    for (int j = 0; j < grid.height; ++j) {
      for (int i = 0; i < grid.width; ++i) {
        Rect piece = rectAt({i * usual.width, j * usual.height}, usual);
        if (i == grid.width - 1) piece.width = size_.width - piece.x;
        if (j == grid.height - 1) piece.height = size_.height - piece.y;
        if (Fault fault = fillFromCopy(piece, viewOfRegion(dst_).at(piece.origin()))) return fault;
      }
    }
    return {};
  }

  const ZemImage& src_;
  const ZemImage& dst_;
  BlurAxis& x_;
  BlurAxis& y_;
  Rect region_;
  Size size_;
  int interpolation_;
  Buffer<double> work_;
  double* sums_ = nullptr;
  double* windows_ = nullptr;
  double* rows_ = nullptr;
};

}  // namespace
}  // namespace zem::resample

using namespace zem;
using namespace zem::resample;

void zemDecimateBlur(const ZemImage* srcImage, ZemImage* dstImage, int xDst, int xSrc, int yDst,
                     int ySrc, int interpolate, int xMaskSize, int yMaskSize) {
  const FullPrecision precision;
  require(isSamplingCode(interpolate), kBadSamplingCode);
  if (!checkHeaders(kReport, {srcImage, dstImage})) return;
  const ZemImage &src = *srcImage, &dst = *dstImage;
  if (!checkArguments(src, dst, {xDst, yDst}, {xSrc, ySrc}, {xMaskSize, yMaskSize}) ||
      isOnlyAlpha(src) || isOnlyAlpha(dst) || !checkRegions(src, dst) ||
      !checkAccess(kReport, {&src, &dst}, kUsesAllButMask)) {
    return;
  }
  if (channelsToProcess(src, dst) > std::min(processedChannels(src), processedChannels(dst))) {
    return kReport(ZEM_ERR_BAD_CHANNELS, "srcImage->nChannels != dstImage->nChannels");
  }

  BlurAxis x{xDst, xSrc, storedSize(src).width, xMaskSize};
  BlurAxis y{yDst, ySrc, storedSize(src).height, yMaskSize};
  if (x.collapses() || y.collapses()) return;
  if (src.depth == ZEM_DEPTH_1U || (xDst == xSrc && yDst == ySrc)) interpolate = ZEM_INTER_NN;
  if (const Fault fault = BlurredDecimation{src, dst, x, y, interpolate}.run()) {
    kReport(fault);
  }
}
