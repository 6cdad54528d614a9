// Conversion between depths, data orders and origins.
#include <array>

#include "kernels.h"
#include "pieces.h"
#include "x87control.h"
#include "zem/color.h"

namespace zem {
namespace {

// Converts between integer depths, including single bits, and copes with differing data orders and
// origins. zemConvert() checks the pair and chooses one of three kernels. ownScheduler() then cuts
// the destination along the tile edges of both images and calls the kernel once for each piece.
// Kernels see a piece only through its views, so they need not know about tiles or flipped rows.
constexpr char kModule[] = "_src/zemcvrt";

// A piece of both images. If their origins differ, the source's rows run backwards.
struct Piece {
  View src;
  View dst;
  Size size;
  // True if the piece reaches the destination's right edge, so that no pixels follow it in its
  // rows.
  bool endsRows;
};

// Strides count samples.
template <Sample From, Sample To>
void convertRun(const From* src, ptrdiff_t srcStride, To* dst, ptrdiff_t dstStride,
                ptrdiff_t count) {
  if (srcStride == 1 && dstStride == 1) {
    for (ptrdiff_t i = 0; i < count; ++i) dst[i] = saturate<To>(src[i]);
    return;
  }
  for (ptrdiff_t i = 0; i < count; ++i) dst[i * dstStride] = saturate<To>(src[i * srcStride]);
}

template <Sample From, Sample To>
void convertRow(View src, View dst, int width, int channels) {
  // Without gaps between channels on either side, a row is one run: 100 pixels of 3 channels make
  // 300 samples. The width is widened first so that the product cannot overflow an int. Otherwise
  // each channel runs with its own strides, which also serves a planar image paired with a
  // pixel-ordered one.
  if (src.isPacked(channels, sizeof(From)) && dst.isPacked(channels, sizeof(To))) {
    return convertRun(src.row<From>(0), 1, dst.row<To>(0), 1, ptrdiff_t{width} * channels);
  }
  for (int c = 0; c < channels; ++c) {
    convertRun(src.channel(c).row<From>(0), src.stride<From>(), dst.channel(c).row<To>(0),
               dst.stride<To>(), width);
  }
}

void ownConvert8_32(const ZemImage& src, const ZemImage& dst, const Piece& piece) {
  if (convertInVectors(src, dst, piece.src, piece.dst, piece.size)) return;
  // The depths are resolved once for the piece. All instances of convertRow() share one signature,
  // so a plain function pointer can hold the chosen one.
  const auto rowKernel = withIntegerType(src.depth, [&]<Sample From>() {
    return withIntegerType(dst.depth, []<Sample To>() { return &convertRow<From, To>; });
  });
  for (int y = 0; y < piece.size.height; ++y) {
    rowKernel(piece.src.at(0, y), piece.dst.at(0, y), piece.size.width, dst.nChannels);
  }
}

void ownConvert_to_1U(const ZemImage& src, const ZemImage&, const Piece& piece) {
  const View channel = piece.src.channel(src.nChannels > 1 ? firstChannel(src) : 0);
  withIntegerType(src.depth, [&]<Sample T>() {
    const ptrdiff_t stride = channel.stride<T>();
    for (int y = 0; y < piece.size.height; ++y) {
      const T* row = channel.row<T>(y);
      // A sample above zero sets its bit: 1 and 255 both do, while 0 and negative samples of
      // signed depths do not.
      packBits(piece.dst.bits(y), piece.size.width, [=](int x) { return row[x * stride] > 0; });
    }
  });
}

void ownConvert1U(const ZemImage& src, const ZemImage& dst, const Piece& piece) {
  // Where no pixel suffers, the spare bits of a row's last byte go along.
  const bool wholeBytes = piece.endsRows && piece.src.bit == 0 && piece.dst.bit == 0;
  // -width & 7 is the number of bits up to the next full byte: a width of 13 adds 3 and gives 16.
  // The sum is made in 64 bits and saturated because rounding up a width near the largest int
  // would overflow.
  const int count =
      saturate<int>(int64_t{piece.size.width} + (wholeBytes ? -piece.size.width & 7 : 0));
  for (int c = 0; c < std::min(planeCount(src), planeCount(dst)); ++c) {
    for (int y = 0; y < piece.size.height; ++y) {
      copyBits(piece.dst.channel(c).bits(y), piece.src.channel(c).bits(y), count);
    }
  }
}

using Kernel = void(const ZemImage& src, const ZemImage& dst, const Piece&);

// The source's tile edges as the destination's rows meet them.
TileGrid sourceGrid(const Operand& src, bool flipped) {
  TileGrid grid = src.grid();
  if (flipped && src.tiled()) {
    // Seen from the bottom, the source may begin with a partial tile. With 100 rows and tiles of
    // 64, the lowest tile holds 36 rows, so the origin is 64 - 36 = 28 and the first edge comes
    // after 36 rows. The outer remainder turns a full 64 back into 0.
    grid.origin.y = (grid.tile.height - src.image().height % grid.tile.height) % grid.tile.height;
  }
  return grid;
}

Fault ownScheduler(const ZemImage& srcImage, const ZemImage& dstImage, Kernel* kernel) {
  // Declared last, the destination gives its tile back first.
  Operand src{srcImage, ZEM_TILE_READ, !srcImage.imageData, {}};
  Operand dst{dstImage, ZEM_TILE_WRITE, !dstImage.imageData, {}};
  const bool flipped = srcImage.origin != dstImage.origin;

  Fault fault;
  forEachPiece(sizeOf(dstImage), std::array{sourceGrid(src, flipped), dst.grid()}, [&](Rect rect) {
    // The walk is in destination coordinates. With 100 rows and flipped origins, destination row 0
    // meets source row 99 and row 36 meets row 63.
    const Point from{rect.x, flipped ? srcImage.height - 1 - rect.y : rect.y};
    fault = reachPair(dst, rect.origin(), src, from);
    // A pending error stops a tiled walk without setting a fault, so zemConvert() adds no report
    // of its own.
    if (fault || ((src.tiled() || dst.tiled()) && errorPending())) return false;
    Piece piece{src.pixelView(from), dst.pixelView(rect.origin()), rect.size(),
                rect.x + rect.width == dstImage.width};
    // The view already starts at the source row that matches the piece's first row; the negative
    // step then walks upwards.
    if (flipped) piece.src.rowStep = -piece.src.rowStep;
    kernel(srcImage, dstImage, piece);
    return true;
  });
  return fault;
}

bool makesBits(const ZemImage& src, const ZemImage& dst) {
  return dst.depth == ZEM_DEPTH_1U && src.depth != ZEM_DEPTH_1U;
}

// The condition that fails, or null.
const char* findMismatch(const ZemImage& src, const ZemImage& dst) {
  // Floating point is refused first, since the kernels dispatch on integer types only.
  if (src.depth == ZEM_DEPTH_32F) return "(srcImage->depth == 32)";
  if (dst.depth == ZEM_DEPTH_32F) return "(dstImage->depth == 32)";
  if (src.height != dst.height) return "(srcImage->height != dstImage->height)";
  if (src.width != dst.width) return "(srcImage->width != dstImage->width)";
  // A source of several channels can become bits only if its ROI names one of them, which
  // ownConvert_to_1U() then reads.
  if (makesBits(src, dst)) {
    if (src.nChannels == 1) return nullptr;
    if (!src.roi) return "(srcImage->roi == 0)";
    return src.roi->coi == 0 ? "(srcImage->roi->coi == 0)" : nullptr;
  }
  if (src.nChannels != dst.nChannels) return "srcImage->nChannels != dstImage->nChannels";
  if (src.depth == ZEM_DEPTH_1U && dst.depth != ZEM_DEPTH_1U) {
    return "((srcImage->depth == 1) && (srcImage->depth != dstImage->depth))";
  }
  return nullptr;
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemConvert(const ZemImage* srcImage, ZemImage* dstImage) {
  const FullPrecision precision;
  const Reporter report{"zemConvert", kModule};
  if (!checkHeaders(report, {srcImage, dstImage}) || srcImage == dstImage) return;
  const ZemImage &src = *srcImage, &dst = *dstImage;
  if (const char* message = findMismatch(src, dst)) return report(ZEM_ERR_BAD_ARG, message);
  if (makesBits(src, dst) && src.nChannels > 1 && !checkAccess(report, {&src}, kUsesCoi)) return;
  if (!checkAccess(report, {&src, &dst}, kUsesPixels)) return;

  // ownConvert8_32() never meets bits: a 1-bit destination goes to the other two, and
  // findMismatch() refuses a 1-bit source for a deeper destination.
  Kernel* const kernel = makesBits(src, dst)         ? ownConvert_to_1U
                         : dst.depth == ZEM_DEPTH_1U ? ownConvert1U
                                                     : ownConvert8_32;
  if (const Fault fault = ownScheduler(src, dst, kernel)) report(fault);
}
